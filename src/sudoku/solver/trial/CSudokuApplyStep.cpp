/*
 * Moves one trial forward by deducing values from its puzzle and then fixing them in it. check()
 * only deduces, leaving the values in step_ for advanceByLastCheck() to fix. checkedAsIs_ records
 * that step_ still describes the current puzzle.
 */
#include "sudoku/solver/trial/CSudokuApplyStep.h"

engine::RefPtr<CSudokuApplyStep> CSudokuApplyStep::createWithPuzzle(engine::RefPtr<CSudokuPuzzle> puzzle, int32_t cell,
                                                                    int32_t digit) {
    if (!puzzle) return nullptr;
    auto trial = engine::makeRef<CSudokuApplyStep>();
    trial->puzzle_ = std::move(puzzle);
    trial->cell_ = cell;
    trial->digit_ = digit;
    return trial;
}

int32_t CSudokuApplyStep::DoStepAndCopyErrorsIntoStep(CSudokuSolverStep* step) {
    checkedAsIs_ = false;
    if (!step_->doWithPuzzle(puzzle_.get(), puzzle_->getStepDifficulty(), false)) {
        if (step) step->copyErrorsFromStep(*step_);
        return kContradiction;
    }
    for (const CDecideVal& value : step_->getDecideVals()) puzzle_->FixCell(value.index, value.value);
    return step_->getDecideVals().empty() ? kUnchanged : kAdvanced;
}

bool CSudokuApplyStep::check() {
    checkedAsIs_ = step_->checkTrial(puzzle_.get());
    return checkedAsIs_;
}

int32_t CSudokuApplyStep::advanceByLastCheck() {
    // Nothing gets fixed, so the puzzle is still as it was checked: checkedAsIs_ stays set and the
    // caller can skip another check.
    if (step_->getDecideVals().empty()) return kUnchanged;
    for (const CDecideVal& value : step_->getDecideVals()) puzzle_->FixCell(value.index, value.value);
    checkedAsIs_ = false;
    return kAdvanced;
}
