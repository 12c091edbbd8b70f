/*
 * Checks the calculations behind the GUI's shapes, colours and scaling, mostly through tables of
 * inputs with exact expected results. Cells become outlines, and outlines or other paths become
 * strips with a left and a right point for each path point; here y grows upwards. Colours, points
 * and rectangles go through functions that need no setup. The zoom factor is different: it depends
 * on the host and the window and is remembered until it is reset, so its test sets up and undoes
 * that shared state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Director.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxFakeHost.h"
#include "generic/gui/VxGenGuiPrimitives.h"
#include "generic/gui/VxGenGuiUtils.h"

using engine::Color3B;
using engine::Color4F;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using Points = VxGenGuiUtils::Points;

namespace {

// Lower-left corners of cells given as (column, row) on a grid of 10.
Points cells(std::initializer_list<std::pair<int, int>> positions) {
    Points corners;
    // Cell (2, 1) becomes the corner (20, 10).
    for (auto [c, r] : positions) corners.emplace_back(float(c * 10), float(r * 10));
    return corners;
}

// The outlines are compared exactly, so their order, their starting points and the direction of
// travel are part of what is expected.
struct OutlineCase {
    const char* name;
    Points corners;
    std::vector<Points> outlines;
};

TEST(GuiOutline, TracesEveryBoundaryClockwiseFromTheTopLeft) {
    // An edge shared by two cells is no boundary: in the bar of two the edge at x = 10 vanishes,
    // and (10, 10) and (10, 0) are dropped because they lie on straight sides. A cell given twice
    // has all its edges twice, so nothing is left. A hole gives an outline of its own, listed
    // after the outer one in the ring case.
    const std::vector<OutlineCase> cases = {
        {"single cell", cells({{0, 0}}), {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}}},
        {"bar of two keeps corners only", cells({{0, 0}, {1, 0}}), {{{0, 10}, {20, 10}, {20, 0}, {0, 0}}}},
        {"column of three", cells({{2, 0}, {2, 1}, {2, 2}}), {{{20, 30}, {30, 30}, {30, 0}, {20, 0}}}},
        {"L of three cells", cells({{0, 0}, {1, 0}, {0, 1}}),
         {{{0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}, {0, 0}}}},
        {"L opening the other way", cells({{0, 1}, {1, 1}, {1, 0}}),
         {{{0, 20}, {20, 20}, {20, 0}, {10, 0}, {10, 10}, {0, 10}}}},
        {"cells touching at a corner", cells({{0, 0}, {1, 1}}),
         {{{10, 20}, {20, 20}, {20, 10}, {10, 10}}, {{0, 10}, {10, 10}, {10, 0}, {0, 0}}}},
        {"ring around a hole", cells({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}),
         {{{0, 30}, {30, 30}, {30, 0}, {0, 0}}, {{10, 20}, {20, 20}, {20, 10}, {10, 10}}}},
        {"order of the corners does not matter", cells({{0, 1}, {0, 0}, {1, 0}}),
         {{{0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}, {0, 0}}}},
        {"a cell given twice cancels out", cells({{0, 0}, {0, 0}}), {}},
        {"no cells", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VxGenGuiUtils::getPolygonsOutlineFromGroup(c.corners, 10), c.outlines) << c.name;
        // The single-outline function returns the first outline of the group, or an empty one when
        // the group has none.
        const Points first = c.outlines.empty() ? Points{} : c.outlines.front();
        EXPECT_EQ(VxGenGuiUtils::getPolygonOutlineFromBlock(c.corners, 10), first) << c.name;
    }
}

TEST(GuiOutline, UsesCoordinatesAndSizeAsIntegers) {
    // 0.7 and 10.9 are read as 0 and 10.
    EXPECT_EQ(VxGenGuiUtils::getPolygonsOutlineFromGroup({{0.7f, 0.2f}}, 10.9f),
              (std::vector<Points>{{{0, 10}, {10, 10}, {10, 0}, {0, 0}}}));
}

TEST(GuiOutline, CornersOffTheGridOrNoSizeEndWithoutHanging) {
    // Two cells half a cell apart leave edges that do not join into closed outlines.
    const auto broken = VxGenGuiUtils::getPolygonsOutlineFromGroup({{0, 0}, {5, 5}}, 10);
    // The exact result is left open for such input. Four is the fewest corners an outline with
    // only horizontal and vertical sides can have.
    for (const auto& outline : broken) EXPECT_GE(outline.size(), 4u);
    EXPECT_TRUE(VxGenGuiUtils::getPolygonsOutlineFromGroup(cells({{0, 0}}), 0).empty());
    EXPECT_TRUE(VxGenGuiUtils::getPolygonsOutlineFromGroup(cells({{0, 0}}), -10).empty());
}

struct StripCase {
    const char* name;
    Points path;
    float width;
    Points strip;
};

TEST(GuiStrip, TwoPointsPerPathPointLeftThenRight) {
    // Half the width goes to each side and also past both ends. For the first segment, width 2
    // puts the start (0, 0) at (-1, 1) on the left and (-1, -1) on the right. Going down, left is
    // the larger x, so width 4 turns (0, 10) into (2, 12) and (-2, 12). A single point becomes a
    // square, ordered as if the travel went down.
    const std::vector<StripCase> cases = {
        {"segment", {{0, 0}, {10, 0}}, 2, {{-1, 1}, {-1, -1}, {11, 1}, {11, -1}}},
        {"segment going down", {{0, 10}, {0, 0}}, 4, {{2, 12}, {-2, 12}, {2, -2}, {-2, -2}}},
        {"single point", {{5, 5}}, 2, {{6, 6}, {4, 6}, {6, 4}, {4, 4}}},
        // Right, then up: the left side of the travel is the inner corner (9, 1).
        {"left turn", {{0, 0}, {10, 0}, {10, 10}}, 2, {{-1, 1}, {-1, -1}, {9, 1}, {11, -1}, {9, 11}, {11, 11}}},
        {"right turn", {{0, 10}, {10, 10}, {10, 0}}, 2, {{-1, 11}, {-1, 9}, {11, 11}, {9, 9}, {11, -1}, {9, -1}}},
        {"straight through keeps the width", {{0, 0}, {5, 0}, {10, 0}}, 2,
         {{-1, 1}, {-1, -1}, {5, 1}, {5, -1}, {11, 1}, {11, -1}}},
        {"no path", {}, 2, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(VxGenGuiUtils::getPolygonStripFromPath(c.path, c.width), c.strip) << c.name;
}

TEST(GuiStrip, ClosedOutlineBandsBothSidesOfEveryEdge) {
    Points path = VxGenGuiUtils::getPolygonOutlineFromBlock(cells({{0, 0}}), 10);
    // The outline does not repeat its first point, so it is added here to include the closing
    // edge.
    path.push_back(path.front());
    // The closing point is treated as two ends, not as a corner: leaving (0, 10) to the right
    // gives (-1, 11) and (-1, 9), and arriving there from below gives (-1, 11) and (1, 11). The
    // points between are true corners, such as (11, 11) outside and (9, 9) inside.
    const Points strip = VxGenGuiUtils::getPolygonStripFromPath(path, 2);
    // Clockwise travel: the left of the travel is outside the cell.
    const Points expected = {{-1, 11}, {-1, 9}, {11, 11}, {9, 9}, {11, -1}, {9, 1},
                             {-1, -1}, {1, 1}, {-1, 11}, {1, 11}};
    EXPECT_EQ(strip, expected);
}

TEST(GuiPoints, DottedLineAndBounds) {
    // The line is split into equal parts with a dot in the middle of each: 10 / 5 gives parts of
    // 2, so the dots are at 1, 3, 5, 7 and 9. A single dot lies halfway, and a count of 0 gives
    // none.
    EXPECT_EQ(VxGenGuiUtils::getDottedLinePoints({0, 0}, {10, 0}, 5), (Points{{1, 0}, {3, 0}, {5, 0}, {7, 0}, {9, 0}}));
    EXPECT_EQ(VxGenGuiUtils::getDottedLinePoints({0, 0}, {4, 8}, 1), (Points{{2, 4}}));
    EXPECT_TRUE(VxGenGuiUtils::getDottedLinePoints({0, 0}, {4, 8}, 0).empty());

    const Rect r{10, 20, 30, 40};  // x 10..40, y 20..60
    struct Case {
        Vec2 point;
        Vec2 bound;
        bool inside;
    };
    // The borders belong to the rectangle, so (10, 20) and (40, 60) are inside. Each axis is
    // limited on its own, which moves (0, 100) to the corner (10, 60).
    const Case cases[] = {
        {{15, 25}, {15, 25}, true}, {{10, 20}, {10, 20}, true}, {{40, 60}, {40, 60}, true},
        {{5, 30}, {10, 30}, false}, {{45, 30}, {40, 30}, false}, {{20, 10}, {20, 20}, false},
        {{20, 70}, {20, 60}, false}, {{0, 100}, {10, 60}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VxGenGuiUtils::boundPoint(c.point, r), c.bound) << c.point.x << "," << c.point.y;
        EXPECT_EQ(VxGenGuiUtils::isPointInRect(c.point, r), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(GuiColors, OpacityBlendsTowardsWhite) {
    struct Case {
        Color3B color;
        float opacity;
        Color3B expected;
    };
    // Each channel is 255 - (255 - c) * opacity / 255 with the fraction dropped. For 50 at opacity
    // 110 that is 255 - 88.43 = 166.57, so 166.
    const Case cases[] = {
        {{0, 0, 0}, 51, {204, 204, 204}},
        {{10, 100, 200}, 255, {10, 100, 200}},
        {{10, 100, 200}, 0, {255, 255, 255}},
        {{10, 100, 200}, 400, {10, 100, 200}},  // opacity limited to 255
        {{10, 100, 200}, -5, {255, 255, 255}},
        {{100, 50, 255}, 110, {188, 166, 255}},
        {{0, 0, 255}, 145, {110, 110, 255}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VxGenGuiUtils::getColorWithOpacity(c.color, c.opacity), c.expected) << c.opacity;
    }
    // The same blend on a scale of 0 to 1: 1 - (1 - 0.2) * 0.5 = 0.6. The result is opaque
    // whatever alpha the colour came with.
    const Color4F f = VxGenGuiUtils::getColorWithOpacity(Color4F{0.2f, 0.4f, 1, 0.5f}, 0.5f);
    EXPECT_FLOAT_EQ(f.r, 0.6f);
    EXPECT_FLOAT_EQ(f.g, 0.7f);
    EXPECT_FLOAT_EQ(f.b, 1);
    EXPECT_FLOAT_EQ(f.a, 1);
}

TEST(GuiColors, InterpolationFloorsEachChannel) {
    EXPECT_EQ(VxGenGuiUtils::getInterpolatedColor({0, 0, 0}, {200, 100, 40}, 0.75f), (Color3B{150, 75, 30}));
    EXPECT_EQ(VxGenGuiUtils::getInterpolatedColor({10, 20, 30}, {200, 100, 40}, 0), (Color3B{10, 20, 30}));
    EXPECT_EQ(VxGenGuiUtils::getInterpolatedColor({10, 20, 30}, {200, 100, 40}, 1), (Color3B{200, 100, 40}));
    // Halfway from 0 to 3 is 1.5, which becomes 1.
    EXPECT_EQ(VxGenGuiUtils::getInterpolatedColor({0, 0, 0}, {3, 3, 3}, 0.5f), (Color3B{1, 1, 1}));
}

TEST(GuiZoomFactor, BaseWidthByDeviceAndOrientation) {
    struct Case {
        Size size;
        bool tablet;
        float factor;
    };
    // Phones divide the width by 320 in both orientations, so 480 gives 1.5. Tablets divide by
    // 1024 when wider than tall and by 768 otherwise.
    const Case cases[] = {
        {{320, 480}, false, 1},    {{640, 960}, false, 2},      {{480, 320}, false, 1.5f},
        {{1024, 768}, true, 1},    {{2048, 1536}, true, 2},     {{768, 1024}, true, 1},
        {{1536, 2048}, true, 2},   {{800, 1280}, true, 800.0f / 768},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VxGenGuiUtils::zoomFactorForSize(c.size, c.tablet), c.factor) << c.size.width;
    }
}

TEST(GuiZoomFactor, ComputedOnceFromTheWindow) {
    VxFakeHost host;
    host.answerAll("Sudoku");
    host.answer("isDeviceTablet", true);
    VxAppUtils::setHost(&host);
    auto& director = engine::Director::shared();
    director.reset();
    director.setWinSize({1536, 2048});
    // Drops a factor remembered from earlier code, so that the next call computes it from this
    // window: 1536 / 768 = 2.
    VxGenGuiUtils::resetZoomFactor();
    EXPECT_FLOAT_EQ(VxGenGuiUtils::getZoomFactor(), 2);
    director.setWinSize({2048, 1536});  // a later rotation does not change it
    EXPECT_FLOAT_EQ(VxGenGuiUtils::getZoomFactor(), 2);
    VxGenGuiUtils::resetZoomFactor();
    EXPECT_FLOAT_EQ(VxGenGuiUtils::getZoomFactor(), 2);
    host.answer("isDeviceTablet", false);
    director.setWinSize({480, 800});
    // The device and window are changed first, then the factor is reset; as a phone it is now 480
    // / 320 = 1.5.
    VxGenGuiUtils::resetZoomFactor();
    EXPECT_FLOAT_EQ(VxGenGuiUtils::getZoomFactor(), 1.5f);
    VxGenGuiUtils::resetZoomFactor();
    // The host is a local object, so the pointer to it has to be withdrawn before the test
    // returns.
    VxAppUtils::setHost(nullptr);
    director.reset();
}

TEST(GuiRects, StandardizeInsetIntersect) {
    // A width of -4 from x = 10 spans 6 to 10, which is x = 6 with width 4; the height works the
    // same way.
    EXPECT_EQ(rectStandardize({10, 20, -4, -6}), (Rect{6, 14, 4, 6}));
    EXPECT_EQ(rectStandardize({1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
    // The inset applies to both sides, so the width shrinks by 4 and the height by 6. A negative
    // inset enlarges the rectangle.
    EXPECT_EQ(rectInset({0, 0, 10, 20}, 2, 3), (Rect{2, 3, 6, 14}));
    EXPECT_EQ(rectInset({0, 0, 10, 20}, -2, 0), (Rect{-2, 0, 14, 20}));
    EXPECT_EQ(rectIntersection({0, 0, 10, 10}, {20, 20, 5, 5}), Rect{});
    // These overlap in x but not in y, which still yields the empty rectangle.
    EXPECT_EQ(rectIntersection({0, 0, 10, 10}, {0, 20, 10, 5}), Rect{});
    EXPECT_EQ(rectIntersection({3, 4, 10, 10}, {3, 4, 10, 10}), (Rect{3, 4, 10, 10}));
    EXPECT_EQ(rectIntersection({0, 0, 10, 10}, {5, -5, 10, 10}), (Rect{5, 0, 5, 5}));
    EXPECT_EQ(rectIntersection({5, -5, 10, 10}, {0, 0, 10, 10}), (Rect{5, 0, 5, 5}));
}

}  // namespace
