#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/Reduction.h"
#include "sudoku/solver/trial/CSudokuPuzzle.h"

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
