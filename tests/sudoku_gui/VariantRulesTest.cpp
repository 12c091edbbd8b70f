// Every rule a puzzle file holds is readable on the board: one table of the bundled
// variants on a phone and a tablet, each row running every check that its puzzle has
// something for (chain links, odd and even cells, cage totals, entries against givens).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "SudGuiTestSupport.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/gui/VxGenGuiPrimitives.h"
#include "generic/model/VxGenModelPosition.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Vec2;
using guitest::BoardViewFixture;
namespace colors = VxSudGuiColors;

namespace {

struct Row {
    const char* name;
    const char* puzzle;
    guitest::Device device;
};

const Row kRows[] = {
    {"classic_phone", "sudoku001/sudoku00101", guitest::kPhone},
    {"mini_phone", "sudoku111/sudoku11101", guitest::kPhone},
    {"mega_phone", "sudoku221/sudoku22101", guitest::kPhone},
    {"mega_tablet", "sudoku221/sudoku22101", guitest::kTablet},
    {"irregular_phone", "sudoku331/sudoku33101", guitest::kPhone},
    {"diagonal_tablet", "sudoku441/sudoku44101", guitest::kTablet},
    {"multi_phone", "sudoku551/sudoku55101", guitest::kPhone},
    {"sum_phone", "sudoku661/sudoku66101", guitest::kPhone},
    {"sum_phone_last", "sudoku661/sudoku66110", guitest::kPhone},
    {"sum_tablet", "sudoku661/sudoku66105", guitest::kTablet},
    // Cages on the smallest and the largest boards: a 6 x 6 fixture of the model tests on a
    // phone, the bundled 16 x 16 puzzle with a cage over each pair of neighbours on a tablet.
    {"sum_mini_phone", "../tests/sudoku_model/data/sum", guitest::kPhone},
    {"sum_mega_tablet", "../tests/sudoku_gui/data/mega-cages", guitest::kTablet},
    {"oddeven_phone", "sudoku771/sudoku77101", guitest::kPhone},
    {"oddeven_tablet", "sudoku771/sudoku77106", guitest::kTablet},
    // Beside the pad the board sits off-centre: the legend must still fit in the window.
    {"oddeven_tablet_landscape", "sudoku771/sudoku77102", guitest::kTabletLandscape},
    {"picture_phone", "sudoku881/sudoku88101", guitest::kPhone},
    {"chain_phone", "sudoku991/sudoku99101", guitest::kPhone},
    {"chain_phone_last", "sudoku991/sudoku99110", guitest::kPhone},
    {"chain_tablet", "sudoku991/sudoku99105", guitest::kTablet},
};

class VariantRulesTest : public BoardViewFixture, public ::testing::WithParamInterface<Row> {
protected:
    bool nearAnyTint(Color4B c, int tolerance) const {
        for (Color3B tint : colors::kChainTints) {
            if (guitest::near(c, tint, tolerance)) return true;
        }
        return false;
    }
    // A small square of the board around a point.
    Rect around(Vec2 p, float half) const { return {p.x - half, p.y - half, 2 * half, 2 * half}; }
    void hideDigits(bool hidden) {
        if (engine::Node* digits = board_->childByTag(VxSudTagDigits)) digits->setVisible(!hidden);
    }

    // Along every link the pixels between each two cells it passes carry its chain's tint;
    // between orthogonal neighbours that no link joins there is no tint at all.
    void checkChainLinks() {
        const VxGenModelBridgesMap* bridges = model_->getBridgesMap();
        if (!bridges || bridges->getBridgesCount() == 0) return;
        ASSERT_EQ(int32_t(board_->chainLinks().size()), bridges->getBridgesCount()) << "a link is not drawn";
        hideDigits(true);
        auto picture = frame();
        const float cs = float(board_->getCellSizePub());
        for (const VxSudGuiBoard::ChainLink& link : board_->chainLinks()) {
            const auto [from, to] = board_->chainLinkEnds(link);
            const int steps = std::max(1, int(std::lround((to - from).length() / cs)));
            for (int j = 0; j < steps; ++j) {
                for (float f : {0.4f, 0.6f}) {
                    const Vec2 p = from + (to - from) * ((float(j) + f) / float(steps));
                    EXPECT_GT(countNear(*picture, around(p, 0.03f * cs), link.colour, 10), 0)
                        << "link " << link.from << "-" << link.to << " at step " << j;
                }
            }
        }
        for (int32_t cell = 0; cell < model_->getCellsCount(); ++cell) {
            int32_t row = 0, col = 0;
            ASSERT_TRUE(model_->getCellRowCol(cell, row, col));
            for (auto [dr, dc] : {std::pair{0, 1}, {1, 0}}) {
                const int32_t other = model_->getCellIndex(row + dr, col + dc);
                if (other < 0) continue;
                const auto here = bridges->getBridgesAt(row, col), there = bridges->getBridgesAt(row + dr, col + dc);
                if (std::any_of(here->begin(), here->end(), [&](int32_t k) { return there->containsValue(k); })) continue;
                const Vec2 a = cellCenter(cell), b = cellCenter(other);
                for (float f : {0.4f, 0.6f}) {
                    const Vec2 p = a + (b - a) * f;
                    EXPECT_EQ(countWhere(*picture, around(p, 0.03f * cs), [&](Color4B c) { return nearAnyTint(c, 10); }), 0)
                        << "a tint between " << cell << " and " << other << ", which no link joins";
                }
            }
        }
        hideDigits(false);
    }

