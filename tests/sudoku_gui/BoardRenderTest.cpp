// Pictures of every variant on a phone and a tablet, probed at computed cell positions.
#include <gtest/gtest.h>

#include <cmath>

#include "SudGuiTestSupport.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/gui/VxGenGuiPrimitives.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Color3B;
using engine::Rect;
using engine::Vec2;
using guitest::BoardViewFixture;
using guitest::Device;
namespace colors = VxSudGuiColors;

namespace {

struct Variant {
    const char* name;
    const char* puzzle;
};

const Variant kVariants[] = {
    {"classic", "sudoku001/sudoku00101"},   {"mini", "sudoku111/sudoku11101"},
    {"mega", "sudoku221/sudoku22101"},      {"irregular", "sudoku331/sudoku33101"},
    {"diagonal", "sudoku441/sudoku44101"},  {"multi", "sudoku551/sudoku55101"},
    {"sum", "sudoku661/sudoku66101"},       {"oddeven", "sudoku771/sudoku77101"},
    {"picture", "sudoku881/sudoku88101"},   {"chain", "sudoku991/sudoku99101"},
};

struct Case {
    Variant variant;
    Device device;
};

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Variant& v : kVariants) {
        cases.push_back({v, guitest::kPhone});
        cases.push_back({v, guitest::kTablet});
    }
    return cases;
}

class BoardRenderTest : public BoardViewFixture, public ::testing::WithParamInterface<Case> {
protected:
    // A cell that the probe can use: given, or empty with no given digit nearby.
    int32_t firstCell(bool given) const {
        for (int32_t c = 0; c < model_->getCellsCount(); ++c) {
            const int32_t v = model_->getCellCurrent(c);
            if (given ? v < 0 : v == 0) return c;
        }
        return -1;
    }
    // Enough pixels of a digit stroke for a cell of this size.
    int strokePixels() const {
        const float cs = float(board_->getCellSizePub()) * board_->scale();
        return std::max(4, int(cs * cs * 0.02f));
    }
};

TEST_P(BoardRenderTest, DigitsMarksHighlightAndRingsSitWhereTheCellsAre) {
    const Case& c = GetParam();
    ASSERT_TRUE(open(c.variant.puzzle, c.device));
    // Conflict rings are a setting.
    engine::UserDefaults::shared().setBool("Settings-ShowErrors", true);
    engine::NotificationCenter::shared().post(NOTIFY_ACTION_PREFERENCES_CHANGED);
    const int32_t given = firstCell(true);
    const int32_t empty = firstCell(false);
    ASSERT_GE(given, 0);
    ASSERT_GE(empty, 0);

    // A given digit in the given colour, and none in the entry colour.
    auto picture = frame();
    EXPECT_GT(countNear(*picture, cellInterior(given), colors::kGrid), strokePixels()) << "given " << given;
    EXPECT_EQ(countNear(*picture, cellInterior(given), colors::kUserDigit, 6), 0);

    // Two pencil marks at their own slots, nothing in a free slot.
    const int32_t marked = empty;
    const int32_t d1 = 1, d2 = board_->getValuesPerCell();
    model_->addPencilMark(d1, marked, true);
    model_->addPencilMark(d2, marked, true);
    picture = frame();
    const engine::Size slot = board_->markSlotSize();
    for (int32_t d = 1; d <= board_->getValuesPerCell(); ++d) {
        // The slot within the cell: grid lines are dark too.
        const Rect box = rectIntersection(Rect(board_->markSlotOrigin(marked, d), slot * board_->markSlotScale(marked)),
                                          cellInterior(marked, 0.04f));
        if (d == d1 || d == d2) {
            EXPECT_GT(countDarker(*picture, box, 150), 0) << "mark " << d << " is not at its slot";
        } else {
            EXPECT_EQ(countDarker(*picture, box, 70), 0) << "slot " << d << " shows something";
        }
    }

    // An entry in the entry colour: the solution digit of the marked cell.
    const int32_t solution = std::abs(model_->getCellSolution(marked));
    model_->setCellCurrent(marked, solution, true, nullptr);
    picture = frame();
    EXPECT_GT(countNear(*picture, cellInterior(marked), colors::kUserDigit), strokePixels());
    EXPECT_EQ(countDarker(*picture, cellInterior(marked), 60), 0) << "marks of a filled cell show";

    // The highlight of the tapped digit covers every cell holding it.
    const int32_t digit = std::abs(model_->getCellCurrent(given));
    tapBoard(cellCenter(given));
    EXPECT_EQ(board_->getHighlightedValue(), digit);
    picture = frame();
    const float cs = float(board_->getCellSizePub());
    const auto holding = model_->cellsWithCurrentValue(digit);
    for (int32_t cell : *holding) {
        // Below the digit, in a cell the cursor's frame does not cover.
        if (cell == given) continue;
        const Vec2 corner = board_->getCellAnchorByIdx(cell) + Vec2(0.1f * cs, 0.1f * cs);
        EXPECT_TRUE(guitest::near(colorAt(*picture, corner), colors::kHighlight, 6))
            << "cell " << cell << " shows " << guitest::describe(colorAt(*picture, corner));
    }

    // A digit that repeats a given of its block gets a ring.
    int32_t clash = -1;
    for (const auto& block : *model_->blocksForCell(given)) {
        for (int32_t other : *block) {
            if (model_->getCellCurrent(other) == 0) clash = other;
        }
    }
    ASSERT_GE(clash, 0);
    model_->setCellCurrent(clash, digit, true, nullptr);
    picture = frame();
    ASSERT_TRUE(model_->hasConflictsForCell(clash));
    const float radius = 0.85f * cs / 2;
    const Vec2 centre = cellCenter(clash);
    int ringHits = 0;
    for (Vec2 dir : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
        const float r = 0.05f * cs;
        ringHits += countReddish(*picture, Rect(centre + dir * radius - Vec2(r, r), {2 * r, 2 * r})) > 0;
    }
    EXPECT_GE(ringHits, 3) << "the conflict ring is missing";
}

