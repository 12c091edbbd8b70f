// Every puzzle of the list of well-known hardest classic puzzles solved by hints (request,
// commit, request, ...): each has one solution, every hint agrees with it, no hint reveals
// a digit of the solution, and the solve ends with the puzzle solved. The list lives
// outside the repository (a small sample is in bench/corpus/hardest-sample.txt); without
// it the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../sudoku_solver/SolveByHints.h"
#include "../sudoku_solver/SolverTestBoards.h"
#include "sudoku/exact/VxSudExactSolver.h"

namespace {

using namespace solvertest;

std::string listPath() {
    if (const char* path = std::getenv("SUDOKU_HARDEST_FILE")) return path;
    return std::string(SUDOKU_SOURCE_DIR) + "/../shared/data/hardest-classic.txt";
}

std::vector<std::string> readList() {
    std::vector<std::string> puzzles;
    std::ifstream in(listPath());
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        puzzles.push_back(line.substr(0, line.find_first_of(" \t")));
    }
    return puzzles;
}

// The list cut into chunks, so that ctest runs them side by side.
constexpr int kChunk = 10;
constexpr int kChunks = 13;

class HardestClassic : public ::testing::TestWithParam<int> {};

TEST_P(HardestClassic, SolvedByHintsWithoutARevealedDigit) {
    const std::vector<std::string> puzzles = readList();
    if (puzzles.empty()) GTEST_SKIP() << "no list at " << listPath();
    ASSERT_LE(puzzles.size(), size_t(kChunk * kChunks)) << "more puzzles than chunks";
    for (size_t i = size_t(GetParam()) * kChunk; i < puzzles.size() && i < size_t(GetParam() + 1) * kChunk; ++i) {
        SCOPED_TRACE(puzzles[i]);
        auto board = makeBoard(puzzles[i]);
        ASSERT_TRUE(board);
        const VxSudExactResult exact = VxSudExactSolver::solve(exactPuzzleOf(*board));
        ASSERT_EQ(exact.solutionCount, 1);
        std::string solution;
        for (int digit : exact.solution) solution += charOf(digit);
        auto solving = makeBoard(puzzles[i], solution);
        const SolveResult result = solveByHints(*solving, solution);
        EXPECT_TRUE(result.solved);
        EXPECT_FALSE(result.used.count(SudSolutionTechniqueRevealedDigit));
    }
}

INSTANTIATE_TEST_SUITE_P(List, HardestClassic, ::testing::Range(0, kChunks));

}  // namespace