    // Two drawings: even cells shaded squares in the special-cell colour, odd cells discs
    // of another colour; the fills differ.
    void checkOddEven() {
        auto special = model_->getSpecialCells();
        if (special->empty()) return;
        ASSERT_NE(colors::kOddCell, colors::kSpecialCell);
        auto picture = frame();
        const float cs = float(board_->getCellSizePub());
        // A cell's area on the screen, in window pixels (the board may be drawn scaled down).
        const float side = toWindow({cs, 0}).x - toWindow({0, 0}).x;
        const int area = int(side * side * 0.2f);
        int odd = 0, even = 0;
        for (int32_t cell : *special) {
            const Vec2 corner = board_->getCellAnchorByIdx(cell) + Vec2(0.1f * cs, 0.1f * cs);
            const int disc = countNear(*picture, cellInterior(cell), colors::kOddCell, 6);
            const int square = countNear(*picture, cellInterior(cell), colors::kSpecialCell, 6);
            if (model_->isSpecialOddCell(cell)) {
                ++odd;
                EXPECT_GT(disc, area) << "odd cell " << cell;
                EXPECT_EQ(square, 0) << "odd cell " << cell;
                EXPECT_FALSE(guitest::near(colorAt(*picture, corner), colors::kSpecialCell, 12)) << "odd cell " << cell;
            } else {
                ++even;
                EXPECT_GT(square, area) << "even cell " << cell;
                EXPECT_EQ(disc, 0) << "even cell " << cell;
            }
        }
        EXPECT_GT(odd, 0);
        EXPECT_GT(even, 0);
        // A highlighted cell still shows which it is: the highlight shows around its drawing.
        for (int32_t cell : *special) {
            const int32_t value = model_->getCellCurrent(cell);
            if (value >= 0) continue;
            board_->highlightValue(-value);
            auto lit = frame();
            const bool isOdd = model_->isSpecialOddCell(cell);
            EXPECT_GT(countNear(*lit, cellInterior(cell), isOdd ? colors::kOddCell : colors::kSpecialCell, 6), area)
                << "highlighted special cell " << cell;
            EXPECT_GT(countNear(*lit, Rect(board_->getCellAnchorByIdx(cell) + Vec2(0.03f * cs, 0.03f * cs), {0.06f * cs, 0.9f * cs}), colors::kHighlight, 6), 0)
                << "no highlight around special cell " << cell;
            board_->unhighlightValue(-value);
            break;
        }
        // The legend says which is which, clear of the board and the pad.
        engine::Node* legend = board_->parent()->childByTag(VxSudTagLegend);
        ASSERT_NE(legend, nullptr) << "no legend";
        EXPECT_TRUE(legend->isVisible());
        EXPECT_GT(legend->contentSize().height, 0);
        const Rect box = legend->boundingBox();
        EXPECT_GE(box.minX(), 0) << "the legend runs off the window's left edge";
        EXPECT_LE(box.maxX(), float(device_.width)) << "the legend runs off the window's right edge";
        const Rect frameOfBoard = board_->getBoardFramePub();
        EXPECT_EQ(rectIntersection(box, frameOfBoard).size.width * rectIntersection(box, frameOfBoard).size.height, 0)
            << "the legend covers the board";
        VxGenGuiBoardMenu* pad = board_->getPadMenu();
        ASSERT_NE(pad, nullptr);
        for (const auto& item : pad->children()) {
            const Rect b = item->boundingBox();
            const Vec2 lo = pad->convertToWorldSpace(b.origin), hi = pad->convertToWorldSpace({b.maxX(), b.maxY()});
            const Rect common = rectIntersection(box, Rect(lo, {hi.x - lo.x, hi.y - lo.y}));
            EXPECT_EQ(common.size.width * common.size.height, 0) << "the legend covers pad button " << item->tag();
        }
    }

