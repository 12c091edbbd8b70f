/*
 * Makes textures and sprites for the boards, keeps the zoom factor, blends colours and computes
 * outline geometry. Each texture method passes a lambda to textureOf, which creates an image, lets
 * the lambda fill it and turns it into a texture; a null from there becomes an empty sprite in
 * spriteWithTexture. The zoom factor is the only state kept between calls. For outlines, the edges
 * of the cells are collected so that shared ones cancel, and the rest are walked into closed
 * corner lists. Such a list can become a band through getPolygonStripFromPath once its first point
 * is repeated at the end.
 */
#include "generic/gui/VxGenGuiUtils.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "engine/app/Director.h"
#include "generic/app/VxAppUtils.h"
#include "generic/gui/VxGenGuiImage.h"

using engine::Color3B;
using engine::Color4F;
using engine::RefPtr;
using engine::Size;
using engine::Texture2D;
using engine::Vec2;

namespace {

// A texture of an image that init fills in; the texture keeps the image to rebuild itself
// after the drawing surface is lost. Null when the image cannot be made.
template <class Init>
RefPtr<Texture2D> textureOf(Init init) {
    RefPtr<VxGenGuiImage> image = VxGenGuiImage::create();
    if (!image || !init(*image)) return nullptr;
    return Texture2D::createWithImage(image.get());
}

// The floor of a channel value; the small allowance keeps float rounding from taking a
// value that is exactly an integer (255 x 145/255) one below it.
uint8_t floorChannel(float v) { return uint8_t(std::clamp(std::floor(v + 0.001f), 0.0f, 255.0f)); }

// Returned by reference, so that getZoomFactor fills and resetZoomFactor empties the same value.
// Empty means not computed yet, which no float value could express as clearly.
std::optional<float>& keptZoomFactor() {
    static std::optional<float> factor;
    return factor;
}

}  // namespace

RefPtr<Texture2D> VxGenGuiUtils::textureTextInRect(const std::string& text, const std::string& font, float fontSize,
                                                   engine::TextAlignment alignment, float width, float height,
                                                   const Color4F& textColor, const Color4F& strokeColor) {
    // The lambda may capture the arguments by reference because textureOf calls it before
    // returning and does not store it.
    return textureOf([&](VxGenGuiImage& i) {
        return i.initWithTextInRect(text, font, fontSize, alignment, width, height, textColor, strokeColor);
    });
}

RefPtr<Texture2D> VxGenGuiUtils::textureTextCenteredInRect(const std::string& text, const std::string& font,
                                                           float width, float height, const Color4F& textColor,
                                                           const Color4F& strokeColor, float fontSize) {
    return textureOf([&](VxGenGuiImage& i) {
        return i.initWithTextCenteredInRect(text, font, width, height, textColor, strokeColor, fontSize);
    });
}

RefPtr<Texture2D> VxGenGuiUtils::textureRoundedRect(float width, float height, float radiusX, float radiusY,
                                                    const Color4F& fillColor, const Color4F& strokeColor,
                                                    float strokeWidth) {
    return textureOf([&](VxGenGuiImage& i) {
        return i.initWithRoundedRect(width, height, radiusX, radiusY, fillColor, strokeColor, strokeWidth);
    });
}

RefPtr<Texture2D> VxGenGuiUtils::textureRoundedRectAlt(float width, float height, float radiusX, float radiusY,
                                                       const Color4F& fillColor, const Color4F& strokeColor,
                                                       float strokeWidth) {
    return textureOf([&](VxGenGuiImage& i) {
        return i.initWithRoundedRectAlt(width, height, radiusX, radiusY, fillColor, strokeColor, strokeWidth);
    });
}

RefPtr<Texture2D> VxGenGuiUtils::textureCircleInRect(float width, float height, float radius,
                                                     const Color4F& fillColor, const Color4F& strokeColor,
                                                     float strokeWidth) {
    return textureOf([&](VxGenGuiImage& i) {
        return i.initWithCircle(width, height, radius, fillColor, strokeColor, strokeWidth);
    });
}

