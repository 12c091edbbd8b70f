/*
 * Snapshots the candidate masks of the vacant cells, runs the trial search on the board with them
 * and hands its finding, if there is one, to the solver. Applying works from the record alone, so
 * the search is not run again: a record carries either a digit to take from its cell or a mask to
 * restrict the cell to.
 */
#include "sudoku/solver/trial/BruteForceSearch.h"

#include "sudoku/solver/trial/CSudokuPuzzle.h"
#include "sudoku/solver/trial/VxSudSolverBruteForceTechnique.h"

void BruteForceSearch::collectReductions(SudSolver& solver) const {
    CSudokuPuzzle::CandidateMasks candidates(size_t(solver.cellsCount()), 0);
    for (int32_t cell = 0; cell < solver.cellsCount(); ++cell)
        if (solver.isVacant(cell)) candidates[size_t(cell)] = solver.possibleCellValuesMask(cell);
    if (auto reduction =
            VxSudSolverBruteForceTechnique::findReductionWithBoardAndCurrentPossibleValues(solver.getBoard(), &candidates))
        solver.appendReduction(std::move(reduction));
}

bool BruteForceSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                      SudRemovedCandidates& removed) const {
    const auto* record = dynamic_cast<const VxSudSolverBruteForceTechnique*>(reduction.technique.get());
    if (!record) return false;
    // The digit is tested first, so the mask counts only in a record whose value is below 1.
    if (record->value >= 1) return solver.removeCandidate(record->cell, record->value, changed, removed);
    if (record->mask > 0) return solver.restrictCandidates(record->cell, record->mask, changed, removed);
    return false;
}