    // In every cell carrying a cage total, with its digit filled in, no pixel of the
    // total's box changes when the digit is taken away: no digit ink falls inside it.
    void checkCageTotals() {
        if (board_->cageLabelCells().empty()) return;
        for (const auto& [cell, total] : board_->cageLabelCells()) {
            if (model_->getCellCurrent(cell) == 0) model_->setCellCurrent(cell, std::abs(model_->getCellSolution(cell)), true, nullptr);
        }
        auto with = frame();
        hideDigits(true);
        auto without = frame();
        hideDigits(false);
        for (const auto& [cell, total] : board_->cageLabelCells()) {
            const Rect box = board_->cageLabelBox(cell);
            ASSERT_GT(box.size.width, 0) << "cell " << cell;
            const Vec2 a = toWindow(box.origin);
            const Vec2 b = toWindow(box.origin + Vec2(box.size.width, box.size.height));
            int ink = 0;
            for (int y = int(std::floor(a.y)); y <= int(std::ceil(b.y)); ++y) {
                for (int x = int(std::floor(a.x)); x <= int(std::ceil(b.x)); ++x) {
                    const Color4B p = guitest::pixelAt(*with, x, y), q = guitest::pixelAt(*without, x, y);
                    ink += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
                }
            }
            EXPECT_EQ(ink, 0) << "digit ink in the total's box of cell " << cell;
            // Large enough to read: a total at least 11 pixels high on the screen.
            EXPECT_GE(std::fabs(b.y - a.y), 11.0f) << "the total of cell " << cell << " is too small";
            // The total itself is there: dark pixels in its box.
            EXPECT_GT(countDarker(*without, box, 140), 2) << "no total drawn in cell " << cell;
        }
    }

    // An entry keeps the entry colour and a given the given colour at rest and while a
    // hint is shown.
    void checkEntriesAgainstGivens() {
        int32_t given = -1, entry = -1;
        for (int32_t c = 0; c < model_->getCellsCount(); ++c) {
            const int32_t v = model_->getCellCurrent(c);
            if (v < 0 && given < 0) given = c;
            if (v == 0 && entry < 0 && !board_->cageLabelCells().count(c)) entry = c;
        }
        ASSERT_GE(given, 0);
        ASSERT_GE(entry, 0);
        model_->setCellCurrent(entry, std::abs(model_->getCellSolution(entry)), true, nullptr);
        const int pixels = std::max(4, int(std::pow(board_->getCellSizePub() * board_->scale(), 2) * 0.02f));
        auto expectColours = [&](const char* state) {
            auto picture = frame();
            EXPECT_GT(countNear(*picture, cellInterior(entry), colors::kUserDigit), pixels) << state << ": entry";
            EXPECT_EQ(countNear(*picture, cellInterior(given), colors::kUserDigit, 6), 0) << state << ": given";
            EXPECT_GT(countNear(*picture, cellInterior(given), colors::kGrid), pixels) << state << ": given";
        };
        expectColours("at rest");
        model_->getNextMoveHintCategory();
        engine::NotificationCenter::shared().post(NOTIFY_ACTION_SHOW_ASSISTANT);
        for (int i = 0; i < 12; ++i) step(0.03f);
        ASSERT_TRUE(board_->getIsAssistantHintDisplayed());
        // The hint may mark the cells it is about; any other given and entry keep theirs.
        const SudNextMoveHintData* hint = model_->getCurrentMoveHintData();
        if (hint && hint->cell != entry && hint->cell != given) expectColours("with a hint");
    }
};

TEST_P(VariantRulesTest, EveryRuleOfThePuzzleIsReadable) {
    const Row& row = GetParam();
    ASSERT_TRUE(open(row.puzzle, row.device));
    board_->getCursor()->setVisible(false);
    checkChainLinks();
    checkOddEven();
    checkCageTotals();
    checkEntriesAgainstGivens();
}

INSTANTIATE_TEST_SUITE_P(Variants, VariantRulesTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
