#pragma once

#include <cstdint>

#include "sudoku/solver/SudSolverTechnique.h"

// Whether some block of cells[0], of type row when rows is set and column otherwise,
// holds cells[1] and, when count is 3 or more, cells[2].
bool tripleCellsSharesBlock(const SudSolver& solver, const int32_t* cells, int32_t count, bool rows);
// Whether the block meets the reduction's base lines in exactly three cells.
bool isBlockBelongsToSwordfishReduction(const SudSolverBlock& block, const SudSolver& solver,
                                        const Reduction& reduction);

// Swordfish (type 19): a digit confined in three rows to two or three cells each, all on
// three columns that cross those rows as whole lines, leaves the rest of those columns
// (and the same with rows and columns swapped; alongRows is then set). Targets hold one
// cell on each cover line, mapped to the digit.
class SwordfishTechnique : public SudSolverTechnique {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};

const SudSolverTechnique& sudSwordfishTechnique();