RefPtr<Texture2D> VxGenGuiUtils::textureLineInRect(Size size, Vec2 from, Vec2 to, float lineWidth,
                                                   const Color4F& color) {
    return textureOf([&](VxGenGuiImage& i) { return i.initWithLine(size, from, to, lineWidth, color); });
}

RefPtr<Texture2D> VxGenGuiUtils::textureLineInRectAlt(Size size, Vec2 from, Vec2 to, float lineWidth,
                                                      const Color4F& color) {
    return textureOf([&](VxGenGuiImage& i) { return i.initWithLineAlt(size, from, to, lineWidth, color); });
}

RefPtr<Texture2D> VxGenGuiUtils::textureFromDrawable(const std::string& name, bool flag) {
    return textureOf([&](VxGenGuiImage& i) { return i.initWithDrawable(name, flag); });
}

RefPtr<engine::Sprite> VxGenGuiUtils::spriteWithTexture(Texture2D* texture) {
    RefPtr<engine::Sprite> sprite = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    // Also covers a texture that is present but from which no sprite could be made.
    return sprite ? sprite : engine::Sprite::create();
}

RefPtr<engine::Sprite> VxGenGuiUtils::spriteWithTexture(Texture2D* texture, engine::Rect rect) {
    RefPtr<engine::Sprite> sprite = texture ? engine::Sprite::createWithTexture(texture, rect) : nullptr;
    return sprite ? sprite : engine::Sprite::create();
}

float VxGenGuiUtils::getZoomFactor() {
    std::optional<float>& kept = keptZoomFactor();
    // Later changes of the window size have no effect until resetZoomFactor, so the window must
    // have its final size before the first call.
    if (!kept) kept = zoomFactorForSize(engine::Director::shared().winSize(), VxAppUtils::isDeviceTablet());
    return *kept;
}

float VxGenGuiUtils::zoomFactorForSize(Size size, bool tablet) {
    float base = 320;
    // A tablet of 1024 x 768 and one of 768 x 1024 both give 1; a phone 640 wide gives 2. A square
    // tablet window counts as upright and is divided by 768.
    if (tablet) base = size.width > size.height ? 1024 : 768;
    return size.width / base;
}

void VxGenGuiUtils::resetZoomFactor() { keptZoomFactor().reset(); }

Vec2 VxGenGuiUtils::boundPoint(Vec2 point, const engine::Rect& rect) {
    // Limited from below first, so a rectangle of negative size still gives a point.
    return {std::min(std::max(point.x, rect.minX()), rect.maxX()), std::min(std::max(point.y, rect.minY()), rect.maxY())};
}

// Limiting leaves a point unchanged when it is already within the bounds, so comparing the two is
// the whole test.
bool VxGenGuiUtils::isPointInRect(Vec2 point, const engine::Rect& rect) { return boundPoint(point, rect) == point; }

Color3B VxGenGuiUtils::getColorWithOpacity(Color3B color, float opacity) {
    const float o = std::clamp(opacity / 255.0f, 0.0f, 1.0f);
    // The missing part of the opacity is filled with white. Channel 100 at opacity 127.5 gives 50
    // + 127.5 = 177.5, floored to 177.
    auto blend = [o](uint8_t c) { return floorChannel(255.0f * (c / 255.0f * o + (1 - o))); };
    return {blend(color.r), blend(color.g), blend(color.b)};
}

// Unlike the byte version, o is not clamped here, so callers keep it within 0..1. The alpha of the
// given colour is ignored. Channel 0.2 at 0.5 gives 0.6.
Color4F VxGenGuiUtils::getColorWithOpacity(const Color4F& color, float o) {
    return {color.r * o + 1 - o, color.g * o + 1 - o, color.b * o + 1 - o, 1};
}

