// The boards the solver tests and benchmarks are built on.
#include <gtest/gtest.h>

#include "SolverTestBoards.h"

namespace {

using namespace solvertest;

// Checks the board builders that the other solver tests rely on. The first test builds empty grids
// of several sizes and counts cells, values and blocks; the second plays hints on a corpus puzzle
// and requires a rebuilt copy of the board to give the same next hint.
TEST(TestBoards, GridsOfEverySizeBuildLikeAnOpenedPuzzle) {
    struct Case {
        int n, blocks;
    } cases[] = {{6, 18}, {9, 27}, {16, 48}};
    for (const Case& c : cases) {
        std::string grid(size_t(c.n * c.n), '.');
        // A single given of the largest digit, G for 16, shows that letters are read; givens are
        // stored negated, so cell 1 must hold -16.
        grid[1] = charOf(c.n);
        auto board = makeBoard(grid);
        ASSERT_TRUE(board) << c.n;
        EXPECT_EQ(board->getCellsCount(), c.n * c.n);
        EXPECT_EQ(board->getValuesCount(), c.n + 1);
        EXPECT_EQ(int(board->allBlocksByUniqueId().size()), c.blocks);
        EXPECT_EQ(board->getCellCurrent(1), -c.n);
        EXPECT_EQ(board->getCellCurrent(0), 0);
        for (const auto& [id, block] : board->allBlocksByUniqueId()) EXPECT_TRUE(block->getHoldsAllValues());
    }
    // The root of 80 rounds to 9, but 9 * 9 is not 80, so no board is made.
    EXPECT_FALSE(makeBoard(std::string(80, '.')));
    EXPECT_FALSE(makeBoard(std::string(81, '.'), std::string(80, '1')));
}

TEST(TestBoards, SnapshotKeepsWhatTheSolverReads) {
    const auto corpus = readCorpus(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus/classic-subsets.txt");
    ASSERT_FALSE(corpus.empty());
    auto board = makeBoard(corpus[0].puzzle, corpus[0].solution);
    ASSERT_TRUE(board);
    // Play until the first elimination has been committed.
    bool eliminated = false;
    while (!eliminated && board->getNextMoveHintCategory() >= 0) {
        // Read before the commit, which may change the current hint.
        eliminated = board->getCurrentMoveHintData()->isElimination();
        board->commitHintMove(board->getCurrentMoveHintData(), true);
    }
    ASSERT_TRUE(eliminated);
    auto copy = snapshotBoard(*board);
    ASSERT_TRUE(copy);
    auto a = board->findoutNextMoves();
    auto b = copy->findoutNextMoves();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->description(), b->description());
    EXPECT_EQ(a->moveId, b->moveId);
}

}  // namespace
