/*
 * Holds one row per solving technique, joining its names, its ranking numbers and the search
 * object that finds it. The search objects are private to this file and live for the whole
 * program, so the table can keep plain pointers to them. Compile-time checks tie each row's
 * position to its type number and make the positive rungs a gapless sequence. Callers reach the
 * rows through a lookup by type, which accepts any number, or through a view of the whole table.
 */
#include "sudoku/solver/core/SudSolutionTechniqueType.h"

#include "sudoku/solver/techniques/Cages.h"
#include "sudoku/solver/techniques/Chains.h"
#include "sudoku/solver/techniques/Fish.h"
#include "sudoku/solver/techniques/ForcingChains.h"
#include "sudoku/solver/techniques/ForcingNets.h"
#include "sudoku/solver/techniques/LockedCandidates.h"
#include "sudoku/solver/techniques/Pointing.h"
#include "sudoku/solver/techniques/RevealedDigit.h"
#include "sudoku/solver/techniques/Subsets.h"
#include "sudoku/solver/techniques/Wings.h"
#include "sudoku/solver/trial/BruteForceSearch.h"

namespace {

// The searches, one instance each (built at compile time, so they are ready before any
// static initialiser could ask for a hint); the subset searches are made for their size.
constinit const NakedSubsetSearch nakedPair(2, SudSolutionTechniqueNakedPair);
constinit const NakedSubsetSearch nakedTriple(3, SudSolutionTechniqueNakedTriple);
constinit const NakedSubsetSearch nakedQuad(4, SudSolutionTechniqueNakedQuad);
// The order of these declarations carries no meaning; a search's place on the ladder is the rung
// in its table row. Hidden pairs, for example, have rung 2 and naked triples rung 6.
constinit const HiddenSubsetSearch hiddenPair(2, SudSolutionTechniqueHiddenPair);
constinit const HiddenSubsetSearch hiddenTriple(3, SudSolutionTechniqueHiddenTriple);
constinit const HiddenSubsetSearch hiddenQuad(4, SudSolutionTechniqueHiddenQuad);
constinit const PointingSearch pointingPairs(2, SudSolutionTechniquePointingPairs);
constinit const PointingSearch pointingTriples(3, SudSolutionTechniquePointingTriples);
constinit const LockedSetInCageSearch lockedSetInCage;
constinit const InniesAndOutiesSearch inniesAndOuties;
constinit const HardCombinationsSearch hardCombinations;
// Used by the InniesAndOuties2 row, whose rung is 0: it has a search but stands outside the
// numbered ladder, so the ladder check passes over it.
constinit const CageSearch cages;
constinit const XWingSearch xWing;
// Rung 15, after the X-Wing (12), XY-Wing (13) and XYZ-Wing (14), and in a rank group of its own,
// 5, where those three share group 4.
constinit const SwordfishSearch swordfish;
constinit const XYWingSearch xyWing;
constinit const XYZWingSearch xyzWing;
constinit const XYChainSearch xyChain;
constinit const AlternatingInferenceChainSearch alternatingInferenceChains;
// Rung 19, so forcing chains (20), forcing nets (21) and the revealed digit (22) come after it on
// the ladder, and their rank groups 9, 10 and 11 are higher than its 8 as well.
constinit const BruteForceSearch bruteForce;
constinit const ForcingChainSearch forcingChains;
constinit const RevealedDigitSearch revealedDigit;
// Its type number is near the end of the table, yet its rung is 5 and its group 1, next to the
// pointing searches. Type numbers and difficulty are independent.
constinit const LockedCandidatesSearch lockedCandidates;
constinit const ForcingNetSearch forcingNets;

// The one table of techniques, indexed by type: type, English name, localisation key,
// rank group, base category, ladder rung, search.
constexpr SudSolutionTechniqueInfo kTechniques[] = {
    {SudSolutionTechniqueNotFound, "Not found", nullptr, 0, -1, 0, nullptr},
    {SudSolutionTechniqueRemovedCandidates, "Removed candidates", nullptr, 0, 0, 0, nullptr},
    {SudSolutionTechniqueLastDigit, "SUD: Assistant: solution technique Last Digit",
     "SudAssistantSudokuSolutionTechniqueLastDigit", 0, 1, 0, nullptr},
    {SudSolutionTechniqueNakedSingle, "SUD: Assistant: solution technique Naked Single",
     "SudAssistantSudokuSolutionTechniqueNakedSingle", 0, 4, 0, nullptr},
    {SudSolutionTechniqueHiddenSingle, "SUD: Assistant: solution technique Hidden Single",
     "SudAssistantSudokuSolutionTechniqueHiddenSingle", 0, 5, 0, nullptr},
    {SudSolutionTechniqueScanningOneDirection, "SUD: Assistant: solution technique Scanning in one direction",
     "SudAssistantSudokuSolutionTechniqueScanningOneDirection", 0, 2, 0, nullptr},
    {SudSolutionTechniqueScanningTwoDirections, "SUD: Assistant: solution technique Scanning in two directions",
     "SudAssistantSudokuSolutionTechniqueScanningTwoDirections", 0, 3, 0, nullptr},
    {SudSolutionTechniqueEliminatingNumbers, "SUD: Assistant: solution technique Eliminating numbers",
     "SudAssistantSudokuSolutionTechniqueEliminatingNumbers", 0, 6, 0, nullptr},
    {SudSolutionTechniqueNakedPair, "SUD: Assistant: solution technique Naked Pair",
     "SudAssistantSudokuSolutionTechniqueNakedPair", 1, -1, 1, &nakedPair},
    {SudSolutionTechniqueHiddenPair, "SUD: Assistant: solution technique Hidden Pair",
     "SudAssistantSudokuSolutionTechniqueHiddenPair", 1, -1, 2, &hiddenPair},
    {SudSolutionTechniquePointingPairs, "SUD: Assistant: solution technique Pointing pairs",
     "SudAssistantSudokuSolutionTechniquePointingPairs", 1, -1, 3, &pointingPairs},
    {SudSolutionTechniqueNakedTriple, "SUD: Assistant: solution technique Naked Triple",
     "SudAssistantSudokuSolutionTechniqueNakedTriple", 2, -1, 6, &nakedTriple},
    {SudSolutionTechniqueNakedQuad, "SUD: Assistant: solution technique Naked Quad",
     "SudAssistantSudokuSolutionTechniqueNakedQuad", 3, -1, 8, &nakedQuad},
    {SudSolutionTechniquePointingTriples, "SUD: Assistant: solution technique Pointing Triples",
     "SudAssistantSudokuSolutionTechniquePointingTriples", 1, -1, 4, &pointingTriples},
    {SudSolutionTechniqueHiddenTriple, "SUD: Assistant: solution technique Hidden Triple",
     "SudAssistantSudokuSolutionTechniqueHiddenTriple", 2, -1, 7, &hiddenTriple},
    {SudSolutionTechniqueHiddenQuad, "SUD: Assistant: solution technique Hidden Quad",
     "SudAssistantSudokuSolutionTechniqueHiddenQuad", 3, -1, 9, &hiddenQuad},
    {SudSolutionTechniqueInniesAndOuties, "SUD: Assistant: SumSudoku solution technique Innies and Outies",
     "SudAssistantSumSudokuSolutionTechniqueInniesAndOuties", 3, -1, 11, &inniesAndOuties},
    {SudSolutionTechniqueLockedSetInCage, "SUD: Assistant: SumSudoku solution technique Locked Set in cage",
     "SudAssistantSumSudokuSolutionTechniqueLockedSetInCage", 3, -1, 10, &lockedSetInCage},
    {SudSolutionTechniqueXWing, "SUD: Assistant: solution technique X-Wing",
     "SudAssistantSudokuSolutionTechniqueXWing", 4, -1, 12, &xWing},
    {SudSolutionTechniqueSwordfish, "SUD: Assistant: solution technique Swordfish",
     "SudAssistantSudokuSolutionTechniqueSwordfish", 5, -1, 15, &swordfish},
    {SudSolutionTechniqueXYWing, "SUD: Assistant: solution technique XY-Wing",
     "SudAssistantSudokuSolutionTechniqueXYWing", 4, -1, 13, &xyWing},
    {SudSolutionTechniqueXYZWing, "SUD: Assistant: solution technique XYZ-Wing",
     "SudAssistantSudokuSolutionTechniqueXYZWing", 4, -1, 14, &xyzWing},
    {SudSolutionTechniqueHardCombinations, "SUD: Assistant: SumSudoku solution technique Hard Combinations",
     "SudAssistantSumSudokuSolutionTechniqueHardCombinations", 6, -1, 17, &hardCombinations},
    {SudSolutionTechniqueInniesAndOuties2, "SUD: Assistant: SumSudoku solution technique Innies and Outies",
     "SudAssistantSumSudokuSolutionTechniqueInniesAndOuties", 4, -1, 0, &cages},
    {SudSolutionTechniqueXYChain, "SUD: Assistant: solution technique XY-Chain",
     "SudAssistantSudokuSolutionTechniqueXYChain", 6, -1, 16, &xyChain},
    {SudSolutionTechniqueAlternatingInferenceChains, "SUD: Assistant: solution technique Alternating Inference Chains",
     "SudAssistantSudokuSolutionTechniqueAlternatingInferenceChains", 7, -1, 18, &alternatingInferenceChains},
    {SudSolutionTechniqueBruteForce, "SUD: Assistant: solution technique Brute Force",
     "SudAssistantSudokuSolutionTechniqueBruteForce", 8, -1, 19, &bruteForce},
    {SudSolutionTechniqueForcingChains, "SUD: Assistant: solution technique Forcing Chains",
     "SudAssistantSudokuSolutionTechniqueForcingChains", 9, -1, 20, &forcingChains},
    {SudSolutionTechniqueRevealedDigit, "SUD: Assistant: solution technique Revealed digit",
     "SudAssistantSudokuSolutionTechniqueRevealedDigit", 11, -1, 22, &revealedDigit},
    {SudSolutionTechniqueLockedCandidates, "SUD: Assistant: solution technique Locked Candidates",
     "SudAssistantSudokuSolutionTechniqueLockedCandidates", 1, -1, 5, &lockedCandidates},
    {SudSolutionTechniqueForcingNets, "SUD: Assistant: solution technique Forcing Nets",
     "SudAssistantSudokuSolutionTechniqueForcingNets", 10, -1, 21, &forcingNets},
};

// Derived from the array so that the bounds test in the lookup follows the table when rows are
// added; signed, to compare directly with a type number.
constexpr int32_t kTechniqueCount = sizeof(kTechniques) / sizeof(kTechniques[0]);

// Catches a missing last row, which the position check below cannot see because it only visits
// rows that exist. A new type numbered after ForcingNets has to replace it here.
static_assert(kTechniqueCount == SudSolutionTechniqueForcingNets + 1);

// The lookup uses the type number directly as an index, so a row out of place would give a
// technique another one's name, rank and search.
constexpr bool tableIsIndexedByType() {
    for (int32_t i = 0; i < kTechniqueCount; ++i) {
        // If the rows for types 3 and 4 were swapped, the loop would stop at i = 3, where it finds
        // type 4.
        if (kTechniques[i].type != i) return false;
    }
    return true;
}
static_assert(tableIsIndexedByType());

// The rungs number the ladder 1, 2, ... without gaps or repeats, each with a search.
constexpr bool rungsFormOneLadder() {
    // Rung 0 marks a row that is not on the ladder, so only positive rungs are counted; the
    // present table has 22.
    int32_t rungs = 0;
    for (const auto& row : kTechniques) rungs += row.rung > 0 ? 1 : 0;
    // With n rows on the ladder and each number from 1 to n found exactly once, no row is left
    // over to hold a larger number. Renumbering 22 to 23 would keep the count at 22 and fail at
    // rung 22, where nothing is found.
    for (int32_t rung = 1; rung <= rungs; ++rung) {
        int32_t found = 0;
        // A row with a rung but a null search is not counted, so its rung comes out as missing.
        // The pointers can be tested at compile time because they are addresses of objects with
        // static storage.
        for (const auto& row : kTechniques) found += row.rung == rung && row.search ? 1 : 0;
        // Zero means a gap or a row without a search, two or more a repeated rung.
        if (found != 1) return false;
    }
    return true;
}
static_assert(rungsFormOneLadder());

}  // namespace

// The returned reference stays valid for the whole program, so callers may keep it.
const SudSolutionTechniqueInfo& sudSolutionTechniqueInfo(int32_t type) {
    // Row 0 has group 0, base category -1 and no search, so a number outside the table adds
    // nothing to a rank and keeps the previous category.
    if (type < 0 || type >= kTechniqueCount) return kTechniques[SudSolutionTechniqueNotFound];
    return kTechniques[type];
}

// The rows come in type order, not ladder order, and include those with rung 0 and those without a
// search. A caller that wants the ladder has to go by rung, and must check the search pointer
// before using a row of rung 0.
std::span<const SudSolutionTechniqueInfo> sudSolutionTechniqueTable() { return kTechniques; }
