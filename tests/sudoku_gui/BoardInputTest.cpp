// Playing through synthetic touches: cells, the number pad, pencil mode, locked digits,
// long presses, undo, the error display and the end of a puzzle.
#include <gtest/gtest.h>

#include <cmath>

#include "SudGuiTestSupport.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/model/VxGenModelHistory.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Vec2;
using guitest::BoardViewFixture;
namespace colors = VxSudGuiColors;

namespace {

// The ordinary single-grid puzzle that all but one of the tests open.
constexpr const char* kClassic = "sudoku001/sudoku00101";

// Adds model lookups and notification posting to the board view fixture. The tests rely on the
// sign of a cell's current value: negative for a given, 0 for empty, positive for a digit the
// player entered.
class BoardInputTest : public BoardViewFixture {
protected:
    // Returns the first empty cell at or after from, or -1 when none is left. Passing the last
    // result plus one gives the next empty cell.
    int32_t emptyCell(int32_t from = 0) const {
        for (int32_t c = from; c < model_->getCellsCount(); ++c) {
            if (model_->getCellCurrent(c) == 0) return c;
        }
        return -1;
    }
    // The sign is dropped so that the result can serve directly as a digit and as the tag of its
    // pad button.
    int32_t solutionOf(int32_t cell) const { return std::abs(model_->getCellSolution(cell)); }
    // Stands in for the menu buttons that send these notifications. The step of zero length
    // afterwards runs the scene once without letting time pass.
    void post(const char* name, engine::Ref* payload = nullptr) {
        engine::NotificationCenter::shared().post(name, payload);
        step(0);
    }
};

TEST_F(BoardInputTest, TapACellThenADigitSetsItAsOneUndoStep) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    const int32_t cell = emptyCell();
    const int32_t digit = solutionOf(cell);
    // Another cell of its row holds marks of the digit: entering it clears them too.
    int32_t neighbour = emptyCell(cell + 1);
    ASSERT_GE(neighbour, 0);
    int32_t row = 0, col = 0, nrow = 0, ncol = 0;
    model_->getCellRowCol(cell, row, col);
    // Settles on the last empty cell of the same row, because the next empty cell found above may
    // already lie in another row. The assertion on nrow catches a row that has no second empty
    // cell.
    for (int32_t c = 0; c < model_->getColsCount(); ++c) {
        const int32_t other = model_->getCellIndex(row, c);
        if (other != cell && model_->getCellCurrent(other) == 0) neighbour = other;
    }
    model_->getCellRowCol(neighbour, nrow, ncol);
    ASSERT_EQ(nrow, row);
    model_->addPencilMark(digit, neighbour, true);
    // The cell itself gets a mark as well, so the undo has to bring back marks in both places.
    model_->addPencilMark(digit, cell, true);

    tapBoard(cellCenter(cell));
    EXPECT_EQ(model_->getSelectedCellIndex(), cell);
    tapPad(digit);
    EXPECT_EQ(model_->getCellCurrent(cell), digit);
    // The digit can no longer go into the neighbour, so entering it removed the mark there.
    EXPECT_FALSE(model_->hasPencilMark(digit, neighbour));
    ASSERT_NE(board_->digitSpriteForCell(cell), nullptr);

    // One undo takes the digit and the removed marks back, on the board and in the view.
    post(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(model_->getCellCurrent(cell), 0);
    EXPECT_TRUE(model_->hasPencilMark(digit, neighbour));
    EXPECT_TRUE(model_->hasPencilMark(digit, cell));
    EXPECT_EQ(board_->digitSpriteForCell(cell), nullptr);
    EXPECT_TRUE(board_->markSprite(cell, digit)->isVisible());
    EXPECT_TRUE(board_->markSprite(neighbour, digit)->isVisible());
}

TEST_F(BoardInputTest, EnteringTheDigitACellHoldsEmptiesIt) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    const int32_t cell = emptyCell();
    const int32_t digit = solutionOf(cell);
    tapBoard(cellCenter(cell));
    tapPad(digit);
    ASSERT_EQ(model_->getCellCurrent(cell), digit);
    // The cell is still selected, so the second press meets the digit it already holds and works
    // as a toggle.
    tapPad(digit);
    EXPECT_EQ(model_->getCellCurrent(cell), 0);
}

TEST_F(BoardInputTest, GivensTakeNoInput) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    int32_t given = 0;
    while (model_->getCellCurrent(given) >= 0) ++given;
    // The loop above stops at the first negative value. The signed value is kept so that the final
    // comparison also notices a given that has lost its sign.
    const int32_t value = model_->getCellCurrent(given);
    tapBoard(cellCenter(given));
    // Picks a digit that is sure to differ from the given: 4 gives 5 and 9 wraps round to 1.
    // Entering the same digit could not be told apart from being ignored.
    tapPad(std::abs(value) % 9 + 1);
    tapPad(kVxSudMenuClearTag);
    EXPECT_EQ(model_->getCellCurrent(given), value);
    // Refused input must not leave an empty step in the history either.
    EXPECT_FALSE(model_->hasUndo());
}

