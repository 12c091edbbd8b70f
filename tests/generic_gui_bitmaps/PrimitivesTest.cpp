/*
 * Draws the GUI primitives into a 64 x 64 GL frame, reads single pixels back and counts how often
 * the renderer was called. The fixture prepares the frame and a pixel projection before each test.
 * The long test repeats one cycle per primitive: clear, draw inside drawCalls, then probe pixels
 * that must be covered and pixels that must stay black. The clear between cycles matters, since
 * leftovers of one shape would spoil the black probes of the next. The other two tests cover empty
 * input and the textures made by the helper class.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BitmapTestSupport.h"
#include "engine/jni/JniBridge.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "generic/gui/VxGenGuiPrimitives.h"
#include "generic/gui/VxGenGuiUtils.h"

using engine::Color4B;
using engine::Color4F;
using engine::Renderer;
using engine::Vec2;

namespace {

// A 64 x 64 frame cleared to black, projection in pixels; skips without GL.
class GuiPrimitives : public ::testing::Test {
protected:
    void SetUp() override {
        view = engine::GLView::shared();
        // GTEST_SKIP returns from SetUp and gtest then leaves out the test body, so the tests can
        // use view without checking it again.
        if (!view) GTEST_SKIP() << "no EGL display or GL ES 2.0 context available";
        view->setFrameSize(64, 64);
        // The design size equals the frame size, so one drawing unit is one pixel and the
        // coordinates passed to a primitive can be probed directly.
        view->setDesignResolutionSize(64, 64, engine::ResolutionPolicy::ShowAll);
        clear();
    }
    void clear() {
        // The frame is bound before anything is cleared. Projection, matrix and blending are set
        // again each time, so no block depends on the state an earlier one left.
        view->bindFrame();
        Renderer& r = Renderer::shared();
        r.setProjection(engine::Mat4::orthographic(0, 64, 0, 64));
        r.loadIdentity();
        r.setBlendFunc(engine::BlendFunc::premultiplied());
        r.clear({0, 0, 0, 1});
    }
    // The draw calls one drawing makes.
    static uint64_t drawCalls(const std::function<void()>& drawing) {
        // The renderer keeps a running total, so only the difference belongs to this drawing.
        const uint64_t before = Renderer::shared().totalDrawCalls();
        drawing();
        return Renderer::shared().totalDrawCalls() - before;
    }
    // A frame pixel with y from the bottom.
    Color4B pixel(int x, int y) {
        auto frame = view->readFrame();
        // Image rows count from the top while drawing counts from the bottom: y = 10 in a frame 64
        // high reads row 53.
        return bitmaptest::at(*frame, x, frame->height() - 1 - y);
    }

    engine::GLView* view = nullptr;
};

const Color4F kRed{1, 0, 0, 1};

TEST_F(GuiPrimitives, EachIsOneDrawCallWhereverItDraws) {
    // Dots of size 8 reach 4 to each side, here x 6 to 14 and 26 to 34, so x = 20 falls in the gap
    // between the first two.
    const Vec2 dots[] = {{10, 10}, {30, 10}, {50, 10}};
    EXPECT_EQ(drawCalls([&] { drawOctoPoints(dots, 3, 8, kRed); }), 1u);
    EXPECT_TRUE(bitmaptest::near(pixel(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(bitmaptest::near(pixel(50, 12), {255, 0, 0, 255}));
    EXPECT_TRUE(bitmaptest::near(pixel(20, 10), {0, 0, 0, 255}));
    // The octagon's corners are cut: (x + 3.5, y + 3.5) stays empty for size 8.
    EXPECT_TRUE(bitmaptest::near(pixel(13, 13), {0, 0, 0, 255}));

    clear();
    const Vec2 diamonds[] = {{20, 40}, {44, 40}};
    EXPECT_EQ(drawCalls([&] { drawDiamondPoints(diamonds, 2, 10, {0, 1, 0, 1}); }), 1u);
    EXPECT_TRUE(bitmaptest::near(pixel(20, 40), {0, 255, 0, 255}));
    // A diamond of size 10 ends where the distances in x and y add up to 5. This pixel's centre is
    // at 0.5 + 3.5 = 4, inside; the next probe is at 4.5 + 4.5 = 9, outside although within the
    // surrounding square.
    EXPECT_TRUE(bitmaptest::near(pixel(44, 43), {0, 255, 0, 255}));
    EXPECT_TRUE(bitmaptest::near(pixel(48, 44), {0, 0, 0, 255}));

    clear();
    // Four dots share 64 units, so each gets 16 and sits in the middle of its share: 8, 24, 40,
    // 56. With size 6 the first ends at 11 and the second starts at 21, which leaves 16 black.
    EXPECT_EQ(drawCalls([&] { drawDottedLine({0, 32}, {64, 32}, 4, 6, kRed); }), 1u);
    for (int x : {8, 24, 40, 56}) EXPECT_TRUE(bitmaptest::near(pixel(x, 32), {255, 0, 0, 255})) << x;
    EXPECT_TRUE(bitmaptest::near(pixel(16, 32), {0, 0, 0, 255}));

    clear();
    // A single dot has no spacing to divide by and lands on the middle of the line, (20, 30).
    EXPECT_EQ(drawCalls([&] { drawDottedLine({0, 0}, {40, 60}, 1, 6, kRed); }), 1u);
    EXPECT_TRUE(bitmaptest::near(pixel(20, 30), {255, 0, 0, 255}));

    clear();
    EXPECT_EQ(drawCalls([&] { drawDottedCircle({32, 32}, 20, 0, 4, 6, kRed); }), 1u);
    for (auto [x, y] : {std::pair{52, 32}, {32, 52}, {12, 32}, {32, 12}}) {
        EXPECT_TRUE(bitmaptest::near(pixel(x, y), {255, 0, 0, 255})) << x << "," << y;
    }
    EXPECT_TRUE(bitmaptest::near(pixel(32, 32), {0, 0, 0, 255}));

    clear();
    EXPECT_EQ(drawCalls([&] { drawSolidCircle({32, 32}, 20, 24, {0, 0, 1, 1}); }), 1u);
    EXPECT_TRUE(bitmaptest::near(pixel(32, 32), {0, 0, 255, 255}));
    EXPECT_TRUE(bitmaptest::near(pixel(32, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(bitmaptest::near(pixel(4, 4), {0, 0, 0, 255}));

    clear();
    // The strip of a traced square outline: a band along its four sides.
    VxGenGuiUtils::Points path = VxGenGuiUtils::getPolygonOutlineFromBlock({{16, 16}}, 32);
    // Repeating the first point closes the outline; without it the strip would not run back to its
    // start and one side would be missing.
    path.push_back(path.front());
    const VxGenGuiUtils::Points strip = VxGenGuiUtils::getPolygonStripFromPath(path, 4);
    EXPECT_EQ(drawCalls([&] { drawStripPoly(strip.data(), strip.size(), kRed); }), 1u);
    for (auto [x, y] : {std::pair{32, 48}, {48, 32}, {32, 16}, {16, 32}, {16, 16}, {48, 48}}) {
        EXPECT_TRUE(bitmaptest::near(pixel(x, y), {255, 0, 0, 255})) << x << "," << y;
    }
    EXPECT_TRUE(bitmaptest::near(pixel(32, 32), {0, 0, 0, 255}));
    // Six units above the side at y = 48, further out than a band of width 4 can reach.
    EXPECT_TRUE(bitmaptest::near(pixel(32, 54), {0, 0, 0, 255}));

    clear();
    // White differs from the cyan passed to drawLines, so the last check of this test would notice
    // a colour that was not put back.
    engine::draw::setColor(Color4F{1, 1, 1, 1});
    engine::draw::setLineWidth(1);
    // Points are taken in pairs, giving two separate lines. The .5 puts each on pixel centres, so
    // y = 8.5 fills row 8, and (40, 10) stays black because the upright line starts at 20.
    const Vec2 segments[] = {{0, 8.5f}, {64, 8.5f}, {40.5f, 20}, {40.5f, 64}};
    EXPECT_EQ(drawCalls([&] { drawLines(segments, 4, {0, 1, 1, 1}); }), 1u);
    EXPECT_TRUE(bitmaptest::near(pixel(20, 8), {0, 255, 255, 255}));
    EXPECT_TRUE(bitmaptest::near(pixel(40, 40), {0, 255, 255, 255}));
    EXPECT_TRUE(bitmaptest::near(pixel(40, 10), {0, 0, 0, 255}));
    // The engine's drawing colour is left as it was.
    EXPECT_EQ(engine::draw::color(), (Color4F{1, 1, 1, 1}));
}

TEST_F(GuiPrimitives, NothingToDrawMakesNoDrawCall) {
    const Vec2 dot{10, 10};
    EXPECT_EQ(drawCalls([&] { drawOctoPoints(&dot, 0, 8, kRed); }), 0u);
    // A count of 0 with a valid pointer and a null pointer with a count of 3 are tried apart, so
    // each alone has to stop the drawing.
    EXPECT_EQ(drawCalls([&] { drawOctoPoints(nullptr, 3, 8, kRed); }), 0u);
    EXPECT_EQ(drawCalls([&] { drawDiamondPoints(&dot, 0, 8, kRed); }), 0u);
    EXPECT_EQ(drawCalls([&] { drawDottedLine({0, 0}, {10, 10}, 0, 4, kRed); }), 0u);
    EXPECT_EQ(drawCalls([&] { drawDottedCircle({0, 0}, 10, 0, 0, 4, kRed); }), 0u);
    EXPECT_EQ(drawCalls([&] { drawSolidCircle({0, 0}, 10, 0, kRed); }), 0u);
    EXPECT_EQ(drawCalls([&] { drawStripPoly(&dot, 0, kRed); }), 0u);
    EXPECT_EQ(drawCalls([&] { drawLines(&dot, 0, kRed); }), 0u);
}

TEST_F(GuiPrimitives, HelperTexturesKeepTheirImageForRebuilding) {
    engine::jni::setJavaVM(nullptr);
    // Fractional sizes are cut, not rounded: 48.7 x 20.2 becomes 48 x 20 pixels.
    auto texture = VxGenGuiUtils::textureRoundedRect(48.7f, 20.2f, 6, 6, {1, 1, 1, 1}, {0, 0, 0, 0}, 0);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelsWide(), 48);
    EXPECT_EQ(texture->pixelsHigh(), 20);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    ASSERT_NE(texture->sourceImage(), nullptr);
    EXPECT_EQ(texture->sourceImage()->width(), 48);
    EXPECT_TRUE(texture->reload());
    auto text = VxGenGuiUtils::textureTextCenteredInRect("A", "fonts/Arial Narrow Bold.ttf", 20, 22, {1, 1, 1, 1},
                                                         {0, 0, 0, 0}, 16);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->pixelsWide(), 20);
    // A zero in the first argument gives null instead of a texture, so callers have to check the
    // result.
    EXPECT_EQ(VxGenGuiUtils::textureLineInRectAlt({0, 10}, {0, 0}, {1, 1}, 1, kRed), nullptr);
}

}  // namespace
