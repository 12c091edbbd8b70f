#pragma once

#include <cstddef>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

// Immediate drawing in the current model-view space with the program
// "ShaderPosition_uColor": the colour goes in "u_color", the point size in
// "u_pointSize". Each call is one draw call; blending is whatever is current.
namespace engine::draw {

// Looks the program and its uniform locations up again (after the surface was lost).
void reinit();

void setColor(const Color4F& color);
void setColor(Color4B color);
Color4F color();
void setPointSize(float size);
// GL line width of lines and outlines.
void setLineWidth(float width);

void point(Vec2 p);
void points(const Vec2* points, size_t count);
void line(Vec2 from, Vec2 to);
// Independent segments: one per pair of points.
void lines(const Vec2* points, size_t count);
// The outline through the points, closed back to the first when closed is set.
void poly(const Vec2* points, size_t count, bool closed);
void rect(Vec2 origin, Vec2 destination);
// Filled: a triangle fan around the first vertex, or a triangle strip when strip is set.
void solidPoly(const Vec2* points, size_t count, const Color4F& color, bool strip = false);
// Filled independent triangles, three points each (many shapes in one draw call).
void solidTriangles(const Vec2* points, size_t count, const Color4F& color);
void solidRect(Vec2 origin, Vec2 destination, const Color4F& color);
// A circle outline of the given segments, optionally with a line from the centre.
void circle(Vec2 centre, float radius, float angle, int segments, bool lineToCentre);

}  // namespace engine::draw