TEST_F(BoardInputTest, ABoardOfSeveralGridsTakesADigitPlacedMoreThanNineTimes) {
    ASSERT_TRUE(open("sudoku551/sudoku55101", guitest::kPhone));
    int32_t cell = -1;
    // Looks for an empty cell whose digit already stands in nine or more cells. In a single grid
    // such a digit would be complete, but five grids together need more.
    for (int32_t c = 0; c < model_->getCellsCount() && cell < 0; ++c) {
        if (model_->getCellCurrent(c) == 0 && model_->cellsWithCurrentValue(solutionOf(c))->count() >= 9) cell = c;
    }
    ASSERT_GE(cell, 0) << "no digit of the five grids is placed nine times yet";
    const int32_t digit = solutionOf(cell);
    // The button still has its normal colour, so nine placed digits alone must not dim it.
    EXPECT_EQ(board_->getPadMenu()->childByTag(digit)->childByTag(kVxSudMenuFaceTag)->color(), colors::kPadFace);
    tapBoard(cellCenter(cell));
    tapPad(digit);
    EXPECT_EQ(model_->getCellCurrent(cell), digit);
}

TEST_F(BoardInputTest, PencilModeTogglesMarks) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    const int32_t cell = emptyCell();
    tapBoard(cellCenter(cell));
    tapPad(kVxSudMenuPencilToggleTag);
    ASSERT_TRUE(board_->getPencilmarksMode());
    tapPad(3);
    tapPad(5);
    EXPECT_TRUE(model_->hasPencilMark(3, cell));
    EXPECT_TRUE(model_->hasPencilMark(5, cell));
    // In pencil mode the same pad buttons set marks and leave the cell's value alone.
    EXPECT_EQ(model_->getCellCurrent(cell), 0);
    EXPECT_TRUE(board_->markSprite(cell, 3)->isVisible());
    tapPad(3);
    EXPECT_FALSE(model_->hasPencilMark(3, cell));
    EXPECT_FALSE(board_->markSprite(cell, 3)->isVisible());
    // The pad shows the pencil grids in pencil mode and the digits again after.
    engine::Node* item = board_->getPadMenu()->childByTag(4);
    // Each digit's pad item holds both faces as children, and the mode only decides which of them
    // is visible. The item can therefore be looked up once and checked again after switching back.
    EXPECT_TRUE(item->childByTag(kVxSudMenuGridTag)->isVisible());
    EXPECT_FALSE(item->childByTag(kVxSudMenuFaceTag)->isVisible());
    tapPad(kVxSudMenuPencilToggleTag);
    EXPECT_FALSE(board_->getPencilmarksMode());
    EXPECT_TRUE(item->childByTag(kVxSudMenuFaceTag)->isVisible());
}

TEST_F(BoardInputTest, ClearRemovesValueAndMarksInOneUndoStep) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    const int32_t cell = emptyCell();
    model_->addPencilMark(2, cell, true);
    tapBoard(cellCenter(cell));
    tapPad(solutionOf(cell));
    // This mark is added after the digit, so the cell surely holds both a value and a mark when it
    // is cleared, whatever entering the digit did to the first mark.
    model_->addPencilMark(4, cell, true);
    tapPad(kVxSudMenuClearTag);
    EXPECT_EQ(model_->getCellCurrent(cell), 0);
    EXPECT_EQ(model_->pencilMarksCountForCell(cell), 0);
    post(NOTIFY_ACTION_UNDO);
    // A single undo brings the digit back, so clearing counts as one step even though it removed
    // two kinds of content.
    EXPECT_EQ(model_->getCellCurrent(cell), solutionOf(cell));
}

