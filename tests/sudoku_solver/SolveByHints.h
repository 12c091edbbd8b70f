#pragma once

// Solving a board by hints as a player would (request the board's best hint, commit it,
// repeat), checking every step the solver offers against the known solution on the way.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SolverTestBoards.h"

namespace solvertest {

struct SolveResult {
    bool solved = false;
    int hints = 0;
    int highestCategory = 0;
    // The advanced types of the committed eliminations.
    std::set<int32_t> used;
};

// Commits the board's best hint until it is solved or no hint is left. Every placement
// offered must be the solution digit and no elimination may remove a solution digit.
inline SolveResult solveByHints(VxSudModelBoard& board, const std::string& solution, int maxHints = 100000) {
    SolveResult result;
    while (!board.getIsSolved() && result.hints < maxHints) {
        for (const auto& step : stepsOf(board)) {
            if (!step->removedCandidates) {
                EXPECT_EQ(step->value, digitOf(solution[size_t(step->cell)])) << step->description();
                continue;
            }
            for (const auto& candidate : *step->removedCandidates)
                EXPECT_NE(candidate->value, digitOf(solution[size_t(candidate->cell)]))
                    << "removes a solution digit: " << step->description();
        }
        if (::testing::Test::HasFailure()) return result;
        if (board.getNextMoveHintCategory() < 0) break;
        SudNextMoveHintData* hint = board.getCurrentMoveHintData();
        if (hint->removedCandidates) {
            result.used.insert(hint->advancedType);
            for (const auto& candidate : *hint->removedCandidates)
                EXPECT_NE(candidate->value, digitOf(solution[size_t(candidate->cell)])) << hint->description();
        }
        result.highestCategory = std::max(result.highestCategory, hint->category);
        EXPECT_EQ(board.commitHintMove(hint, true), 0) << hint->description();
        ++result.hints;
    }
    result.solved = board.getIsSolved();
    return result;
}

}  // namespace solvertest
