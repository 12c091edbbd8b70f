#pragma once

#include <cstdint>

#include "sudoku/solver/core/SudSolverSearch.h"

// Forcing Nets (type 30), the last rung: forcing chains whose branches also remove every
// candidate that a forcing chain nested in them proves false (ForcingChains.h). The
// shallowest level that finds a removal is used: nested trials of singles first, then
// trials that nest again. Its details write a nested removal with its own chain in
// parentheses ("-7[C3](+7[C3]+4[D1] => E5 empty)").
class ForcingNetSearch : public SudSolverSearch {
public:
    // The deepest nesting tried, and the facts the propagations of each level may add
    // together before it gives up (some 7 million a second on one core).
    static constexpr int32_t kMaxLevel = 2;
    static constexpr int64_t kBudget[kMaxLevel] = {20000000, 40000000};

    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};
