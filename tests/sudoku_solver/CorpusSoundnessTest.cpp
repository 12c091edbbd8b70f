// Soundness of the assistant over the puzzle corpus of the benchmarks: each puzzle has
// exactly the listed solution, and while it is solved by hints (request, commit,
// request, ...) every placement the solver proposes is the solution digit and no
// elimination removes a solution digit.
#include <gtest/gtest.h>

#include "SolverTestBoards.h"
#include "sudoku/exact/VxSudExactSolver.h"

namespace {

using namespace solvertest;

const std::string kCorpusFolder = std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus";

std::vector<CorpusLine> corpusFile(const std::string& name) { return readCorpus(kCorpusFolder + "/" + name); }

// The puzzle as the exact solver sees it: rows, columns and boxes.
VxSudExactPuzzle exactPuzzle(const std::string& puzzle) {
    const int n = int(std::lround(std::sqrt(double(puzzle.size()))));
    const auto [boxRows, boxCols] = boxShape(n);
    VxSudExactPuzzle exact;
    exact.cellCount = n * n;
    exact.digitCount = n;
    for (char c : puzzle) exact.givens.push_back(digitOf(c));
    for (int i = 0; i < n; ++i) {
        VxSudExactPuzzle::Block row, col, box;
        for (int j = 0; j < n; ++j) {
            row.cells.push_back(i * n + j);
            col.cells.push_back(j * n + i);
            const int r = i / (n / boxCols) * boxRows + j / boxCols;
            const int c = i % (n / boxCols) * boxCols + j % boxCols;
            box.cells.push_back(r * n + c);
        }
        exact.blocks.push_back(row);
        exact.blocks.push_back(col);
        exact.blocks.push_back(box);
    }
    return exact;
}

struct SolveResult {
    bool solved = false;
    int hints = 0;
    int highestCategory = 0;
};

// Solves the puzzle by committing the board's best hint until it is solved or no hint
// is left, checking every step the solver offers on the way.
SolveResult solveByHints(const CorpusLine& line) {
    auto board = makeBoard(line.puzzle, line.solution);
    const std::string solution = compact(line.solution);
    SolveResult result;
    while (!board->getIsSolved()) {
        for (const auto& step : stepsOf(*board)) {
            if (!step->removedCandidates) {
                EXPECT_EQ(step->value, digitOf(solution[size_t(step->cell)])) << step->description();
                continue;
            }
            for (const auto& candidate : *step->removedCandidates)
                EXPECT_NE(candidate->value, digitOf(solution[size_t(candidate->cell)]))
                    << "removes a solution digit: " << step->description();
        }
        if (::testing::Test::HasFailure()) return result;
        if (board->getNextMoveHintCategory() < 0) break;
        SudNextMoveHintData* hint = board->getCurrentMoveHintData();
        result.highestCategory = std::max(result.highestCategory, hint->category);
        EXPECT_EQ(board->commitHintMove(hint, true), 0);
        ++result.hints;
    }
    result.solved = board->getIsSolved();
    return result;
}

class CorpusSoundness : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusSoundness, EveryHintAgreesWithTheSolution) {
    int solved = 0;
    const std::vector<CorpusLine> corpus = corpusFile(GetParam());
    ASSERT_FALSE(corpus.empty());
    for (const CorpusLine& line : corpus) {
        SCOPED_TRACE(line.puzzle);
        VxSudExactResult exact = VxSudExactSolver::solve(exactPuzzle(line.puzzle));
        ASSERT_EQ(exact.solutionCount, 1);
        std::string solution;
        for (int digit : exact.solution) solution += charOf(digit);
        ASSERT_EQ(solution, line.solution);

        const SolveResult result = solveByHints(line);
        solved += result.solved ? 1 : 0;
        const std::string name = GetParam();
        // The easier files need no technique beyond the ones they are named after.
        if (name == "classic-simple.txt" || name == "mini.txt") {
            EXPECT_TRUE(result.solved);
            EXPECT_LE(result.highestCategory, 6);
        }
        if (name == "classic-subsets.txt") {
            EXPECT_TRUE(result.solved);
            EXPECT_GE(result.highestCategory, 10);
            EXPECT_LE(result.highestCategory, 30);
        }
    }
    RecordProperty("solved", solved);
    std::printf("%s: %d of %zu solved by hints\n", GetParam().c_str(), solved, corpus.size());
}

// Every corpus file: the classic ones of every difficulty, the puzzles of each hard
// technique, mini and mega.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusSoundness, ::testing::ValuesIn(corpusFileNames(kCorpusFolder)),
                         [](const auto& info) {
                             std::string id;
                             for (char c : info.param.substr(0, info.param.find('.'))) id += std::isalnum(c) ? c : '_';
                             return id;
                         });

}  // namespace
