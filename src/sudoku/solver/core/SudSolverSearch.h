#pragma once

#include <cstdint>
#include <vector>

#include "sudoku/solver/core/SudSolver.h"

// The one interface of the advanced techniques: a search that appends reductions to the
// solver, and the rule that turns one of its reductions into removed candidates.
class SudSolverSearch {
public:
    virtual ~SudSolverSearch() = default;
    // Appends the patterns found on the solver's working candidates (the block tables
    // are fresh).
    virtual void collectReductions(SudSolver& solver) const = 0;
    // Removes from the working candidates what the reduction names, through
    // SudSolver::removeCandidate / restrictCandidates. True when anything was removed.
    virtual bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                SudRemovedCandidates& removed) const = 0;
    // Whether the hint's blocks get every block holding all pattern cells added.
    virtual bool addsCommonBlocks() const { return true; }
};

// A technique that looks inside one complete block at a time, over the complete blocks
// in the board's order.
class SudSolverBlockSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver& solver) const override;
    virtual void collectInBlock(SudSolver& solver, const SudSolverBlock& block) const = 0;
};

// Calls visit(index) for every combination of k of the positions 0 ... n-1 (k at most
// 4; index[0] < index[1] < ...), in lexicographic order.
template <class Visit>
void sudForEachCombination(int32_t n, int32_t k, Visit visit) {
    if (k <= 0 || k > 4 || k > n) return;
    int32_t index[4] = {0, 1, 2, 3};
    while (true) {
        visit(static_cast<const int32_t*>(index));
        int32_t i = k - 1;
        while (i >= 0 && index[i] == n - k + i) --i;
        if (i < 0) return;
        ++index[i];
        for (int32_t j = i + 1; j < k; ++j) index[j] = index[j - 1] + 1;
    }
}

// One step of the ladder.
struct SudSolverLadderStep {
    SudSolutionTechniqueType type;
    const SudSolverSearch* search;
};

// The ladder, from the simplest technique to the hardest: the rows of the technique
// table that have a rung, in rung order.
const std::vector<SudSolverLadderStep>& sudSolverLadder();
// The search of a type's row (also types off the ladder); one that finds and applies
// nothing for the types without a search.
const SudSolverSearch& sudSolverSearchForType(int32_t type);
