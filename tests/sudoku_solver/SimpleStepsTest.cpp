// The simple steps: which technique explains a placement, in which block, with which
// reason cells and blocks.
#include <gtest/gtest.h>

#include "SolverTestBoards.h"

namespace {

using namespace solvertest;

TEST(SimpleSteps, OneOpenCellIsLastDigitInTheLastOfItsBlocks) {
    auto board = makeBoard(withOpenCells({at(4, 4)}), kSolvedGrid);
    SudHintList steps = stepsOf(*board);
    ASSERT_EQ(steps.size(), 1u);
    const auto& step = steps[0];
    EXPECT_EQ(step->type, SudSolutionTechniqueLastDigit);
    EXPECT_EQ(step->cell, at(4, 4));
    EXPECT_EQ(step->value, 5);
    // Row, column and box all qualify; the box comes last in the file.
    EXPECT_EQ(step->block, boxId(*board, 4));
    EXPECT_FALSE(step->reasonCells);
    EXPECT_EQ(step->advancedType, SudSolutionTechniqueNotFound);
    EXPECT_FALSE(step->removedCandidates);
}

TEST(SimpleSteps, OnlyOpenCellOfItsRowIsLastDigitNotNakedSingle) {
    // Row 0 lacks only its last digit; the column and box have other open cells.
    auto board = makeBoard(withOpenCells({at(0, 8), at(1, 8), at(2, 7)}), kSolvedGrid);
    SudHintPtr step = stepFor(stepsOf(*board), at(0, 8));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->type, SudSolutionTechniqueLastDigit);
    EXPECT_EQ(step->value, 2);
    EXPECT_EQ(step->block, rowId(*board, 0));
}

// Box 0 of the scanning boards: r0c1 and r0c2 filled, digit 5 is scanned into r0c0.
TEST(SimpleSteps, ScanningInOneAndTwoDirections) {
    // Rows 1 and 2 hold a 5 outside the box: every other open cell of box 0 is ruled out
    // along its row.
    auto rows = makeBoard(
        ".12......"
        ".....5..."
        ".......5."
        "........."
        "........."
        "........."
        "........."
        "........."
        ".........");
    SudHintPtr one = stepFor(stepsOf(*rows), 0);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->type, SudSolutionTechniqueScanningOneDirection);
    EXPECT_EQ(one->value, 5);
    EXPECT_EQ(one->block, boxId(*rows, 0));
    EXPECT_EQ(*one->reasonCells, (std::vector<int32_t>{at(1, 5), at(2, 7)}));
    EXPECT_EQ(members(one->reasonBlocks.get()), (std::vector<int32_t>{rowId(*rows, 1), rowId(*rows, 2)}));

    // Row 1 rules out its three cells, columns 1 and 2 the rest of row 2 (r2c0 is filled).
    auto both = makeBoard(
        ".12......"
        ".....5..."
        "3........"
        "........."
        "........."
        ".5......."
        "........."
        "..5......"
        ".........");
    SudHintPtr two = stepFor(stepsOf(*both), 0);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->type, SudSolutionTechniqueScanningTwoDirections);
    EXPECT_EQ(two->value, 5);
    EXPECT_EQ(*two->reasonCells, (std::vector<int32_t>{at(1, 5), at(5, 1), at(7, 2)}));
    EXPECT_EQ(members(two->reasonBlocks.get()),
              (std::vector<int32_t>{rowId(*both, 1), colId(*both, 1), colId(*both, 2)}));

    // With 5 its only candidate the cell is still explained by scanning.
    keepOnly(*rows, 0, {5});
    SudHintPtr single = stepFor(stepsOf(*rows), 0);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->type, SudSolutionTechniqueScanningOneDirection);
}

TEST(SimpleSteps, NakedSingleReasonsFollowTheBoxFirst) {
    auto board = makeBoard(
        ".1234...."
        ".7......."
        "..8......"
        "5........"
        "6........"
        "........."
        "........."
        "........."
        ".........");
    SudHintPtr step = stepFor(stepsOf(*board), 0);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->type, SudSolutionTechniqueNakedSingle);
    EXPECT_EQ(step->value, 9);
    EXPECT_EQ(step->block, boxId(*board, 0));
    // Per digit 1 ... 8 one holder, from the first block holding it (box 0, then row 0,
    // then column 0): every other digit once, no cell twice.
    EXPECT_EQ(*step->reasonCells, (std::vector<int32_t>{1, 2, 3, 4, 27, 36, 10, 20}));
    EXPECT_EQ(members(step->reasonBlocks.get()),
              (std::vector<int32_t>{rowId(*board, 0), colId(*board, 0), boxId(*board, 0)}));
}

