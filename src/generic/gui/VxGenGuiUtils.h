#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextRenderer.h"

// Helpers of the board views: textures drawn by the host (each made from a
// VxGenGuiImage, kept for rebuilding after the drawing surface is lost, null when the
// image cannot be made), the display zoom factor, colour and point helpers, and the
// outline geometry of groups of cells.
class VxGenGuiUtils {
public:
    using Points = std::vector<engine::Vec2>;

    static engine::RefPtr<engine::Texture2D> textureTextInRect(const std::string& text, const std::string& font,
                                                               float fontSize, engine::TextAlignment alignment,
                                                               float width, float height,
                                                               const engine::Color4F& textColor,
                                                               const engine::Color4F& strokeColor);
    static engine::RefPtr<engine::Texture2D> textureTextCenteredInRect(const std::string& text,
                                                                       const std::string& font, float width,
                                                                       float height,
                                                                       const engine::Color4F& textColor,
                                                                       const engine::Color4F& strokeColor,
                                                                       float fontSize);
    static engine::RefPtr<engine::Texture2D> textureRoundedRect(float width, float height, float radiusX,
                                                                float radiusY, const engine::Color4F& fillColor,
                                                                const engine::Color4F& strokeColor,
                                                                float strokeWidth);
    static engine::RefPtr<engine::Texture2D> textureRoundedRectAlt(float width, float height, float radiusX,
                                                                   float radiusY, const engine::Color4F& fillColor,
                                                                   const engine::Color4F& strokeColor,
                                                                   float strokeWidth);
    static engine::RefPtr<engine::Texture2D> textureCircleInRect(float width, float height, float radius,
                                                                 const engine::Color4F& fillColor,
                                                                 const engine::Color4F& strokeColor,
                                                                 float strokeWidth);
    // A segment in a size texture; from and to in its coordinates, origin top-left.
    static engine::RefPtr<engine::Texture2D> textureLineInRect(engine::Size size, engine::Vec2 from, engine::Vec2 to,
                                                               float lineWidth, const engine::Color4F& color);
    static engine::RefPtr<engine::Texture2D> textureLineInRectAlt(engine::Size size, engine::Vec2 from,
                                                                  engine::Vec2 to, float lineWidth,
                                                                  const engine::Color4F& color);
    static engine::RefPtr<engine::Texture2D> textureFromDrawable(const std::string& name, bool flag);
    // A sprite of the texture (the whole texture, or the rectangle of it); without a
    // texture (a picture the host could not draw) an empty sprite that draws nothing, so
    // callers never hold a null node.
    static engine::RefPtr<engine::Sprite> spriteWithTexture(engine::Texture2D* texture);
    static engine::RefPtr<engine::Sprite> spriteWithTexture(engine::Texture2D* texture, engine::Rect rect);

    // The display zoom factor, computed on the first call from the window size and kept
    // for the process.
    static float getZoomFactor();
    // Window width / 320 on phones; on tablets / 1024 when wider than tall, else / 768.
    static float zoomFactorForSize(engine::Size size, bool tablet);
    // Forgets the kept zoom factor (tests).
    static void resetZoomFactor();

    // The point limited to the rectangle's [minX, maxX] and [minY, maxY].
    static engine::Vec2 boundPoint(engine::Vec2 point, const engine::Rect& rect);
    // True when the point lies in the rectangle, edges included.
    static bool isPointInRect(engine::Vec2 point, const engine::Rect& rect);

    // The colour blended towards white; opacity 0..255 (0 white, 255 the colour).
    static engine::Color3B getColorWithOpacity(engine::Color3B color, float opacity);
    // The same with opacity 0..1; the result is opaque.
    static engine::Color4F getColorWithOpacity(const engine::Color4F& color, float opacity);
    // Per channel floor((1 - t) a + t b).
    static engine::Color3B getInterpolatedColor(engine::Color3B a, engine::Color3B b, float t);

    // n points at the centres of n equal pieces of the segment.
    static Points getDottedLinePoints(engine::Vec2 from, engine::Vec2 to, int n);

    // The closed outlines of a union of cells given by their lower-left corners (all
    // used as integers): each starts at the highest boundary line left, at its leftmost
    // edge, and runs clockwise (y up), corners only. A hole is an outline of its own.
    static std::vector<Points> getPolygonsOutlineFromGroup(const Points& corners, float cellSize);
    // The first of those outlines; empty when there is none.
    static Points getPolygonOutlineFromBlock(const Points& corners, float cellSize);
    // A triangle strip width wide centred on an axis-aligned path whose interior points
    // are turns (a closed outline is passed with its first point repeated at the end):
    // two points per path point, left of the travel then right; the band reaches width / 2
    // past both ends. A straight-through point keeps the band's width.
    static Points getPolygonStripFromPath(const Points& path, float width);

private:
    VxGenGuiUtils() = delete;
};
