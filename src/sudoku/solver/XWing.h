#pragma once

#include <cstdint>

#include "sudoku/solver/SudSolverTechnique.h"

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
class XWingTechnique : public SudSolverTechnique {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};

const SudSolverTechnique& sudXWingTechnique();
