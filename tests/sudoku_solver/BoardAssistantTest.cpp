// The board's assistant operations: ranking the solver's hints, the current hint,
// committing a hint as one undo step, automatic pencil marks.
#include <gtest/gtest.h>

#include "SolverTestBoards.h"

namespace {

using namespace solvertest;

TEST(BoardAssistant, DistanceAndRankKey) {
    struct Case {
        int r1, c1, r2, c2, distance;
    } cases[] = {{0, 0, 0, 0, 0}, {0, 0, 3, 0, 3}, {0, 0, 1, 1, 1}, {0, 0, 2, 2, 2}, {8, 8, 0, 0, 11}, {4, 1, 0, 4, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(VxSudModelBoard::cellsDistance(c.r1, c.c1, c.r2, c.c2), c.distance) << c.r2 << "," << c.c2;
    EXPECT_EQ(VxSudModelBoard::moveFullId(3, 4, 2), 4000302);
    EXPECT_EQ(VxSudModelBoard::moveFullId(0, 10, 1), 10000001);
}

TEST(BoardAssistant, NearestHintOfTheLowestCategoryFirstFound) {
    // Two Last Digit steps: r0c0 and r3c0.
    auto board = makeBoard(withOpenCells({at(0, 0), at(3, 0)}), kSolvedGrid);
    struct Case {
        int row, col, cell, distance, moveId;
    } cases[] = {{0, 0, at(0, 0), 0, 1000001}, {3, 0, at(3, 0), 0, 1000001}, {1, 0, at(0, 0), 1, 1000101},
                 {2, 0, at(3, 0), 1, 1000101}};
    for (const Case& c : cases) {
        board->setSelectedCell(c.row, c.col);
        auto best = board->findoutNextMoves();
        ASSERT_TRUE(best);
        EXPECT_EQ(best->cell, c.cell) << c.row;
        EXPECT_EQ(best->category, 1);
        EXPECT_EQ(best->distance, c.distance);
        EXPECT_EQ(best->moveId, c.moveId);
    }

    // Equally far: the first in the solver's order, counted n = 1 before the other's 2.
    auto row = makeBoard(withOpenCells({at(0, 0), at(0, 2)}), kSolvedGrid);
    row->setSelectedCell(0, 1);
    auto best = row->findoutNextMoves();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->cell, 0);
    EXPECT_EQ(best->moveId, 1000101);
}

TEST(BoardAssistant, LowerCategoryWinsWhereverItLies) {
    // A Naked Single at r0c0 (category 4) and a Last Digit at r8c8 (category 1).
    auto board = makeBoard(
        ".1234...."
        ".7......."
        "..8......"
        "5........"
        "6........"
        "........."
        "........."
        "........."
        "12345678.");
    SudHintPtr single = stepFor(stepsOf(*board), 0);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->type, SudSolutionTechniqueNakedSingle);
    board->setSelectedCell(0, 0);
    EXPECT_EQ(board->getNextMoveHintCategory(), 1);
    auto* hint = board->getCurrentMoveHintData();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->cell, 80);
    EXPECT_EQ(hint->type, SudSolutionTechniqueLastDigit);
    EXPECT_EQ(hint->distance, 11);
    EXPECT_FALSE(board->getIsNextMoveHintRequiredAutoMode());
}

TEST(BoardAssistant, CurrentHintAndAutoModeFlag) {
    auto board = makeBoard(std::string(81, '.'));
    EXPECT_FALSE(board->getIsNextMoveHintRequiredAutoMode());
    // Nothing to find on an empty grid.
    EXPECT_EQ(board->getNextMoveHintCategory(), -1);
    EXPECT_EQ(board->getCurrentMoveHintData(), nullptr);

    keepOnly(*board, 0, {1, 2});
    keepOnly(*board, 1, {1, 2});
    EXPECT_EQ(board->getNextMoveHintCategory(), 10);
    EXPECT_TRUE(board->getIsNextMoveHintRequiredAutoMode());
    ASSERT_TRUE(board->getCurrentMoveHintData());
    EXPECT_EQ(board->getCurrentMoveHintData()->advancedType, SudSolutionTechniqueNakedPair);

    // A request that finds nothing replaces the hint by none.
    auto solved = makeBoard(kSolvedGrid, kSolvedGrid);
    EXPECT_TRUE(solved->getIsSolved());
    EXPECT_EQ(solved->getNextMoveHintCategory(), -1);
    EXPECT_FALSE(solved->findoutNextMoves());
}

