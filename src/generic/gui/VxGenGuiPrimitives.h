#pragma once

#include <cstddef>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

// Immediate drawing on top of the engine's primitives for the boards' own drawing pass.
// Each call is one draw call in the current model-view space and blending; a call with
// nothing to draw (no points, a count or segments of 0) draws nothing.

// One filled octagon of the given size per point.
void drawOctoPoints(const engine::Vec2* points, size_t count, float size, const engine::Color4F& color);
// One filled diamond of the given size per point.
void drawDiamondPoints(const engine::Vec2* points, size_t count, float size, const engine::Color4F& color);
// dotCount octagonal dots at the centres of dotCount equal pieces of the segment.
void drawDottedLine(engine::Vec2 from, engine::Vec2 to, int dotCount, float dotSize, const engine::Color4F& color);
// dotCount octagonal dots around the circle from startAngle (radians), positions
// multiplied by the content scale factor.
void drawDottedCircle(engine::Vec2 centre, float radius, float startAngle, int dotCount, float dotSize,
                      const engine::Color4F& color);
// A filled circle of segments pieces, positions multiplied by the content scale factor.
void drawSolidCircle(engine::Vec2 centre, float radius, int segments, const engine::Color4F& color);
// The points filled as a triangle strip.
void drawStripPoly(const engine::Vec2* points, size_t count, const engine::Color4F& color);
// Independent segments, one per pair of points, in the current line width.
void drawLines(const engine::Vec2* points, size_t count, const engine::Color4F& color);

// The same rectangle with a non-negative size (from its minimum x and y to its maximum).
engine::Rect rectStandardize(const engine::Rect& rect);
// The rectangle moved in by dx on the left and right and dy at the bottom and top
// (negative values widen it).
engine::Rect rectInset(const engine::Rect& rect, float dx, float dy);
// The common part of a and b, or the zero rectangle when they do not intersect.
engine::Rect rectIntersection(const engine::Rect& a, const engine::Rect& b);
