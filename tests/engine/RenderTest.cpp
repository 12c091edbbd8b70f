#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/Renderer.h"

using namespace engine;
using namespace enginetest;

namespace {

// Clears the 64 x 64 frame to black with a projection in pixels.
void beginFrame(GLView* view) {
    view->bindFrame();
    Renderer& r = Renderer::shared();
    r.setProjection(Mat4::orthographic(0, 64, 0, 64));
    r.loadIdentity();
    r.setBlendFunc(BlendFunc::premultiplied());
    r.clear({0, 0, 0, 1});
}

TEST(engine_Render, FanAndStripFillWhereExpected) {
    GLView* view = viewOfSize(64);
    ENGINE_REQUIRE_GL(view);
    beginFrame(view);
    uint64_t before = Renderer::shared().totalDrawCalls();
    // A fan: the left half as a square around its first vertex.
    Vec2 fan[] = {{0, 0}, {32, 0}, {32, 64}, {0, 64}};
    draw::solidPoly(fan, 4, {1, 0, 0, 1}, false);
    // A strip: the top right quarter, vertices in strip order.
    Vec2 strip[] = {{32, 32}, {64, 32}, {32, 64}, {64, 64}};
    draw::solidPoly(strip, 4, {0, 0, 1, 1}, true);
    EXPECT_EQ(Renderer::shared().totalDrawCalls() - before, 2u);
    auto frame = view->readFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(pixel(*frame, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(*frame, 10, 60), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(*frame, 50, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(*frame, 50, 10), {0, 0, 0, 255}));
    // The fan's points taken as a strip make two other triangles, which leave the
    // upper-left corner of the square empty.
    beginFrame(view);
    draw::solidPoly(fan, 4, {0, 1, 0, 1}, true);
    frame = view->readFrame();
    EXPECT_TRUE(near(pixel(*frame, 4, 50), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(*frame, 28, 50), {0, 255, 0, 255}));
}

TEST(engine_Render, SeparateTrianglesInOneDrawCall) {
    GLView* view = viewOfSize(64);
    ENGINE_REQUIRE_GL(view);
    beginFrame(view);
    // Two triangles apart from each other, and two points that make no triangle.
    Vec2 triangles[] = {{0, 0}, {20, 0}, {0, 20}, {64, 64}, {44, 64}, {64, 44}, {0, 64}, {30, 30}};
    uint64_t before = Renderer::shared().totalDrawCalls();
    draw::solidTriangles(triangles, 8, {0, 1, 0, 1});
    EXPECT_EQ(Renderer::shared().totalDrawCalls() - before, 1u);
    auto frame = view->readFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near(pixel(*frame, 4, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*frame, 60, 60), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*frame, 32, 32), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(*frame, 10, 50), {0, 0, 0, 255}));
}

TEST(engine_Render, LinesPointsAndOutlinesUseTheUniformColour) {
    GLView* view = viewOfSize(64);
    ENGINE_REQUIRE_GL(view);
    beginFrame(view);
    draw::setColor(Color4B{255, 255, 0, 255});
    draw::setLineWidth(3);
    Vec2 segments[] = {{0, 10.5f}, {64, 10.5f}, {40.5f, 20}, {40.5f, 64}};
    draw::lines(segments, 4);
    draw::setPointSize(5);
    draw::point({10.5f, 40.5f});
    draw::setColor(Color4F{0, 1, 1, 1});
    Vec2 square[] = {{50, 50}, {60, 50}, {60, 60}, {50, 60}};
    draw::poly(square, 4, true);
    draw::setLineWidth(1);
    auto frame = view->readFrame();
    EXPECT_TRUE(near(pixel(*frame, 30, 10), {255, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*frame, 30, 11), {255, 255, 0, 255}));  // three pixels wide
    EXPECT_TRUE(near(pixel(*frame, 40, 30), {255, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*frame, 11, 41), {255, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*frame, 55, 50), {0, 255, 255, 255}));
    EXPECT_TRUE(near(pixel(*frame, 55, 55), {0, 0, 0, 255}));  // an outline, not filled
    EXPECT_TRUE(near(pixel(*frame, 20, 30), {0, 0, 0, 255}));
}

}  // namespace
