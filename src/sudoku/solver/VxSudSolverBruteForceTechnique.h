#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "sudoku/solver/AdvancedTechnique.h"
#include "sudoku/solver/CSudokuPuzzle.h"
#include "sudoku/solver/SudSolverTechnique.h"

class VxSudModelBoard;

// The finding of the bounded trial search (type 26): a digit impossible in a cell
// (value), or the digits a cell is narrowed to (mask, value -1).
class VxSudSolverBruteForceTechnique : public AdvancedTechnique {
public:
    // Runs the trial search on the board; the reduction of its first finding that removes
    // one of the assistant's candidates, or null.
    static engine::RefPtr<Reduction> findReductionWithBoardAndCurrentPossibleValues(
        VxSudModelBoard* board, const CSudokuPuzzle::CandidateMasks* candidates);

    // "<BruteForce [%d] value %d mask %d>".
    std::string description() const override;

    int32_t cell = -1;
    int32_t value = -1;
    int32_t mask = -1;
};

// Brute Force, the last step of the ladder: one trial search.
class BruteForceTechnique : public SudSolverTechnique {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};

const SudSolverTechnique& sudBruteForceTechnique();