Color3B VxGenGuiUtils::getInterpolatedColor(Color3B a, Color3B b, float t) {
    // t is not limited, but floorChannel keeps the result within 0..255. Halfway from 10 to 21 is
    // 15.5, which gives 15.
    auto mix = [t](uint8_t x, uint8_t y) { return floorChannel((1 - t) * x + t * y); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

VxGenGuiUtils::Points VxGenGuiUtils::getDottedLinePoints(Vec2 from, Vec2 to, int n) {
    Points points;
    if (n <= 0) return points;
    points.reserve(n);
    const Vec2 step = (to - from) / float(n);
    // The half step puts each point in the middle of its piece: from x = 0 to 10 with n = 5 the
    // step is 2 and the points lie at 1, 3, 5, 7 and 9, never on the ends.
    for (int i = 0; i < n; ++i) points.push_back(from + step * (i + 0.5f));
    return points;
}

namespace {

// Unit boundary edges by line: for a key, the set of edge starts along that line.
using EdgeMap = std::map<int, std::set<int>>;

// Adds the value, or removes it when present. An edge shared by two cells is toggled twice and
// vanishes, leaving the boundary. A cell listed twice cancels itself in the same way, so each must
// be listed once. Emptied keys are erased because the tracing counts keys and reads the first
// value of the last one.
void toggle(EdgeMap& map, int key, int value) {
    std::set<int>& set = map[key];
    if (!set.erase(value)) set.insert(value);
    if (set.empty()) map.erase(key);
}

// Removes value from map[key] when present.
bool take(EdgeMap& map, int key, int value) {
    // Looks up with find because indexing would create an empty set for a missing key, and that
    // key would count as a line still to trace.
    auto it = map.find(key);
    if (it == map.end() || !it->second.erase(value)) return false;
    if (it->second.empty()) map.erase(it);
    return true;
}

enum class Direction { Up, Right, Down, Left };

Direction opposite(Direction d) {
    switch (d) {
        case Direction::Up: return Direction::Down;
        case Direction::Right: return Direction::Left;
        case Direction::Down: return Direction::Up;
        case Direction::Left: break;
    }
    return Direction::Right;
}

}  // namespace

std::vector<VxGenGuiUtils::Points> VxGenGuiUtils::getPolygonsOutlineFromGroup(const Points& corners,
                                                                               float cellSize) {
    std::vector<Points> outlines;
    // Size and corners are cut to integers, so neighbours cancel their common edge only if their
    // cut corners differ by exactly s. A size below 1 gives no outline.
    const int s = int(cellSize);
    if (s <= 0) return outlines;
    EdgeMap h;  // y -> x of horizontal edges (x, y)-(x + s, y)
    EdgeMap v;  // x -> y of vertical edges (x, y)-(x, y + s)
    for (Vec2 c : corners) {
        const int x = int(c.x);
        const int y = int(c.y);
        // With s = 10, cells at (0, 0) and (10, 0) both toggle the vertical edge at x = 10, y = 0,
        // which disappears; verticals remain at x = 0 and x = 20 only.
        toggle(h, y, x);
        toggle(h, y + s, x);
        toggle(v, x, y);
        toggle(v, x + s, y);
    }
    // A closed outline needs at least two horizontal and two vertical lines, so with fewer there
    // is nothing left to trace.
    while (h.size() > 1 && v.size() > 1) {
        const int startY = h.rbegin()->first;
        const int startX = *h.rbegin()->second.begin();
        std::vector<std::pair<int, int>> outline{{startX, startY}};
        int x = startX;
        int y = startY;
        // Starting as Down rules out Up, so the first step is Right along the edge just chosen,
        // which makes the walk clockwise. It also differs from Right, so that step adds a point
        // instead of overwriting the start.
        Direction previous = Direction::Down;
        bool closed = false;
        while (!closed) {
            std::optional<Direction> step;
            // The order matters where two cells touch only at a corner and four edges meet. With s
            // = 10, cells at (0, 10) and (10, 0) become one outline passing (10, 10) twice, while
            // cells at (10, 10) and (0, 0) become two outlines.
            for (Direction d : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
                if (d == opposite(previous)) continue;
                bool found = false;
                switch (d) {
                    case Direction::Up: found = take(v, x, y); break;
                    case Direction::Right: found = take(h, y, x); break;
                    // Edges are stored by their lower or left end, so going Down or Left looks one
                    // cell size back from the current point.
                    case Direction::Down: found = take(v, x, y - s); break;
                    case Direction::Left: found = take(h, y, x - s); break;
                }
                if (found) {
                    step = d;
                    break;
                }
            }
            // Corners that are not on one grid of size s leave edges that do not join up;
            // such an outline ends where it breaks off and tracing stops.
            if (!step) return outlines;
            switch (*step) {
                case Direction::Up: y += s; break;
                case Direction::Right: x += s; break;
                case Direction::Down: y -= s; break;
                case Direction::Left: x -= s; break;
            }
            if (*step == previous) {
                // A step straight on moves the last point along instead of adding one, so only
                // corners remain.
                outline.back() = {x, y};
            } else {
                outline.emplace_back(x, y);
            }
            previous = *step;
            if (x == startX && y == startY) {
                // The walk has just added the start point again; the outline is kept without that
                // repeat.
                outline.pop_back();
                closed = true;
            }
        }
        Points points;
        points.reserve(outline.size());
        for (auto [px, py] : outline) points.emplace_back(float(px), float(py));
        outlines.push_back(std::move(points));
    }
    return outlines;
}

VxGenGuiUtils::Points VxGenGuiUtils::getPolygonOutlineFromBlock(const Points& corners, float cellSize) {
    std::vector<Points> outlines = getPolygonsOutlineFromGroup(corners, cellSize);
    if (outlines.empty()) return {};
    // Tracing starts at the highest line, so this is an outer boundary and not a hole. Separate
    // parts and holes are dropped.
    return std::move(outlines.front());
}

namespace {

Vec2 direction(Vec2 from, Vec2 to) {
    // Two equal points give a zero vector instead of a division by zero.
    Vec2 d = to - from;
    float length = d.length();
    return length > 0 ? d / length : Vec2{};
}

// A quarter turn counterclockwise with y up: travel along (1, 0) gives (0, 1).
Vec2 leftNormal(Vec2 d) { return {-d.y, d.x}; }

}  // namespace

VxGenGuiUtils::Points VxGenGuiUtils::getPolygonStripFromPath(const Points& path, float width) {
    Points strip;
    if (path.empty()) return strip;
    const float c = width / 2;
    if (path.size() == 1) {
        const Vec2 p = path.front();
        // A single point becomes a square width wide, its corners ordered so that the strip's two
        // triangles cover it.
        return {p + Vec2{c, c}, p + Vec2{-c, c}, p + Vec2{c, -c}, p + Vec2{-c, -c}};
    }
    strip.reserve(path.size() * 2);
    const size_t last = path.size() - 1;
    {
        const Vec2 d = direction(path[0], path[1]);
        const Vec2 n = leftNormal(d);
        // Moving back by half the width squares off the end. On a closed path this overlaps the
        // last piece and fills the corner where they meet. For (0, 0) to (10, 0) with width 2 the
        // strip is (-1, 1), (-1, -1), (11, 1), (11, -1).
        strip.push_back(path[0] - d * c + n * c);
        strip.push_back(path[0] - d * c - n * c);
    }
    for (size_t i = 1; i < last; ++i) {
        const Vec2 na = leftNormal(direction(path[i - 1], path[i]));
        const Vec2 nb = leftNormal(direction(path[i], path[i + 1]));
        // A turn offsets by both normals, reaching the outer and inner corners; going
        // straight on (or back), the sum would be twice one normal or nothing, so the band
        // keeps its width with the incoming normal alone.
        Vec2 offset = na + nb;
        if (na == nb || na == -nb) offset = na;
        // For the path (0, 0), (10, 0), (10, -10) with width 2 the normals are (0, 1) and (1, 0),
        // so the turn gives (11, 1) outside and (9, -1) inside.
        strip.push_back(path[i] + offset * c);
        strip.push_back(path[i] - offset * c);
    }
    {
        const Vec2 d = direction(path[last - 1], path[last]);
        const Vec2 n = leftNormal(d);
        strip.push_back(path[last] + d * c + n * c);
        strip.push_back(path[last] + d * c - n * c);
    }
    return strip;
}
