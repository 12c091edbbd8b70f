/*
 * Turns the outcome of one trial search into a reduction and later carries that reduction out. The
 * collecting step hands the solver's current candidates to the search and appends at most one
 * reduction, whose record holds a cell with either a digit or a mask. The applying step takes its
 * cell and digits from that record alone. Both steps rely on the same rule: a value of 1 or more
 * takes precedence over the mask.
 */
#include "sudoku/solver/VxSudSolverBruteForceTechnique.h"

#include <cstdio>

#include "sudoku/solver/CConstraintCell.h"
#include "sudoku/solver/CSudokuSolverStep.h"
#include "sudoku/solver/SudSolver.h"

engine::RefPtr<Reduction> VxSudSolverBruteForceTechnique::findReductionWithBoardAndCurrentPossibleValues(
    VxSudModelBoard* board, const CSudokuPuzzle::CandidateMasks* candidates) {
    CConstraintCell::initAllowMask();
    auto puzzle = CSudokuPuzzle::createWithBoard(board, candidates);
    if (!puzzle) return nullptr;
    auto step = CSudokuSolverStep::create();
    step->doWithPuzzle(puzzle.get(), SudokuStepDifficultyHard, true);
    // A result cell of -1 means that the search ended without a result, so no reduction is built.
    if (step->getResultCell() == -1) return nullptr;

    auto record = engine::makeRef<VxSudSolverBruteForceTechnique>();
    record->cell = step->getResultCell();
    record->value = step->getResultValue();
    record->mask = step->getResultMask();
    auto reduction = Reduction::create();
    reduction->type = SudSolutionTechniqueBruteForce;
    reduction->targets[0];
    // A value of 4 marks digit 4, the one to be removed, while a mask marks the digits that stay.
    // The record has to be read here, before it is moved into the reduction.
    reduction->patternCandidates[record->cell] =
        record->value >= 1 ? SudSolver::maskFromCellValue(record->value) : record->mask;
    reduction->technique = std::move(record);
    return reduction;
}

std::string VxSudSolverBruteForceTechnique::description() const {
    char text[80];
    std::snprintf(text, sizeof text, "<BruteForce [%d] value %d mask %d>", cell, value, mask);
    return text;
}

void BruteForceTechnique::collectReductions(SudSolver& solver) const {
    // Cells that are not vacant keep the mask 0.
    CSudokuPuzzle::CandidateMasks candidates(size_t(solver.cellsCount()), 0);
    for (int32_t cell = 0; cell < solver.cellsCount(); ++cell)
        if (solver.isVacant(cell)) candidates[size_t(cell)] = solver.possibleCellValuesMask(cell);
    if (auto reduction =
            VxSudSolverBruteForceTechnique::findReductionWithBoardAndCurrentPossibleValues(solver.getBoard(), &candidates))
        solver.appendReduction(std::move(reduction));
}

bool BruteForceTechnique::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                         SudRemovedCandidates& removed) const {
    const auto* record = dynamic_cast<const VxSudSolverBruteForceTechnique*>(reduction.technique.get());
    if (!record) return false;
    if (record->value >= 1) return solver.removeCandidate(record->cell, record->value, changed, removed);
    if (record->mask > 0) return solver.restrictCandidates(record->cell, record->mask, changed, removed);
    return false;
}

const SudSolverTechnique& sudBruteForceTechnique() {
    static const BruteForceTechnique technique;
    return technique;
}
