// The ladder of advanced techniques and the search behind each reduction type.
#include "sudoku/solver/core/SudSolverSearch.h"

#include "sudoku/solver/techniques/Cages.h"
#include "sudoku/solver/techniques/Chains.h"
#include "sudoku/solver/techniques/Fish.h"
#include "sudoku/solver/techniques/Pointing.h"
#include "sudoku/solver/techniques/Subsets.h"
#include "sudoku/solver/techniques/Wings.h"
#include "sudoku/solver/trial/BruteForceSearch.h"

namespace {

// The search of a number that names none: nothing to find, nothing to apply.
class NoSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver&) const override {}
    bool applyReduction(SudSolver&, Reduction&, SudChangedCells&, SudRemovedCandidates&) const override {
        return false;
    }
};

// The ladder and sudSolverSearchForType hand out pointers and references to these objects, so they
// live at namespace scope for the whole run. Both search methods are const: what a search finds
// goes into the solver passed in, not into the shared object.
const NoSearch noSearch;
// One class serves several steps; size and type must be changed together, as in 3 with the naked
// triple type.
const NakedSubsetSearch nakedPair(2, SudSolutionTechniqueNakedPair);
const NakedSubsetSearch nakedTriple(3, SudSolutionTechniqueNakedTriple);
const NakedSubsetSearch nakedQuad(4, SudSolutionTechniqueNakedQuad);
const HiddenSubsetSearch hiddenPair(2, SudSolutionTechniqueHiddenPair);
const HiddenSubsetSearch hiddenTriple(3, SudSolutionTechniqueHiddenTriple);
const HiddenSubsetSearch hiddenQuad(4, SudSolutionTechniqueHiddenQuad);
const PointingSearch pointingPairs(2, SudSolutionTechniquePointingPairs);
const PointingSearch pointingTriples(3, SudSolutionTechniquePointingTriples);
// Stands behind three ladder steps and one type off the ladder, so a walk over the ladder meets
// this object three times.
const CageSearch cages;
const XWingSearch xWing;
const XYWingSearch xyWing;
const XYZWingSearch xyzWing;
const SwordfishSearch swordfish;
const XYChainSearch xyChain;
const AlternatingInferenceChainSearch alternatingInferenceChains;
const BruteForceSearch bruteForce;

}  // namespace

void SudSolverBlockSearch::collectReductions(SudSolver& solver) const {
    for (const SudSolverBlock& block : solver.blocks()) {
        // An incomplete block is passed over here, so collectInBlock may rely on a complete one.
        if (block.complete) collectInBlock(solver, block);
    }
}

const std::vector<SudSolverLadderStep>& sudSolverLadder() {
    // Built on the first call and kept, so the returned reference stays valid. The order is the
    // rule: cages come at steps 9 and 10, then again at 16, after the XY chains.
    static const std::vector<SudSolverLadderStep> ladder = {
        {SudSolutionTechniqueNakedPair, &nakedPair},
        {SudSolutionTechniqueHiddenPair, &hiddenPair},
        {SudSolutionTechniquePointingPairs, &pointingPairs},
        {SudSolutionTechniquePointingTriples, &pointingTriples},
        {SudSolutionTechniqueNakedTriple, &nakedTriple},
        {SudSolutionTechniqueHiddenTriple, &hiddenTriple},
        {SudSolutionTechniqueNakedQuad, &nakedQuad},
        {SudSolutionTechniqueHiddenQuad, &hiddenQuad},
        {SudSolutionTechniqueLockedSetInCage, &cages},
        {SudSolutionTechniqueInniesAndOuties, &cages},
        {SudSolutionTechniqueXWing, &xWing},
        {SudSolutionTechniqueXYWing, &xyWing},
        {SudSolutionTechniqueXYZWing, &xyzWing},
        {SudSolutionTechniqueSwordfish, &swordfish},
        {SudSolutionTechniqueXYChain, &xyChain},
        {SudSolutionTechniqueHardCombinations, &cages},
        {SudSolutionTechniqueAlternatingInferenceChains, &alternatingInferenceChains},
        {SudSolutionTechniqueBruteForce, &bruteForce},
    };
    return ladder;
}

const SudSolverSearch& sudSolverSearchForType(int32_t type) {
    // This type has no step of its own; without this line the loop would end at noSearch and its
    // reductions would never be applied.
    if (type == SudSolutionTechniqueInniesAndOuties2) return cages;
    for (const SudSolverLadderStep& step : sudSolverLadder()) {
        if (step.type == type) return *step.search;
    }
    // An unknown type gets a real object, so callers need no null check: collecting appends
    // nothing and applying returns false.
    return noSearch;
}