TEST(SimpleSteps, NakedSingleInACageIsExplainedByTheCage) {
    BoardOptions cage;
    cage.extraBlocks.push_back({"sum", {0, 1}, 3});
    auto board = makeBoard(std::string(81, '.'), "", cage);
    keepOnly(*board, 0, {1});
    SudHintPtr step = stepFor(stepsOf(*board), 0);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->type, SudSolutionTechniqueNakedSingle);
    EXPECT_EQ(step->value, 1);
    EXPECT_EQ(step->block, blockIdOf(*board, SudBlockTypeSum, 0));
    ASSERT_TRUE(step->reasonCells);
    EXPECT_TRUE(step->reasonCells->empty());
    EXPECT_TRUE(step->reasonBlocks->empty());
}

TEST(SimpleSteps, DigitScannedIntoARowButNotIntoTheBoxIsAHiddenSingle) {
    // Row 0: columns 1 and 2 hold a 5 below, the rest of the row is filled; box 0 still
    // has open cells that may take 5.
    auto board = makeBoard(
        "...123467"
        "........."
        "........."
        ".5......."
        "........."
        "........."
        "..5......"
        "........."
        ".........");
    SudHintPtr step = stepFor(stepsOf(*board), 0);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->type, SudSolutionTechniqueHiddenSingle);
    EXPECT_EQ(step->value, 5);
    EXPECT_EQ(step->block, rowId(*board, 0));
    EXPECT_EQ(*step->reasonCells, (std::vector<int32_t>{at(3, 1), at(6, 2)}));
    EXPECT_EQ(members(step->reasonBlocks.get()), (std::vector<int32_t>{colId(*board, 1), colId(*board, 2)}));
}

TEST(SimpleSteps, HiddenSingleListsEachHolderOnce) {
    // Row 0: the 5 of box 1 rules out three cells, columns 6 and 7 two more; r0c8 is
    // filled. Row 2 keeps 5 open in box 0, so box 0 admits no scanning.
    auto board = makeBoard(
        ".12.....3"
        "....5...."
        "........."
        "......5.."
        "........."
        "........."
        ".......5."
        "........."
        ".........");
    SudHintPtr step = stepFor(stepsOf(*board), 0);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->type, SudSolutionTechniqueHiddenSingle);
    EXPECT_EQ(step->value, 5);
    EXPECT_EQ(step->block, rowId(*board, 0));
    EXPECT_EQ(*step->reasonCells, (std::vector<int32_t>{at(1, 4), at(3, 6), at(6, 7)}));
    EXPECT_EQ(members(step->reasonBlocks.get()),
              (std::vector<int32_t>{colId(*board, 6), colId(*board, 7), boxId(*board, 1)}));
}

TEST(SimpleSteps, EliminatingNumbersThroughAThirdBlock) {
    // Box 0's other open cells r1c1 and r1c2 lie in row 1. In row 1 the 5 must go into box
    // 1: r1c3 is blocked by the 5 of column 3, and box 1's other open cells cannot take 5
    // (r0c3..r0c5 have it excluded, row 2 of the box is filled). So 5 goes into r0c0.
    auto board = makeBoard(
        ".12......"
        "3........"
        "467891..."
        "........."
        "........."
        "...5....."
        "........."
        "........."
        ".........");
    for (int cell : {at(0, 3), at(0, 4), at(0, 5)}) exclude(*board, cell, {5});
    SudHintPtr step = stepFor(stepsOf(*board), 0);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->type, SudSolutionTechniqueEliminatingNumbers);
    EXPECT_EQ(step->value, 5);
    EXPECT_EQ(step->block, boxId(*board, 0));
    EXPECT_EQ(*step->reasonCells, (std::vector<int32_t>{at(1, 4), at(1, 5), at(5, 3)}));
    EXPECT_EQ(members(step->reasonBlocks.get()),
              (std::vector<int32_t>{rowId(*board, 1), colId(*board, 3), boxId(*board, 1)}));
}

TEST(SimpleSteps, VacantCellWithoutCandidatesHasNoStep) {
    auto board = makeBoard(std::string(81, '.'));
    keepOnly(*board, 0, {});
    EXPECT_FALSE(stepFor(stepsOf(*board), 0));
}

}  // namespace
