#pragma once

// Candidate grids for the tests of the hard techniques, and a solver prepared on them so
// that one technique can be run and applied on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../sudoku_solver/SolverTestBoards.h"
#include "sudoku/solver/core/SudSolver.h"
#include "sudoku/solver/core/SudSolverSearch.h"
#include "sudoku/solver/techniques/Chains.h"

namespace hardtest {

// A board from a grid of whitespace-separated tokens, one per cell in row order: "."
// for a vacant cell with every digit it may take, "=5" for a given 5, "157" for a vacant
// cell whose candidates are kept to 1, 5 and 7 (the others excluded, as the player
// would).
inline engine::RefPtr<VxSudModelBoard> candidateBoard(const std::string& grid,
                                                      const solvertest::BoardOptions& options = {}) {
    std::istringstream in(grid);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    std::string givens;
    for (const std::string& token : tokens) givens += token[0] == '=' ? token[1] : '.';
    auto board = solvertest::makeBoard(givens, "", options);
    if (!board) return board;
    for (size_t cell = 0; cell < tokens.size(); ++cell) {
        if (tokens[cell] == "." || tokens[cell][0] == '=') continue;
        std::vector<int> digits;
        for (char c : tokens[cell]) digits.push_back(solvertest::digitOf(c));
        solvertest::keepOnly(*board, int(cell), digits);
    }
    return board;
}

// "5@E3": digit 5 in the cell at column E, row 3.
inline std::string candidateName(const VxGenModelBoard& board, int32_t cell, int32_t digit) {
    return std::to_string(digit) + "@" + indexToStrPos(cell, &board);
}

// A solver on the board with its per-request state built, as a ladder step sees it.
class PreparedSolver {
public:
    explicit PreparedSolver(VxSudModelBoard& board) : board_(board), solver_(SudSolver::create()) {
        solver_->setBoard(&board);
        solver_->prepareForBoard();
    }

    SudSolver& solver() { return *solver_; }

    // The reductions the technique finds now (appended to the solver's).
    std::vector<engine::RefPtr<Reduction>> collect(const SudSolverSearch& technique) {
        const size_t before = solver_->getReductions().size();
        technique.collectReductions(*solver_);
        const auto& all = solver_->getReductions();
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }

    // What applying the reduction removes, as candidate names in cell order; the working
    // candidates are restored afterwards.
    std::vector<std::string> removedBy(const SudSolverSearch& technique, Reduction& reduction) {
        SudChangedCells changed;
        SudRemovedCandidates removed;
        technique.applyReduction(*solver_, reduction, changed, removed);
        for (const auto& [cell, set] : changed) solver_->updateCellValuesAndMask(set->mutableCopy().get(), cell);
        std::sort(removed.begin(), removed.end(),
                  [](const auto& a, const auto& b) { return a->sortKey() < b->sortKey(); });
        std::vector<std::string> names;
        for (const auto& candidate : removed) names.push_back(candidateName(board_, candidate->cell, candidate->value));
        return names;
    }

    // Everything the technique's reductions remove, one list per reduction.
    std::vector<std::vector<std::string>> removedByEach(const SudSolverSearch& technique) {
        std::vector<std::vector<std::string>> lists;
        for (auto& reduction : collect(technique)) lists.push_back(removedBy(technique, *reduction));
        return lists;
    }

private:
    VxSudModelBoard& board_;
    engine::RefPtr<SudSolver> solver_;
};

// Names of the digit in every listed cell ("5@A2"...), in the order given.
inline std::vector<std::string> names(const VxGenModelBoard& board, int32_t digit, const std::vector<int32_t>& cells) {
    std::vector<std::string> result;
    for (int32_t cell : cells) result.push_back(candidateName(board, cell, digit));
    return result;
}

}  // namespace hardtest
