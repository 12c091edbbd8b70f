// The test family's board drawn offscreen: the board, its cursor and the congratulations
// screen, checked by pixel probes.
#include <gtest/gtest.h>

#include <cmath>

#include "GenGuiTestSupport.h"
#include "engine/render/Image.h"

using engine::Color3B;
using engine::Rect;
using engine::Vec2;
using guitest::GuiFixture;

namespace {

constexpr Color3B kBackground{232, 220, 202};
constexpr Color3B kPaper{255, 255, 255};
constexpr Color3B kCursor{200, 30, 30};
constexpr Color3B kText{91, 87, 87};

class BoardRenderTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        if (!useGL()) GTEST_SKIP() << "no EGL display or GL ES 2.0 context available";
    }
    engine::RefPtr<engine::Image> frame() {
        step(0);
        return drawing->readFrame();
    }
    static Color3B at(const engine::Image& image, Vec2 window) {
        const uint32_t v = image.pixelAt(int(std::floor(window.x)), image.height() - 1 - int(std::floor(window.y)));
        return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8)};
    }
    static bool near(Color3B a, Color3B b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // A layer point of the board in window coordinates.
    Vec2 window(Vec2 layer) const { return board->convertToWorldSpace(layer); }
    // Pixels of a window rectangle near the colour.
    static int count(const engine::Image& image, Rect r, Color3B colour, int tolerance = 40) {
        int n = 0;
        for (int y = int(std::ceil(r.minY())); y < int(r.maxY()); ++y) {
            for (int x = int(std::ceil(r.minX())); x < int(r.maxX()); ++x) {
                if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
                if (near(at(image, Vec2(float(x), float(y))), colour, tolerance)) ++n;
            }
        }
        return n;
    }
};

TEST_F(BoardRenderTest, TheBoardAndItsCursorAreWhereTheLayoutPutsThem) {
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(show({320, 480}));
    auto image = frame();
    ASSERT_TRUE(image);
    const Vec2 cursor = board->cursorAt();
    EXPECT_TRUE(near(at(*image, window(cursor)), kCursor)) << "cursor centre";
    EXPECT_TRUE(near(at(*image, window(board->getCellCenterByIndex(model->getCellIndex(0, 0)))), kPaper));
    EXPECT_TRUE(near(at(*image, window(board->getCellCenterByIndex(model->getCellIndex(8, 8)))), kPaper));
    // The 20-point margin around the board shows the background.
    EXPECT_TRUE(near(at(*image, {10, 300}), kBackground));
    EXPECT_TRUE(near(at(*image, {310, 300}), kBackground));
    EXPECT_TRUE(near(at(*image, {160, 470}), kBackground));
    EXPECT_TRUE(near(at(*image, {160, 170}), kBackground));
    EXPECT_TRUE(near(at(*image, {21, 459}), kPaper));

    // Zoomed in and panned, the cursor moved to the top-left cell is drawn there.
    board->zoom(2, Vec2(0, 0));
    board->pan(Vec2(20, 480 - 594 - 0.0f), nullptr);
    board->getCursor()->setPosition(board->getCellCenterByIndex(model->getCellIndex(0, 0)));
    image = frame();
    EXPECT_TRUE(near(at(*image, window(board->cursorAt())), kCursor));
    EXPECT_TRUE(near(at(*image, window(cursor)), kPaper)) << "where the cursor was";
}

TEST_F(BoardRenderTest, TheSolvedBoardSitsBelowItsPlayTime) {
    data->host.answer("getNativeLocalizedString", std::string("Solved in %d:%02d:%02d"));
    ASSERT_TRUE(openPuzzle());
    play();
    clock.advance(3725);
    for (int32_t cell = emptyCell(); cell >= 0; cell = emptyCell()) {
        model->setCellCurrent(cell, std::abs(model->getCellSolution(cell)), true, nullptr);
    }
    ASSERT_TRUE(show({320, 480}));
    auto image = frame();
    ASSERT_TRUE(image);
    const Rect frameRect = board->getBoardFrame();
    // The small board, without its cursor.
    EXPECT_TRUE(near(at(*image, {frameRect.midX(), frameRect.midY()}), kPaper));
    EXPECT_EQ(count(*image, frameRect, kCursor, 10), 0);
    // The time's grey text in the band 5 to 25 points above the board.
    const Rect band(frameRect.minX(), frameRect.maxY() + 5, frameRect.size.width, 20);
    EXPECT_GT(count(*image, band, kText), 10);
    // Beside the board the background.
    EXPECT_TRUE(near(at(*image, {3, frameRect.midY()}), kBackground));
}

}  // namespace
