#pragma once

#include <cstdint>

#include "sudoku/solver/core/SudSolverSearch.h"

// The fish: X-Wing and Swordfish searches and the line helpers they share. Fish
// reductions carry no record.

// Whether the two cells lie in a common block.
bool cellsSharesBlock(const SudSolver& solver, int32_t a, int32_t b);

// Removes the digit from every vacant cell of the block that is not a pattern cell of
// the fish.
bool removeFromLineOutsidePattern(SudSolver& solver, const SudSolverBlock& line, const Reduction& reduction,
                                  int32_t digit, SudChangedCells& changed, SudRemovedCandidates& removed);

// X-Wing (type 18): a digit confined to two cells in each of two rows, the cells lined
// up in two columns (or the same seen from two columns), leaves the rest of those
// columns (rows). Fish reductions carry no record: targets hold the first base line's
// two cells, each mapped to the digit; alongRows is set when the base lines are columns.
class XWingSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};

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
class SwordfishSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};