TEST_P(BoardRenderTest, CursorMarksTheSelectedCell) {
    const Case& c = GetParam();
    ASSERT_TRUE(open(c.variant.puzzle, c.device));
    VxGenGuiCursor* cursor = board_->getCursor();
    ASSERT_NE(cursor, nullptr);
    ASSERT_TRUE(cursor->isVisible());
    const int32_t cell = board_->getCellIndexAt(cursor->position());
    ASSERT_GE(cell, 0);
    const float cs = float(board_->getCellSizePub());
    const Rect around(board_->getCellAnchorByIdx(cell) - Vec2(0.1f * cs, 0.1f * cs), {1.2f * cs, 1.2f * cs});
    auto with = frame();
    cursor->setVisible(false);
    auto without = frame();
    int changed = 0;
    const Vec2 a = toWindow(around.origin);
    const Vec2 b = toWindow(around.origin + Vec2(around.size.width, around.size.height));
    for (int y = int(a.y) + 1; y < int(b.y); ++y) {
        for (int x = int(a.x) + 1; x < int(b.x); ++x) {
            changed += !guitest::near(guitest::pixelAt(*with, x, y),
                                      Color3B{guitest::pixelAt(*without, x, y).r, guitest::pixelAt(*without, x, y).g,
                                              guitest::pixelAt(*without, x, y).b},
                                      4);
        }
    }
    EXPECT_GT(changed, int(cs * board_->scale()));
}

// The pad's images, faces and pencil grids come from one texture: the whole pad is one
// draw call at rest, with a locked digit and (phones) in pencil mode.
TEST_P(BoardRenderTest, TheNumberPadTakesOneDrawCall) {
    const Case& c = GetParam();
    ASSERT_TRUE(open(c.variant.puzzle, c.device));
    VxGenGuiBoardMenu* menu = board_->getPadMenu();
    ASSERT_NE(menu, nullptr);
    engine::Director& director = engine::Director::shared();
    auto padCalls = [&] {
        frame();
        const uint32_t with = director.lastFrameDrawCalls();
        menu->setVisible(false);
        frame();
        const uint32_t without = director.lastFrameDrawCalls();
        menu->setVisible(true);
        return with - without;
    };
    EXPECT_EQ(padCalls(), 1u);

    const Vec2 button = director.convertToUI(padItemCenter(1));
    touch("began", button);
    for (int i = 0; i < 14; ++i) step(0.05f);
    touch("ended", button);
    step(0);
    ASSERT_EQ(board_->getLockedMenuItemTag(), 1);
    if (menu->childByTag(kVxSudMenuPencilToggleTag)) tapPad(kVxSudMenuPencilToggleTag);
    EXPECT_EQ(padCalls(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Variants, BoardRenderTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.variant.name) + "_" + info.param.device.name;
                         });

