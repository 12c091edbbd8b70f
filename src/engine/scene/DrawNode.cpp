/*
 * Turns shapes into a flat list of coloured triangles and submits the whole list at once. Each
 * shape method appends to the list, so later shapes cover earlier ones, and draw leaves it intact:
 * shapes reappear every frame until clear is called. Colours are premultiplied as they are added,
 * to suit the default blend function.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/GLProgram.h"

namespace engine {

RefPtr<DrawNode> DrawNode::create() { return createNode<DrawNode>(); }

void DrawNode::triangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& k) {
    for (Vec2 p : {a, b, c}) vertices_.push_back({p.x, p.y, k.r, k.g, k.b, k.a});
}

void DrawNode::drawDot(Vec2 centre, float radius, const Color4F& color) {
    // Enough segments for a smooth edge at this radius.
    int segments = std::clamp(static_cast<int>(radius * 1.5f), 12, 96);
    Color4F k = color.premultiplied();
    const float step = 2 * std::numbers::pi_v<float> / segments;
    Vec2 previous = centre + Vec2(radius, 0);
    for (int i = 1; i <= segments; ++i) {
        Vec2 next = centre + Vec2(radius * std::cos(i * step), radius * std::sin(i * step));
        triangle(centre, previous, next, k);
        previous = next;
    }
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, const Color4F& fill) {
    Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, fill, 0, fill);
}

void DrawNode::drawPolygon(const Vec2* v, size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!v || count < 3) return;
    Color4F k = fill.premultiplied();
    // A fan around v[0]: five corners give (0,1,2), (0,2,3) and (0,3,4). This fills the outline
    // correctly only if it is convex.
    for (size_t i = 1; i + 1 < count; ++i) triangle(v[0], v[i], v[i + 1], k);
    if (borderWidth > 0) {
        // The modulo closes the outline from the last corner to the first. The border colour is
        // passed as it came, because drawSegment premultiplies it.
        for (size_t i = 0; i < count; ++i) drawSegment(v[i], v[(i + 1) % count], borderWidth, border);
    }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float width, const Color4F& color) {
    Vec2 d = to - from;
    float len = d.length();
    if (len == 0 || width <= 0) return;
    // Half the width, at right angles to the segment. From (0,0) to (10,0) with width 4, n is
    // (0,2), so the band spans y from -2 to 2. The zero-length check above keeps this from
    // dividing by zero.
    Vec2 n = Vec2(-d.y, d.x) * (width / 2 / len);
    Color4F k = color.premultiplied();
    triangle(from + n, from - n, to + n, k);
    triangle(to + n, from - n, to - n, k);
}

void DrawNode::draw() {
    if (vertices_.empty()) return;
    GLProgram* program = ShaderCache::shared().program(kShaderPositionColor);
    if (!program) return;
    Renderer& r = Renderer::shared();
    program->use();
    program->setUniformsForBuiltins();
    r.setBlendFunc(blend_);
    r.drawColored(Primitive::Triangles, vertices_.data(), vertices_.size());
}

}  // namespace engine