TEST_F(BoardInputTest, ALockedDigitGoesIntoEachTappedCellAndReleasesWhenAllArePlaced) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    // The digit with the fewest open cells.
    int32_t digit = 1;
    // 100 is more than any digit can have open, so the first unfinished digit always replaces it.
    size_t fewest = 100;
    for (int32_t d = 1; d <= 9; ++d) {
        const size_t open = 9 - model_->cellsWithCurrentValue(d)->count();
        // Digits already placed nine times have nothing left to enter and are passed over.
        if (open > 0 && open < fewest) {
            fewest = open;
            digit = d;
        }
    }
    std::vector<int32_t> targets;
    for (int32_t c = 0; c < model_->getCellsCount(); ++c) {
        if (model_->getCellCurrent(c) == 0 && solutionOf(c) == digit) targets.push_back(c);
    }
    ASSERT_FALSE(targets.empty());

    // Holding the pad button locks it; releasing it afterwards enters nothing.
    const Vec2 button = engine::Director::shared().convertToUI(padItemCenter(digit));
    touch("began", button);
    // 14 steps of 0.05 add up to 0.7 seconds, the same length as the long press on the board
    // further down. The touch ends only after that, so it cannot count as a tap.
    for (int i = 0; i < 14; ++i) step(0.05f);
    touch("ended", button);
    step(0);
    ASSERT_EQ(board_->getLockedMenuItemTag(), digit);
    // The lock is set but nothing has been entered, so there is nothing to undo.
    EXPECT_FALSE(model_->hasUndo());

    for (size_t i = 0; i < targets.size(); ++i) {
        tapBoard(cellCenter(targets[i]));
        EXPECT_EQ(model_->getCellCurrent(targets[i]), digit) << "cell " << targets[i];
        EXPECT_EQ(board_->getHighlightedValue(), digit);
        // The lock must hold after every target but the last. Filling the last one completes the
        // digit, and the lock is released by itself.
        if (i + 1 < targets.size()) {
            EXPECT_EQ(board_->getLockedMenuItemTag(), digit);
        }
    }
    EXPECT_EQ(board_->getLockedMenuItemTag(), kVxSudNoLockedItem);
    // The completed digit's button shows its dimmed face.
    auto* face = board_->getPadMenu()->childByTag(digit)->childByTag(kVxSudMenuFaceTag);
    // This is the counterpart of the board with several grids, where nine placements leave the
    // face undimmed.
    EXPECT_EQ(face->color(), colors::kPadDimmed);
}

TEST_F(BoardInputTest, LongPressOnADigitShadesWhereItCannotGo) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    int32_t given = 0;
    while (model_->getCellCurrent(given) >= 0) ++given;
    const int32_t digit = std::abs(model_->getCellCurrent(given));
    pressBoard(cellCenter(given), 0.7f);
    EXPECT_EQ(board_->getExcludedValue(), digit);
    // The frame is drawn once while the shading is on, and all the colour samples below are taken
    // from it.
    auto picture = frame();
    const float cs = float(board_->getCellSizePub());
    int32_t row = 0, col = 0;
    model_->getCellRowCol(given, row, col);
    // The digit already stands in this row, so every other cell of the row must be shaded, whether
    // it is filled or empty.
    for (int32_t c = 0; c < model_->getColsCount(); ++c) {
        const int32_t cell = model_->getCellIndex(row, c);
        // The cursor's frame covers the pressed cell's corners.
        if (cell == given) continue;
        // Samples a point a tenth of a cell in from the anchor, where the background shows beside
        // the digit. In a cell of 40 units that is 4 units along each axis.
        const Vec2 corner = board_->getCellAnchorByIdx(cell) + Vec2(0.1f * cs, 0.1f * cs);
        EXPECT_TRUE(guitest::near(colorAt(*picture, corner), colors::kExcluded, 6)) << "cell " << cell;
    }
    // A cell where the digit may still go stays white.
    for (int32_t cell = 0; cell < model_->getCellsCount(); ++cell) {
        // Filled cells and cells that cannot take the digit are skipped, and one cell that can is
        // enough for the comparison.
        if (model_->getCellCurrent(cell) != 0 || !model_->possibleCellValues(cell)->containsValue(digit)) continue;
        const Vec2 corner = board_->getCellAnchorByIdx(cell) + Vec2(0.1f * cs, 0.1f * cs);
        EXPECT_TRUE(guitest::near(colorAt(*picture, corner), colors::kWhite, 6)) << "cell " << cell;
        break;
    }
    // Tapping an empty cell leaves the shading.
    tapBoard(cellCenter(emptyCell()));
    // 0 means that no digit is being shaded.
    EXPECT_EQ(board_->getExcludedValue(), 0);
}

TEST_F(BoardInputTest, TappingTheHighlightedDigitAgainTurnsTheHighlightOff) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    int32_t given = 0;
    while (model_->getCellCurrent(given) >= 0) ++given;
    const int32_t digit = std::abs(model_->getCellCurrent(given));
    tapBoard(cellCenter(given));
    // A short tap on a given highlights its digit, while the long press above shades the cells it
    // cannot go into.
    EXPECT_EQ(board_->getHighlightedValue(), digit);
    EXPECT_TRUE(board_->cellHighlight(given)->isVisible());
    tapBoard(cellCenter(given));
    EXPECT_EQ(board_->getHighlightedValue(), 0);
    EXPECT_FALSE(board_->cellHighlight(given)->isVisible());
}

