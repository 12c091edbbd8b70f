#pragma once

#include "sudoku/solver/core/SudSolverSearch.h"

// Brute Force, the last step of the ladder: one trial search.
class BruteForceSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};
