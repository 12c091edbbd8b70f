#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// Keeps filled shapes (discs, rectangles, polygons with an optional border) as
// triangles and draws them all in one draw call.
class DrawNode : public Node {
public:
    static RefPtr<DrawNode> create();

    // A disc of radius at centre.
    void drawDot(Vec2 centre, float radius, const Color4F& color);
    // The rectangle between two corners, filled.
    void drawRect(Vec2 origin, Vec2 destination, const Color4F& fill);
    // A convex polygon filled with fill and, when borderWidth > 0, outlined by a band of
    // that width centred on its edges.
    void drawPolygon(const Vec2* vertices, size_t count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    // A segment as a band of the given width.
    void drawSegment(Vec2 from, Vec2 to, float width, const Color4F& color);
    void clear() { vertices_.clear(); }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    void draw() override;

private:
    void triangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& premultiplied);

    std::vector<ColorVertex> vertices_;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace engine