TEST_F(BoardInputTest, ADragEntersNothingAndLeavesTheSelection) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    const int32_t cell = emptyCell();
    tapBoard(cellCenter(cell));
    const float cs = float(board_->getCellSizePub());
    const Vec2 from = toView(cellCenter(cell));
    touch("began", from);
    for (int i = 1; i <= 6; ++i) {
        step(0.02f);
        // Moves half a cell at a time to the right, so the sixth move is 3 cells from the start,
        // the same point where the touch ends.
        touch("moved", from + Vec2(float(i) * cs * 0.5f, 0));
    }
    touch("ended", from + Vec2(3 * cs, 0));
    step(0);
    EXPECT_FALSE(model_->hasUndo());
    EXPECT_GE(model_->getSelectedCellIndex(), 0);
}

TEST_F(BoardInputTest, CheckShowsWrongDigitsAndFixRepairsThemAsOneStep) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    const int32_t right = emptyCell();
    const int32_t wrong = emptyCell(right + 1);
    // Always a wrong digit, by the same wrap as before: a solution of 9 gives 1 and a solution of
    // 5 gives 6.
    const int32_t wrongDigit = solutionOf(wrong) % 9 + 1;
    // Both digits are set through the model, so the board has to find the error itself when the
    // check is posted.
    model_->setCellCurrent(right, solutionOf(right), true, nullptr);
    model_->setCellCurrent(wrong, wrongDigit, true, nullptr);
    // Errors are not shown before the check, with conflict rings switched off.
    EXPECT_FALSE(board_->childByTag(VxSudTagConflicts)->isVisible());
    post(NOTIFY_ACTION_CHECK_PUZZLE);
    EXPECT_TRUE(board_->getErrorCells()->containsValue(wrong));
    // The correct digit must stay out of the error list, so the check compares with the solution
    // and does not simply list every entered digit.
    EXPECT_FALSE(board_->getErrorCells()->containsValue(right));
    EXPECT_TRUE(board_->childByTag(VxSudTagConflicts)->isVisible());
    EXPECT_TRUE(board_->conflictSprite(wrong)->isVisible());
    EXPECT_EQ(board_->digitSpriteForCell(wrong)->color(), colors::kError);
    EXPECT_EQ(board_->digitSpriteForCell(right)->color(), colors::kUserDigit);
    auto picture = frame();
    // The colour property alone does not show that anything was drawn, so more than four pixels
    // inside the cell must come close to the error colour.
    EXPECT_GT(countNear(*picture, cellInterior(wrong), colors::kError, 20), 4);

    post(NOTIFY_ACTION_FIX_PUZZLE);
    EXPECT_EQ(model_->getCellCurrent(wrong), solutionOf(wrong));
    EXPECT_TRUE(board_->getErrorCells()->empty());
    EXPECT_FALSE(board_->childByTag(VxSudTagConflicts)->isVisible());
    post(NOTIFY_ACTION_UNDO);
    // Undoing the fix returns the wrong digit but leaves the correct entry in place, so the repair
    // is a step of its own on top of the two entries.
    EXPECT_EQ(model_->getCellCurrent(wrong), wrongDigit);
    EXPECT_EQ(model_->getCellCurrent(right), solutionOf(right));
}

TEST_F(BoardInputTest, ASolvedBoardShrinksAndShowsTheCongratulations) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    int32_t last = -1;
    for (int32_t c = 0; c < model_->getCellsCount(); ++c) {
        if (model_->getCellCurrent(c) != 0) continue;
        // Each empty cell is filled only once the next one is found. With cells 2, 5 and 7 empty,
        // 2 is filled at 5 and 5 at 7, which leaves 7 open. The filled cell lies behind the scan,
        // so the change does not disturb it.
        if (last >= 0) model_->setCellCurrent(last, solutionOf(last), true, nullptr);
        last = c;
    }
    ASSERT_GE(last, 0);
    const float playingScale = board_->scale();
    tapBoard(cellCenter(last));
    // The last digit goes in through the pad, so the end of the puzzle is reached by the player's
    // path and not by a direct change to the model.
    tapPad(solutionOf(last));
    ASSERT_TRUE(model_->getIsSolved());
    // One second of steps gives the shrinking time to finish. The scale is compared with the
    // minimum zoom only after that.
    for (int i = 0; i < 20; ++i) step(0.05f);
    EXPECT_LT(board_->scale(), playingScale);
    EXPECT_NEAR(board_->scale(), board_->getMinZoom(), 0.001f);
    EXPECT_FALSE(board_->getPadMenu()->isVisible());
    // front() needs at least one child, so an empty scene has to end the test here.
    ASSERT_FALSE(scene_->children().empty());
    EXPECT_NE(scene_->children().front()->childByTag(16777215), nullptr) << "no congratulations layer";
}

}  // namespace
