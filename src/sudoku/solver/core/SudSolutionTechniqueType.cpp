#include "sudoku/solver/core/SudSolutionTechniqueType.h"

namespace {

// The one table of techniques, indexed by type.
constexpr SudSolutionTechniqueInfo kTechniques[] = {
    {SudSolutionTechniqueNotFound, "Not found", nullptr, 0},
    {SudSolutionTechniqueRemovedCandidates, "Removed candidates", nullptr, 0},
    {SudSolutionTechniqueLastDigit, "SUD: Assistant: solution technique Last Digit",
     "SudAssistantSudokuSolutionTechniqueLastDigit", 0},
    {SudSolutionTechniqueNakedSingle, "SUD: Assistant: solution technique Naked Single",
     "SudAssistantSudokuSolutionTechniqueNakedSingle", 0},
    {SudSolutionTechniqueHiddenSingle, "SUD: Assistant: solution technique Hidden Single",
     "SudAssistantSudokuSolutionTechniqueHiddenSingle", 0},
    {SudSolutionTechniqueScanningOneDirection,
     "SUD: Assistant: solution technique Scanning in one direction",
     "SudAssistantSudokuSolutionTechniqueScanningOneDirection", 0},
    {SudSolutionTechniqueScanningTwoDirections,
     "SUD: Assistant: solution technique Scanning in two directions",
     "SudAssistantSudokuSolutionTechniqueScanningTwoDirections", 0},
    {SudSolutionTechniqueEliminatingNumbers,
     "SUD: Assistant: solution technique Eliminating numbers",
     "SudAssistantSudokuSolutionTechniqueEliminatingNumbers", 0},
    {SudSolutionTechniqueNakedPair, "SUD: Assistant: solution technique Naked Pair",
     "SudAssistantSudokuSolutionTechniqueNakedPair", 1},
    {SudSolutionTechniqueHiddenPair, "SUD: Assistant: solution technique Hidden Pair",
     "SudAssistantSudokuSolutionTechniqueHiddenPair", 1},
    {SudSolutionTechniquePointingPairs, "SUD: Assistant: solution technique Pointing pairs",
     "SudAssistantSudokuSolutionTechniquePointingPairs", 1},
    {SudSolutionTechniqueNakedTriple, "SUD: Assistant: solution technique Naked Triple",
     "SudAssistantSudokuSolutionTechniqueNakedTriple", 2},
    {SudSolutionTechniqueNakedQuad, "SUD: Assistant: solution technique Naked Quad",
     "SudAssistantSudokuSolutionTechniqueNakedQuad", 3},
    {SudSolutionTechniquePointingTriples, "SUD: Assistant: solution technique Pointing Triples",
     "SudAssistantSudokuSolutionTechniquePointingTriples", 1},
    {SudSolutionTechniqueHiddenTriple, "SUD: Assistant: solution technique Hidden Triple",
     "SudAssistantSudokuSolutionTechniqueHiddenTriple", 2},
    {SudSolutionTechniqueHiddenQuad, "SUD: Assistant: solution technique Hidden Quad",
     "SudAssistantSudokuSolutionTechniqueHiddenQuad", 3},
    {SudSolutionTechniqueInniesAndOuties,
     "SUD: Assistant: SumSudoku solution technique Innies and Outies",
     "SudAssistantSumSudokuSolutionTechniqueInniesAndOuties", 3},
    {SudSolutionTechniqueLockedSetInCage,
     "SUD: Assistant: SumSudoku solution technique Locked Set in cage",
     "SudAssistantSumSudokuSolutionTechniqueLockedSetInCage", 3},
    {SudSolutionTechniqueXWing, "SUD: Assistant: solution technique X-Wing",
     "SudAssistantSudokuSolutionTechniqueXWing", 4},
    {SudSolutionTechniqueSwordfish, "SUD: Assistant: solution technique Swordfish",
     "SudAssistantSudokuSolutionTechniqueSwordfish", 5},
    {SudSolutionTechniqueXYWing, "SUD: Assistant: solution technique XY-Wing",
     "SudAssistantSudokuSolutionTechniqueXYWing", 4},
    {SudSolutionTechniqueXYZWing, "SUD: Assistant: solution technique XYZ-Wing",
     "SudAssistantSudokuSolutionTechniqueXYZWing", 4},
    {SudSolutionTechniqueHardCombinations,
     "SUD: Assistant: SumSudoku solution technique Hard Combinations",
     "SudAssistantSumSudokuSolutionTechniqueHardCombinations", 6},
    {SudSolutionTechniqueInniesAndOuties2,
     "SUD: Assistant: SumSudoku solution technique Innies and Outies",
     "SudAssistantSumSudokuSolutionTechniqueInniesAndOuties", 4},
    {SudSolutionTechniqueXYChain, "SUD: Assistant: solution technique XY-Chain",
     "SudAssistantSudokuSolutionTechniqueXYChain", 6},
    {SudSolutionTechniqueAlternatingInferenceChains,
     "SUD: Assistant: solution technique Alternating Inference Chains",
     "SudAssistantSudokuSolutionTechniqueAlternatingInferenceChains", 7},
    {SudSolutionTechniqueBruteForce, "SUD: Assistant: solution technique Brute Force",
     "SudAssistantSudokuSolutionTechniqueBruteForce", 8},
};

constexpr int32_t kTechniqueCount = sizeof(kTechniques) / sizeof(kTechniques[0]);

static_assert(kTechniqueCount == SudSolutionTechniqueBruteForce + 1);

constexpr bool tableIsIndexedByType() {
    for (int32_t i = 0; i < kTechniqueCount; ++i) {
        if (kTechniques[i].type != i) return false;
    }
    return true;
}
static_assert(tableIsIndexedByType());

}  // namespace

const SudSolutionTechniqueInfo& sudSolutionTechniqueInfo(int32_t type) {
    if (type < 0 || type >= kTechniqueCount) return kTechniques[SudSolutionTechniqueNotFound];
    return kTechniques[type];
}
