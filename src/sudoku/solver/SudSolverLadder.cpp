// The ladder of advanced techniques and the technique behind each reduction type.
#include "sudoku/solver/SudSolverTechnique.h"

#include "sudoku/solver/AlternatingInferenceChain.h"
#include "sudoku/solver/Swordfish.h"
#include "sudoku/solver/VxSudSolverBruteForceTechnique.h"
#include "sudoku/solver/XWing.h"
#include "sudoku/solver/XYChain.h"
#include "sudoku/solver/XYWing.h"
#include "sudoku/solver/XYZWing.h"

namespace {

// The technique of a number that names none: no search, nothing to apply.
class NoTechnique : public SudSolverTechnique {
public:
    void collectReductions(SudSolver&) const override {}
    bool applyReduction(SudSolver&, Reduction&, SudChangedCells&, SudRemovedCandidates&) const override {
        return false;
    }
};

// One shared object is enough, since it has no state, and a reference to it stays valid after the
// call.
const NoTechnique& noTechnique() {
    static const NoTechnique technique;
    return technique;
}

}  // namespace

void SudSolverBlockTechnique::collectReductions(SudSolver& solver) const {
    for (const SudSolverBlock& block : solver.blocks()) {
        // Block techniques see only blocks marked complete, so collectInBlock needs no such check
        // of its own. Reductions are added in the order of the solver's blocks.
        if (block.complete) collectInBlock(solver, block);
    }
}

// The list is built on the first call and shared afterwards. It starts with the pairs and ends
// with brute force. A step stores the address of its technique, so each function named here must
// return an object that outlives the list, as the function-level statics of the subset and cage
// techniques do. One object may stand behind several steps, as the cage technique does, so the
// type has to be read from the step and not from the technique.
const std::vector<SudSolverLadderStep>& sudSolverLadder() {
    static const std::vector<SudSolverLadderStep> ladder = {
        {SudSolutionTechniqueNakedPair, &sudNakedSubsetTechnique(2)},
        {SudSolutionTechniqueHiddenPair, &sudHiddenSubsetTechnique(2)},
        {SudSolutionTechniquePointingPairs, &sudPointingTechnique(2)},
        {SudSolutionTechniquePointingTriples, &sudPointingTechnique(3)},
        {SudSolutionTechniqueNakedTriple, &sudNakedSubsetTechnique(3)},
        {SudSolutionTechniqueHiddenTriple, &sudHiddenSubsetTechnique(3)},
        {SudSolutionTechniqueNakedQuad, &sudNakedSubsetTechnique(4)},
        {SudSolutionTechniqueHiddenQuad, &sudHiddenSubsetTechnique(4)},
        {SudSolutionTechniqueLockedSetInCage, &sudCageTechnique()},
        {SudSolutionTechniqueInniesAndOuties, &sudCageTechnique()},
        {SudSolutionTechniqueXWing, &sudXWingTechnique()},
        {SudSolutionTechniqueXYWing, &sudXYWingTechnique()},
        {SudSolutionTechniqueXYZWing, &sudXYZWingTechnique()},
        {SudSolutionTechniqueSwordfish, &sudSwordfishTechnique()},
        {SudSolutionTechniqueXYChain, &sudXYChainTechnique()},
        {SudSolutionTechniqueHardCombinations, &sudCageTechnique()},
        {SudSolutionTechniqueAlternatingInferenceChains, &sudAlternatingInferenceChainTechnique()},
        {SudSolutionTechniqueBruteForce, &sudBruteForceTechnique()},
    };
    return ladder;
}

const SudSolverTechnique& sudSolverTechniqueForType(int32_t type) {
    // This type has no step on the ladder, so without this line the search below would end at
    // noTechnique and its reductions would change nothing.
    if (type == SudSolutionTechniqueInniesAndOuties2) return sudCageTechnique();
    for (const SudSolverLadderStep& step : sudSolverLadder()) {
        if (step.type == type) return *step.technique;
    }
    // An unknown type gets a technique that finds nothing and reports no change, so callers can
    // use the result without testing for a missing one.
    return noTechnique();
}
