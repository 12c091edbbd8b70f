#pragma once

#include <cstdint>
#include <span>

// The solver's techniques. The numbers are stored in hint records and compared by the
// board model, so they are fixed.
enum SudSolutionTechniqueType : int32_t {
    SudSolutionTechniqueNotFound = 0,
    SudSolutionTechniqueRemovedCandidates = 1,
    SudSolutionTechniqueLastDigit = 2,
    SudSolutionTechniqueNakedSingle = 3,
    SudSolutionTechniqueHiddenSingle = 4,
    SudSolutionTechniqueScanningOneDirection = 5,
    SudSolutionTechniqueScanningTwoDirections = 6,
    SudSolutionTechniqueEliminatingNumbers = 7,
    SudSolutionTechniqueNakedPair = 8,
    SudSolutionTechniqueHiddenPair = 9,
    SudSolutionTechniquePointingPairs = 10,
    SudSolutionTechniqueNakedTriple = 11,
    SudSolutionTechniqueNakedQuad = 12,
    SudSolutionTechniquePointingTriples = 13,
    SudSolutionTechniqueHiddenTriple = 14,
    SudSolutionTechniqueHiddenQuad = 15,
    SudSolutionTechniqueInniesAndOuties = 16,
    SudSolutionTechniqueLockedSetInCage = 17,
    SudSolutionTechniqueXWing = 18,
    SudSolutionTechniqueSwordfish = 19,
    SudSolutionTechniqueXYWing = 20,
    SudSolutionTechniqueXYZWing = 21,
    SudSolutionTechniqueHardCombinations = 22,
    SudSolutionTechniqueInniesAndOuties2 = 23,
    SudSolutionTechniqueXYChain = 24,
    SudSolutionTechniqueAlternatingInferenceChains = 25,
    SudSolutionTechniqueBruteForce = 26,
    // Rungs after the trial search: forcing chains, then forcing nets. A digit revealed
    // from the solution is no rung: the player asks for it for one cell.
    SudSolutionTechniqueForcingChains = 27,
    SudSolutionTechniqueRevealedDigit = 28,
    // Locked candidates of any size (after the pointing pairs and triples).
    SudSolutionTechniqueLockedCandidates = 29,
    SudSolutionTechniqueForcingNets = 30,
};

class SudSolverSearch;

// One row of the technique table: everything the solver, the hint record, the ranking and
// the hint panel know about a technique. Adding a technique takes its number above, its
// row, its search (a file of solver/techniques/) and its English text in the strings.
struct SudSolutionTechniqueInfo {
    SudSolutionTechniqueType type;
    // Text shown when the host has no translation for the key (or the only text, when
    // the key is null).
    const char* englishName;
    // Localisation key looked up through the host; null for the untranslated names.
    const char* localisationKey;
    // Rank group of an advanced technique; 0 for the simple steps.
    int32_t group;
    // Base rank category of a hint of this type (the simple steps, and 0 for an
    // elimination); -1 for the advanced types, whose hints keep the category they carry.
    int32_t baseCategory;
    // Place on the ladder of advanced techniques, 1 tried first; 0 off the ladder.
    int32_t rung;
    // The search that finds and applies reductions of this type; null for the simple
    // steps.
    const SudSolverSearch* search;
};

// The row of a technique; the "Not found" row for a number outside the table.
const SudSolutionTechniqueInfo& sudSolutionTechniqueInfo(int32_t type);
// Every row, indexed by type.
std::span<const SudSolutionTechniqueInfo> sudSolutionTechniqueTable();
