#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/SudSolverSearch.h"

// The cage techniques of sum puzzles: Locked Set in cage, Innies and Outies and Hard
// Combinations, their record and searches. They read the blocks of type sum with their
// totals; on a board without cages they find nothing.

// What a cage technique found: the cells whose digits add up to a total (a cage, or the
// cells a house sticks out of its cages by), the digit combinations still open, the
// reason, and the candidates it removes (AdvancedTechnique::candidates).
class CageCombination : public AdvancedTechnique {
public:
    // Same class, cells, signs, total and removed candidates.
    bool isEqual(const AdvancedTechnique* other) const override;
    // "<CageCombination cells(0 1 2) total 6 combinations(123) reason ... removed:4[0] ...>".
    std::string description() const override;

    // The cells, ascending within each sign; the digits of a cell of sign -1 are
    // subtracted (outies of an innies and outies difference).
    std::vector<int32_t> cells;
    std::vector<int32_t> signs;
    int32_t total = 0;
    // The digit masks of the combinations still open, ascending (empty when the cells
    // need not hold distinct digits).
    std::vector<int32_t> combinations;
    // Why the candidates go, in words (diagnostics).
    std::string reason;
    // Innies and Outies: the houses whose digits add up to regionTotal, and what that
    // total loses before total is left: each cage wholly inside and each cage counted by
    // its cells outside (unique id, its total), and the digits already placed among the
    // counted cells (placed in minus placed out).
    std::vector<int32_t> regionBlocks;
    int32_t regionTotal = 0;
    std::vector<std::pair<int32_t, int32_t>> insideCages;
    std::vector<std::pair<int32_t, int32_t>> outCages;
    int32_t placed = 0;
};

// The application shared by the cage types: each candidate of the record still present
// is removed; the hint gets no common blocks. Type 23 uses it alone and finds nothing.
class CageSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver&) const override {}
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
    bool addsCommonBlocks() const override { return false; }
};

// Locked Set in cage (type 17): the combinations of distinct digits that make a cage's
// total with its cells' candidates; its cells keep only the digits some combination
// places there, and a digit every combination holds leaves the rest of each house the
// cage lies in.
class LockedSetInCageSearch : public CageSearch {
public:
    void collectReductions(SudSolver& solver) const override;
};

// Innies and Outies (type 16): a house, a run of adjacent rows or columns, or two
// adjacent boxes holds each digit once per house, so its total is known; less the cages
// inside it, the cells that stick in (and, for cages reaching out, out with the opposite
// sign) have a known total, which limits their digits.
class InniesAndOutiesSearch : public CageSearch {
public:
    void collectReductions(SudSolver& solver) const override;
};

// Hard Combinations (type 22): a digit every combination of a cage holds, placed only in
// cells of one house the cage crosses, leaves the rest of that house; and two cages whose
// cells all see each other cannot share digits, so a combination without a disjoint
// partner in the other cage goes.
class HardCombinationsSearch : public CageSearch {
public:
    void collectReductions(SudSolver& solver) const override;
};
