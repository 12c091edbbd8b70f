#pragma once

#include <cstdint>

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
};

// One row of the technique table: what the hint record, the ranking and the hint panel
// need to know about a technique.
struct SudSolutionTechniqueInfo {
    SudSolutionTechniqueType type;
    // Text shown when the host has no translation for the key (or the only text, when
    // the key is null).
    const char* englishName;
    // Localisation key looked up through the host; null for the untranslated names.
    const char* localisationKey;
    // Rank group of an advanced technique; 0 for the simple steps.
    int32_t group;
};

// The row of a technique; the "Not found" row for a number outside the table.
const SudSolutionTechniqueInfo& sudSolutionTechniqueInfo(int32_t type);