TEST(BoardAssistant, CommittedPlacementIsOneUndoStep) {
    auto board = makeBoard(withOpenCells({at(4, 4), at(8, 8)}), kSolvedGrid);
    EXPECT_EQ(board->commitHintMove(nullptr, true), 1);
    board->setSelectedCell(0, 0);
    ASSERT_EQ(board->getNextMoveHintCategory(), 1);
    SudNextMoveHintData* hint = board->getCurrentMoveHintData();
    ASSERT_EQ(hint->cell, at(4, 4));
    EXPECT_EQ(board->commitHintMove(hint, true), 0);
    EXPECT_EQ(board->getCellCurrent(at(4, 4)), 5);
    EXPECT_EQ(board->getSelectedCellIndex(), at(4, 4));
    // Committing keeps the hint current.
    EXPECT_EQ(board->getCurrentMoveHintData(), hint);
    board->undo();
    EXPECT_EQ(board->getCellCurrent(at(4, 4)), 0);
    EXPECT_FALSE(board->hasUndo());

    // The result counts the wrong digits on the board.
    board->setCellCurrent(at(8, 8), 1, true, nullptr);
    EXPECT_EQ(board->commitHintMove(hint, false), 1);
}

TEST(BoardAssistant, CommittedEliminationIsOneUndoStepAndIsNotOfferedAgain) {
    auto board = makeBoard(std::string(81, '.'));
    keepOnly(*board, 0, {1, 2});
    keepOnly(*board, 1, {1, 2});
    board->autofilMarks();
    ASSERT_TRUE(board->hasPencilMark(1, 2));

    struct State {
        std::vector<std::vector<int32_t>> marks, excluded;
        bool operator==(const State&) const = default;
    };
    auto state = [&] {
        State s;
        for (int cell = 0; cell < 81; ++cell) {
            s.marks.push_back(board->pencilMarksForCell(cell)->values());
            s.excluded.push_back(board->excludedPencilMarksForCell(cell)->values());
        }
        return s;
    };
    const State before = state();
    const int32_t historyBefore = board->getHistory()->getPosition();

    ASSERT_EQ(board->getNextMoveHintCategory(), 10);
    SudNextMoveHintData* hint = board->getCurrentMoveHintData();
    ASSERT_EQ(hint->removedCandidates->size(), 26u);
    EXPECT_EQ(board->commitHintMove(hint, true), 0);
    for (const auto& candidate : *hint->removedCandidates) {
        EXPECT_FALSE(board->hasPencilMark(candidate->value, candidate->cell));
        EXPECT_TRUE(board->excludedPencilMarksForCell(candidate->cell)->containsValue(candidate->value));
    }
    EXPECT_EQ(board->getSelectedCellIndex(), hint->cell);
    EXPECT_NE(state(), before);

    // The next request no longer sees the removed candidates.
    EXPECT_EQ(board->getNextMoveHintCategory(), -1);

    board->undo();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(board->getHistory()->getPosition(), historyBefore);
}

TEST(BoardAssistant, AutofillKeepsPossibleMarksAndDropsTheRest) {
    // r0c0 may take 2 or 5; 5 is excluded and 9 is marked though the row holds it.
    auto board = makeBoard(".1346789." + std::string(72, '.'));
    board->addPencilMark(2, 0, false);
    board->addPencilMark(9, 0, false);
    board->userExcludedPencilMark(5, 0, false);
    // A filled cell loses its marks.
    board->addPencilMark(4, 1, false);
    const int32_t historyBefore = board->getHistory()->getPosition();
    board->autofilMarks();
    EXPECT_EQ(board->pencilMarksForCell(0)->values(), std::vector<int32_t>{2});
    EXPECT_TRUE(board->pencilMarksForCell(1)->empty());
    EXPECT_EQ(board->pencilMarksForCell(8)->values(), (std::vector<int32_t>{2, 5}));
    // An empty cell gets every possible digit.
    EXPECT_EQ(board->pencilMarksForCell(at(1, 0))->values(), (std::vector<int32_t>{2, 4, 5, 6, 7, 8, 9}));
    EXPECT_GT(board->getHistory()->getPosition(), historyBefore);
    // Nothing left to change: a second fill records nothing.
    const int32_t historyAfter = board->getHistory()->getPosition();
    board->autofilMarks();
    EXPECT_EQ(board->getHistory()->getPosition(), historyAfter);
}

}  // namespace