class VariantDrawingTest : public BoardViewFixture {};

TEST_F(VariantDrawingTest, DiagonalsAreDotted) {
    ASSERT_TRUE(open("sudoku441/sudoku44101", guitest::kPhone));
    engine::Node* dots = board_->childByTag(VxSudTagDiagonals);
    ASSERT_NE(dots, nullptr);
    EXPECT_TRUE(dots->isVisible());
    // A dot of the main diagonal in an empty cell: its centre has the dots' colour.
    const float cs = float(board_->getCellSizePub());
    int checked = 0;
    auto picture = frame();
    for (int32_t i = 0; i < 9 && checked < 3; ++i) {
        const int32_t cell = model_->getCellIndex(i, i);
        const bool underCursor = board_->getCellIndexAt(board_->getCursor()->position()) == cell;
        if (model_->getCellCurrent(cell) != 0 || underCursor) continue;
        const Vec2 a = board_->getCellAnchorByIdx(cell);
        // Five dots at the centres of five equal parts of the cell's diagonal.
        const Vec2 first = a + Vec2(cs * 0.9f, cs * 0.1f);
        EXPECT_TRUE(guitest::near(colorAt(*picture, first), colors::kDiagonalDots, 10))
            << "cell " << cell << ": " << guitest::describe(colorAt(*picture, first));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(VariantDrawingTest, ClassicBoardHasNoDiagonalDots) {
    ASSERT_TRUE(open("sudoku001/sudoku00101", guitest::kPhone));
    engine::Node* dots = board_->childByTag(VxSudTagDiagonals);
    ASSERT_NE(dots, nullptr);
    EXPECT_FALSE(dots->isVisible());
}

TEST_F(VariantDrawingTest, CagesShowDottedOutlinesAndTheirTotals) {
    ASSERT_TRUE(open("sudoku661/sudoku66101", guitest::kPhone));
    ASSERT_FALSE(board_->cageLabelCells().empty());
    auto picture = frame();
    const float cs = float(board_->getCellSizePub());
    for (const auto& [cell, total] : board_->cageLabelCells()) {
        ASSERT_GT(total, 0);
        // The total in the cell's top-left corner, in the grid colour.
        const Vec2 a = board_->getCellAnchorByIdx(cell);
        const Rect label(a.x + 0.02f * cs, a.y + 0.66f * cs, 0.34f * cs, 0.32f * cs);
        if (model_->getCellCurrent(cell) != 0) continue;
        EXPECT_GT(countNear(*picture, label, colors::kGrid, 40), 2) << "no total in cell " << cell;
        // The dotted outline runs inside the cell, not on its edges.
        const Rect lowerBand(a.x + 0.3f * cs, a.y + 0.0f * cs, 0.4f * cs, 0.16f * cs);
        const Rect leftBand(a.x, a.y + 0.2f * cs, 0.16f * cs, 0.4f * cs);
        const bool outlined = countNear(*picture, lowerBand, colors::kCage, 20) > 0 ||
                              countNear(*picture, leftBand, colors::kCage, 20) > 0;
        EXPECT_TRUE(outlined) << "no cage outline in cell " << cell;
    }
}

TEST_F(VariantDrawingTest, MarksOfACageTotalCellMakeRoomForIt) {
    ASSERT_TRUE(open("sudoku661/sudoku66101", guitest::kPhone));
    ASSERT_FALSE(board_->cageLabelCells().empty());
    const int32_t cell = board_->cageLabelCells().begin()->first;
    const float cs = float(board_->getCellSizePub());
    const Vec2 a = board_->getCellAnchorByIdx(cell);
    const Vec2 slot = board_->markSlotOrigin(cell, 1);
    const engine::Size size = board_->markSlotSize() * board_->markSlotScale(cell);
    // The first mark's slot lies below the total and right of its left edge.
    EXPECT_LT(board_->markSlotScale(cell), 1.0f);
    EXPECT_LE(slot.y + size.height, a.y + cs - 0.25f * cs);
    EXPECT_GE(slot.x, a.x);
    // Every mark slot of a caged cell stays inside the cage's dotted line (which runs 0.09
    // of a cell inside the cage), and off the total's box.
    for (int32_t other = 0; other < model_->getCellsCount(); ++other) {
        const Vec2 corner = board_->getCellAnchorByIdx(other);
        const engine::Size box = board_->markSlotSize() * board_->markSlotScale(other);
        const Rect total = board_->cageLabelBox(other);
        ASSERT_TRUE(board_->isCaged(other)) << "the bundled cages cover the board";
        for (int32_t d = 1; d <= board_->getValuesPerCell(); ++d) {
            const Vec2 p = board_->markSlotOrigin(other, d);
            EXPECT_GE(p.x, corner.x + 0.13f * cs) << "cell " << other << " mark " << d;
            EXPECT_GE(p.y, corner.y + 0.13f * cs) << "cell " << other << " mark " << d;
            EXPECT_LE(p.x + box.width, corner.x + 0.87f * cs) << "cell " << other << " mark " << d;
            EXPECT_LE(p.y + box.height, corner.y + 0.87f * cs) << "cell " << other << " mark " << d;
            if (total.size.width > 0) {
                const engine::Size common = rectIntersection(total, Rect(p, box)).size;
                EXPECT_LT(common.width * common.height, 0.01f) << "cell " << other << " mark " << d;
            }
        }
    }
}

// Even cells are shaded squares, odd cells shaded discs.
TEST_F(VariantDrawingTest, OddCellsAreDiscsAndEvenCellsSquares) {
    ASSERT_TRUE(open("sudoku771/sudoku77101", guitest::kPhone));
    auto special = model_->getSpecialCells();
    ASSERT_FALSE(special->empty());
    board_->getCursor()->setVisible(false);
    auto picture = frame();
    const float cs = float(board_->getCellSizePub());
    int odd = 0, even = 0;
    for (int32_t cell : *special) {
        // Inside the even cells' squares, which leave a rim of the cell free.
        const Vec2 corner = board_->getCellAnchorByIdx(cell) + Vec2(0.18f * cs, 0.18f * cs);
        const int disc = countNear(*picture, cellInterior(cell), colors::kOddCell, 6);
        if (model_->isSpecialOddCell(cell)) {
            ++odd;
            EXPECT_FALSE(guitest::near(colorAt(*picture, corner), colors::kSpecialCell, 12)) << "cell " << cell;
            EXPECT_GT(disc, int(cs * cs * 0.2f)) << "odd cell " << cell << " shows no disc";
        } else {
            ++even;
            EXPECT_TRUE(guitest::near(colorAt(*picture, corner), colors::kSpecialCell, 6))
                << "cell " << cell << ": " << guitest::describe(colorAt(*picture, corner));
            EXPECT_EQ(disc, 0) << "even cell " << cell;
        }
    }
    EXPECT_GT(odd, 0);
    EXPECT_GT(even, 0);
}

TEST_F(VariantDrawingTest, RestingFrameOfAClassicBoardStaysWithinTwelveDrawCallsForTheBoard) {
    ASSERT_TRUE(open("sudoku001/sudoku00101", guitest::kPhone));
    // Marks in every empty cell: they must not add draw calls.
    for (int32_t c = 0; c < model_->getCellsCount(); ++c) {
        if (model_->getCellCurrent(c) == 0) {
            for (int32_t d = 1; d <= 9; d += 2) model_->addPencilMark(d, c, true);
        }
    }
    VxGenGuiBoardMenu* menu = board_->getPadMenu();
    ASSERT_NE(menu, nullptr);
    menu->setVisible(false);
    frame();
    const uint32_t boardOnly = engine::Director::shared().lastFrameDrawCalls();
    EXPECT_LE(boardOnly, 12u);
}

}  // namespace
