/*
 * Builds vertex arrays for dots, diamonds and circles and hands them to the engine's draw
 * functions, next to a few rectangle calculations. The dot and diamond functions cut their shapes
 * into separate triangles with appendFan and collect them in one local vector, so the number of
 * shapes does not change the number of draw calls. The two circle functions multiply positions by
 * the director's content scale factor; the others take coordinates as they are. The rectangle
 * functions are pure and share nothing with the drawing.
 */
#include "generic/gui/VxGenGuiPrimitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/app/Director.h"
#include "engine/render/DrawPrimitives.h"

using engine::Color4F;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Appends the fan around the first of the polygon's vertices as separate triangles, so
// that many polygons go in one draw call.
void appendFan(std::vector<Vec2>& triangles, const Vec2* polygon, size_t count) {
    // A polygon of n vertices gives n - 2 triangles: 6 for an octagon, 2 for a diamond. Writing
    // the test as i + 1 < count avoids the unsigned wrap that count - 1 would have at 0.
    for (size_t i = 1; i + 1 < count; ++i) {
        triangles.push_back(polygon[0]);
        triangles.push_back(polygon[i]);
        triangles.push_back(polygon[i + 1]);
    }
}

// Appends the octagon of the given size around p, as triangles.
void appendOctagon(std::vector<Vec2>& triangles, Vec2 p, float size) {
    const float r = size * 0.5f;
    const float d = size * 0.375f;
    const float x = p.x;
    const float y = p.y;
    // The left and lower coordinates round up and the right and upper ones down, so rounding pulls
    // the shape inwards. At (10, 10) with size 5, r is 2.5 and d 1.875: x runs from ceil(7.5) = 8
    // to floor(12.5) = 12, and the slanted corners lie at 9 and 11.
    const Vec2 octagon[8] = {
        {std::ceil(x - r), y},
        {std::ceil(x - d), std::ceil(y - d)},
        {x, std::ceil(y - r)},
        {std::floor(x + d), std::ceil(y - d)},
        {std::floor(x + r), y},
        {std::floor(x + d), std::floor(y + d)},
        {x, std::floor(y + r)},
        {std::ceil(x - d), std::floor(y + d)},
    };
    appendFan(triangles, octagon, 8);
}

// Six triangles of three vertices.
constexpr size_t kOctagonVertices = 18;

}  // namespace

void drawOctoPoints(const Vec2* points, size_t count, float size, const Color4F& color) {
    if (!points || count == 0) return;
    std::vector<Vec2> triangles;
    triangles.reserve(count * kOctagonVertices);
    for (size_t i = 0; i < count; ++i) appendOctagon(triangles, points[i], size);
    engine::draw::solidTriangles(triangles.data(), triangles.size(), color);
}

void drawDiamondPoints(const Vec2* points, size_t count, float size, const Color4F& color) {
    if (!points || count == 0) return;
    const float h = size / 2;
    std::vector<Vec2> triangles;
    // Two triangles of three vertices per diamond.
    triangles.reserve(count * 6);
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = points[i];
        const Vec2 diamond[4] = {{p.x - h, p.y}, {p.x, p.y - h}, {p.x + h, p.y}, {p.x, p.y + h}};
        appendFan(triangles, diamond, 4);
    }
    engine::draw::solidTriangles(triangles.data(), triangles.size(), color);
}

// The dotted helpers build their octagons straight into one vertex array.
void drawDottedLine(Vec2 from, Vec2 to, int dotCount, float dotSize, const Color4F& color) {
    // The test also protects the division by dotCount and the conversion to size_t below, where a
    // negative count would become huge.
    if (dotCount <= 0) return;
    const Vec2 step = (to - from) / float(dotCount);
    std::vector<Vec2> triangles;
    triangles.reserve(size_t(dotCount) * kOctagonVertices);
    // Half a step puts the dots at the middle of their pieces: from x = 0 to 12 with 3 dots the
    // step is 4 and the dots lie at 2, 6 and 10.
    for (int i = 0; i < dotCount; ++i) appendOctagon(triangles, from + step / 2 + step * float(i), dotSize);
    engine::draw::solidTriangles(triangles.data(), triangles.size(), color);
}

void drawDottedCircle(Vec2 centre, float radius, float startAngle, int dotCount, float dotSize,
                      const Color4F& color) {
    if (dotCount <= 0) return;
    const float scale = engine::Director::shared().contentScaleFactor();
    std::vector<Vec2> triangles;
    triangles.reserve(size_t(dotCount) * kOctagonVertices);
    for (int i = 0; i < dotCount; ++i) {
        // i stops before dotCount, so no dot lands on the first one again: 4 dots from angle 0 lie
        // at 0, 90, 180 and 270 degrees.
        const float a = startAngle + float(i) * kTwoPi / float(dotCount);
        const Vec2 dot{(centre.x + radius * std::cos(a)) * scale, (centre.y + radius * std::sin(a)) * scale};
        // dotSize goes in unscaled, unlike the position.
        appendOctagon(triangles, dot, dotSize);
    }
    engine::draw::solidTriangles(triangles.data(), triangles.size(), color);
}

void drawSolidCircle(Vec2 centre, float radius, int segments, const Color4F& color) {
    if (segments <= 0) return;
    const float scale = engine::Director::shared().contentScaleFactor();
    std::vector<Vec2> vertices;
    vertices.reserve(size_t(segments) + 1);
    // Runs to segments inclusive, which closes the circle with a vertex at the full turn: 4
    // segments give 5 vertices, matching the reserve above.
    for (int i = 0; i <= segments; ++i) {
        const float a = float(i) * kTwoPi / float(segments);
        vertices.emplace_back((centre.x + radius * std::cos(a)) * scale, (centre.y + radius * std::sin(a)) * scale);
    }
    engine::draw::solidPoly(vertices.data(), vertices.size(), color, false);
}

void drawStripPoly(const Vec2* points, size_t count, const Color4F& color) {
    engine::draw::solidPoly(points, count, color, true);
}

void drawLines(const Vec2* points, size_t count, const Color4F& color) {
    // The colour is state of the engine's drawing that outlasts this call, so it is put back for
    // whoever draws next.
    const Color4F saved = engine::draw::color();
    engine::draw::setColor(color);
    engine::draw::lines(points, count);
    engine::draw::setColor(saved);
}

// A rectangle at (10, 5) of size (-4, 3) becomes one at (6, 5) of size (4, 3).
Rect rectStandardize(const Rect& rect) {
    const float x0 = std::min(rect.minX(), rect.maxX());
    const float y0 = std::min(rect.minY(), rect.maxY());
    return {x0, y0, std::abs(rect.size.width), std::abs(rect.size.height)};
}

// Nothing is clamped: insetting a 10 x 10 rectangle by 6 gives a size of -2 x -2.
Rect rectInset(const Rect& rect, float dx, float dy) {
    return {rect.origin.x + dx, rect.origin.y + dy, rect.size.width - 2 * dx, rect.size.height - 2 * dy};
}

Rect rectIntersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX());
    const float y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX());
    const float y1 = std::min(a.maxY(), b.maxY());
    // Without this test, separate rectangles would give a negative size: x ranges 0..4 and 6..9
    // make x0 = 6 and x1 = 4.
    if (!a.intersectsRect(b)) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}
