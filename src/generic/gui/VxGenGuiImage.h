#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/Image.h"
#include "engine/text/TextRenderer.h"

// An engine image made from one host bitmap: each initialiser runs one request of
// NativeBitmapCanvas and takes the canvas's pixels (8 bits per component, alpha,
// premultiplied). An initialiser fails when the request cannot be made or the host
// delivered no bitmap. Sizes in pixels are truncated to integers.
class VxGenGuiImage : public engine::Image {
public:
    static engine::RefPtr<VxGenGuiImage> create() { return engine::RefPtr<VxGenGuiImage>::adopt(new VxGenGuiImage()); }

    // Text wrapped into width; a height of 0 takes as many lines as the text has.
    bool initWithTextInRect(const std::string& text, const std::string& font, float fontSize,
                            engine::TextAlignment alignment, float width, float height,
                            const engine::Color4F& textColor, const engine::Color4F& strokeColor);
    // Text centred horizontally and vertically in width x height.
    bool initWithTextCenteredInRect(const std::string& text, const std::string& font, float width, float height,
                                    const engine::Color4F& textColor, const engine::Color4F& strokeColor,
                                    float fontSize);
    bool initWithRoundedRect(float width, float height, float radiusX, float radiusY,
                             const engine::Color4F& fillColor, const engine::Color4F& strokeColor, float strokeWidth);
    bool initWithRoundedRectAlt(float width, float height, float radiusX, float radiusY,
                                const engine::Color4F& fillColor, const engine::Color4F& strokeColor,
                                float strokeWidth);
    bool initWithCircle(float width, float height, float radius, const engine::Color4F& fillColor,
                        const engine::Color4F& strokeColor, float strokeWidth);
    bool initWithCircleGradient(float width, float height, float radius, const engine::Color4F& firstColor,
                                const engine::Color4F& secondColor, float strokeWidth);
    bool initWithX(float width, float height, float size, const engine::Color4F& color, float strokeWidth);
    bool initWithStar(float width, float height, const engine::Color4F& color);
    // A segment from from to to (bitmap coordinates, origin top-left) in a size bitmap.
    bool initWithLine(engine::Size size, engine::Vec2 from, engine::Vec2 to, float lineWidth,
                      const engine::Color4F& color);
    bool initWithLineAlt(engine::Size size, engine::Vec2 from, engine::Vec2 to, float lineWidth,
                         const engine::Color4F& color);
    // The application's drawable resource name; flag is passed to the host.
    bool initWithDrawable(const std::string& name, bool flag);

    // The host's alignment code: left -1, centre 0, right 1.
    static int alignmentCode(engine::TextAlignment alignment);

private:
    VxGenGuiImage() = default;
    // Takes the canvas's pixels when ok; false otherwise.
    bool takeCanvas(bool ok);
};
