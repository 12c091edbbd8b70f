#pragma once

#include <cstdint>
#include <string>

#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/SudSolverSearch.h"

// The last rung: when no technique finds anything, one cell's digit is revealed from the
// puzzle's solution, so a valid puzzle never leaves the player without a next move.
class RevealedDigit : public AdvancedTechnique {
public:
    // "<RevealedDigit [%d] value %d>".
    std::string description() const override;

    int32_t cell = -1;
    int32_t value = 0;
};

// Revealed digit (type 28): the open cell with the fewest candidates (the lowest on a tie)
// whose solution digit is still a candidate keeps only that digit. Nothing on a board
// whose solution is not known.
class RevealedDigitSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};
