#include "sudoku/solver/techniques/ForcingNets.h"

#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/techniques/ForcingChains.h"
#include "sudoku/solver/techniques/RevealedDigit.h"

namespace {

// Whether the board's stored solution still fits its working candidates: the one place
// where the nested trials are sure to end in a removal. Elsewhere (an empty grid, a board
// of several solutions, entries that differ from the solution) they would run their whole
// budget for nothing.
bool onTheWayToItsSolution(SudSolver& solver) {
    const VxSudModelBoard* board = solver.getBoard();
    if (!board) return false;
    const std::vector<int32_t> solution = sudKnownSolution(*board);
    if (solution.size() != size_t(solver.cellsCount())) return false;
    for (int32_t cell = 0; cell < solver.cellsCount(); ++cell) {
        const int32_t digit = solution[size_t(cell)];
        if (solver.isVacant(cell) ? !solver.hasCandidate(cell, digit) : solver.cellDigit(cell) != digit) return false;
    }
    return true;
}

}  // namespace

void ForcingNetSearch::collectReductions(SudSolver& solver) const {
    if (!onTheWayToItsSolution(solver)) return;
    for (int32_t level = 1; level <= kMaxLevel; ++level) {
        if (sudCollectForcingReduction(solver, level, SudSolutionTechniqueForcingNets, kBudget[level - 1])) return;
    }
}

bool ForcingNetSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                      SudRemovedCandidates& removed) const {
    static const ForcingChainSearch chains;
    return chains.applyReduction(solver, reduction, changed, removed);
}
