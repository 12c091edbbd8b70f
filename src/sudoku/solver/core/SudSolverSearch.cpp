/*
 * Derives the ladder from the technique table on first use and finds a type's search through that
 * same table. The ladder holds only rows with a positive rung, while the lookup also serves rows
 * off it.
 */
#include "sudoku/solver/core/SudSolverSearch.h"

#include <algorithm>

namespace {

// The search of a number that names none: nothing to find, nothing to apply.
class NoSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver&) const override {}
    bool applyReduction(SudSolver&, Reduction&, SudChangedCells&, SudRemovedCandidates&) const override {
        return false;
    }
};

constinit const NoSearch noSearch;

}  // namespace

void SudSolverBlockSearch::collectReductions(SudSolver& solver) const {
    for (const SudSolverBlock& block : solver.blocks()) {
        if (block.complete) collectInBlock(solver, block);
    }
}

const std::vector<SudSolverLadderStep>& sudSolverLadder() {
    static const std::vector<SudSolverLadderStep> ladder = [] {
        std::vector<std::pair<int32_t, SudSolverLadderStep>> rungs;
        for (const SudSolutionTechniqueInfo& row : sudSolutionTechniqueTable())
            if (row.rung > 0) rungs.push_back({row.rung, {row.type, row.search}});
        // Rungs 3, 0 and 1 give the steps of 1, then 3. Rows sharing a rung would come in no fixed
        // order, since std::sort is not stable.
        std::sort(rungs.begin(), rungs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<SudSolverLadderStep> steps;
        for (const auto& [rung, step] : rungs) steps.push_back(step);
        return steps;
    }();
    return ladder;
}

const SudSolverSearch& sudSolverSearchForType(int32_t type) {
    const SudSolverSearch* search = sudSolutionTechniqueInfo(type).search;
    // A row without a search falls back to noSearch, so the reference is valid for it too.
    return search ? *search : noSearch;
}
