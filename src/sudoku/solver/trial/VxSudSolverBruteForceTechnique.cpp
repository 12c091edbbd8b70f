/*
 * Runs the trial search once at the hard difficulty, stopping at the first finding, and packs the
 * result into a reduction. The technique record keeps the raw cell, value and mask, while the
 * reduction carries the candidates concerned and the sentence from trialReasonText.
 */
#include "sudoku/solver/trial/VxSudSolverBruteForceTechnique.h"

#include <cstdio>

#include "sudoku/solver/core/Reduction.h"
#include "sudoku/solver/core/SudSolver.h"
#include "sudoku/solver/trial/CConstraintCell.h"
#include "sudoku/solver/trial/CSudokuSolverStep.h"
#include "sudoku/solver/trial/TrialReason.h"

engine::RefPtr<Reduction> VxSudSolverBruteForceTechnique::findReductionWithBoardAndCurrentPossibleValues(
    VxSudModelBoard* board, const CSudokuPuzzle::CandidateMasks* candidates) {
    CConstraintCell::initAllowMask();
    auto puzzle = CSudokuPuzzle::createWithBoard(board, candidates);
    if (!puzzle) return nullptr;
    auto step = CSudokuSolverStep::create();
    step->doWithPuzzle(puzzle.get(), SudokuStepDifficultyHard, true);
    // The result cell tells whether there is a finding; doWithPuzzle's own answer is about
    // validity.
    if (step->getResultCell() == -1) return nullptr;

    auto record = engine::makeRef<VxSudSolverBruteForceTechnique>();
    record->cell = step->getResultCell();
    record->value = step->getResultValue();
    record->mask = step->getResultMask();
    auto reduction = Reduction::create();
    reduction->type = SudSolutionTechniqueBruteForce;
    reduction->targets[0];
    // The mask has two meanings: the one impossible digit when value is at least 1, otherwise the
    // digits the cell keeps.
    reduction->patternCandidates[record->cell] =
        record->value >= 1 ? SudSolver::maskFromCellValue(record->value) : record->mask;
    // The hint says why: the contradiction, or the cell whose trials narrow this one.
    if (std::string reason = trialReasonText(*board, *step); !reason.empty())
        reduction->details = engine::String::create(std::move(reason));
    // Moved last, since the lines above still read the record.
    reduction->technique = std::move(record);
    return reduction;
}

std::string VxSudSolverBruteForceTechnique::description() const {
    // The fixed text takes 28 characters and three int32 values at most 11 each, so 61 and the
    // terminator fit.
    char text[80];
    std::snprintf(text, sizeof text, "<BruteForce [%d] value %d mask %d>", cell, value, mask);
    return text;
}
