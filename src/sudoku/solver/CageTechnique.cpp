// The cage steps (Innies and Outies, Locked Set in cage, Hard Combinations) hold their
// places and groups on the ladder without a search. A cage reduction carries its removed
// candidates in its record; the application removes those still present and adds no
// common blocks to the hint.
#include "sudoku/solver/SudSolverTechnique.h"

namespace {

class CageTechnique : public SudSolverBlockTechnique {
public:
    void collectInBlock(SudSolver&, const SudSolverBlock&) const override {}

    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override {
        if (!reduction.technique) return false;
        bool any = false;
        for (const auto& candidate : reduction.technique->candidates)
            any |= solver.removeCandidate(candidate->cell, candidate->value, changed, removed);
        return any;
    }

    bool addsCommonBlocks() const override { return false; }
};

}  // namespace

const SudSolverBlockTechnique& sudCageTechnique() {
    static const CageTechnique technique;
    return technique;
}
