#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "sudoku/solver/trial/CSudokuPuzzle.h"
#include "sudoku/solver/trial/CSudokuSolverStep.h"

// One trial of the search: a copy of the puzzle with one digit fixed in one cell,
// advanced step by step with single-value propagation.
class CSudokuApplyStep : public engine::Ref {
public:
    static constexpr int32_t kUnchanged = 0;
    static constexpr int32_t kAdvanced = 1;
    static constexpr int32_t kContradiction = 2;

    // The trial of digit in cell on a puzzle copy that already holds it.
    static engine::RefPtr<CSudokuApplyStep> createWithPuzzle(engine::RefPtr<CSudokuPuzzle> puzzle, int32_t cell,
                                                             int32_t digit);

    // Runs one propagation step on the trial (at the trial's difficulty, no early stop).
    // A contradiction answers kContradiction and copies the details into step;
    // otherwise the values found are fixed in the trial (kAdvanced, or kUnchanged when
    // there were none).
    int32_t DoStepAndCopyErrorsIntoStep(CSudokuSolverStep* step);
    // Runs the constraints once on the trial, leaving the result in checkStep().
    bool check();
    // What DoStepAndCopyErrorsIntoStep does on a trial whose last check passed and which
    // has not changed since: the step finds the check's values again and no
    // contradiction, so they are fixed without running it (kAdvanced, or kUnchanged).
    int32_t advanceByLastCheck();
    // Whether the last check ran on the trial as it is now (and passed, or the trial
    // would have been dropped).
    bool isCheckedAsIs() const { return checkedAsIs_; }

    CSudokuPuzzle* puzzle() const { return puzzle_.get(); }
    int32_t cell() const { return cell_; }
    int32_t digit() const { return digit_; }
    // The step of the last check or advance.
    const CSudokuSolverStep& checkStep() const { return *step_; }
    // Still a possible digit for its cell (not yet found impossible).
    bool isAlive() const { return alive_; }
    void drop() { alive_ = false; }

private:
    engine::RefPtr<CSudokuPuzzle> puzzle_;
    int32_t cell_ = -1;
    int32_t digit_ = 0;
    bool alive_ = true;
    bool checkedAsIs_ = false;
    // Reused for every run on this trial.
    engine::RefPtr<CSudokuSolverStep> step_ = CSudokuSolverStep::create();
};
