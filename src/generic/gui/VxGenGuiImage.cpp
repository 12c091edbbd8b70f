/*
 * Turns one drawing request into an engine image. Each initialiser converts its sizes to integers,
 * runs a request on the shared NativeBitmapCanvas and passes the result to takeCanvas, which
 * reorders the bytes and loads them into the base image. The canvas is shared state, so the pixels
 * have to be taken before another request is run.
 */
#include "generic/gui/VxGenGuiImage.h"

#include <cstring>

#include "generic/gui/NativeBitmapCanvas.h"

using engine::Color4F;
using engine::Size;
using engine::Vec2;

namespace {

NativeBitmapCanvas& canvas() { return NativeBitmapCanvas::shared(); }

}  // namespace

int VxGenGuiImage::alignmentCode(engine::TextAlignment alignment) {
    switch (alignment) {
        case engine::TextAlignment::Left: return -1;
        case engine::TextAlignment::Right: return 1;
        case engine::TextAlignment::Center: break;
    }
    return 0;
}

// The request is the argument, so it has already run when this starts. Success needs both its
// result and pixels on the canvas, because a request can report true although no bitmap was
// delivered.
bool VxGenGuiImage::takeCanvas(bool ok) {
    NativeBitmapCanvas& c = canvas();
    if (!ok || !c.hasPixels()) {
        // Drops whatever the canvas holds, so that a later initialiser cannot pick up the remains
        // of this request.
        c.clear();
        return false;
    }
    // The size is read while the canvas still holds the bitmap.
    const int w = c.width();
    const int h = c.height();
    std::vector<uint32_t> words = c.takePixels();
    std::vector<uint8_t> bytes(words.size() * 4);
    // Copying the memory keeps the bytes in the order they have there, whatever the machine's byte
    // order.
    std::memcpy(bytes.data(), words.data(), bytes.size());
    // The canvas's bytes run alpha, red, green, blue; b0 b1 b2 b3 become b1 b2 b3 b0,
    // the host's red, green, blue, alpha.
    for (size_t i = 0; i < bytes.size(); i += 4) {
        // Alpha is saved first because its place is overwritten next: 80 40 20 10 becomes 40 20 10
        // 80.
        uint8_t a = bytes[i];
        bytes[i] = bytes[i + 1];
        bytes[i + 1] = bytes[i + 2];
        bytes[i + 2] = bytes[i + 3];
        bytes[i + 3] = a;
    }
    return initWithRGBA(std::move(bytes), w, h, true);
}

bool VxGenGuiImage::initWithTextInRect(const std::string& text, const std::string& font, float fontSize,
                                       engine::TextAlignment alignment, float width, float height,
                                       const Color4F& textColor, const Color4F& strokeColor) {
    // The font size is truncated as well, so 17.9 is drawn at 17.
    return takeCanvas(canvas().getBitmapFromJavaTextInRect(text, font, int(fontSize), alignmentCode(alignment),
                                                           int(width), int(height), textColor, strokeColor));
}

bool VxGenGuiImage::initWithTextCenteredInRect(const std::string& text, const std::string& font, float width,
                                               float height, const Color4F& textColor, const Color4F& strokeColor,
                                               float fontSize) {
    // The canvas takes the font size last and as an integer, while the sizes come before the
    // colours.
    return takeCanvas(canvas().getBitmapFromJavaCharCenteredInRectFillStroke(text, font, int(width), int(height),
                                                                             textColor, strokeColor, int(fontSize)));
}

bool VxGenGuiImage::initWithRoundedRect(float width, float height, float radiusX, float radiusY,
                                        const Color4F& fillColor, const Color4F& strokeColor, float strokeWidth) {
    // Only the bitmap's sides become integers; radii and stroke width keep their fractions. The
    // canvas expects the radii first.
    return takeCanvas(canvas().getBitmapFromJavaRoundedRect(radiusX, radiusY, int(width), int(height), fillColor,
                                                            strokeColor, strokeWidth));
}

bool VxGenGuiImage::initWithRoundedRectAlt(float width, float height, float radiusX, float radiusY,
                                           const Color4F& fillColor, const Color4F& strokeColor, float strokeWidth) {
    return takeCanvas(canvas().getBitmapFromJavaRoundedRectAlt(radiusX, radiusY, int(width), int(height), fillColor,
                                                               strokeColor, strokeWidth));
}

bool VxGenGuiImage::initWithCircle(float width, float height, float radius, const Color4F& fillColor,
                                   const Color4F& strokeColor, float strokeWidth) {
    // The radius is passed separately and is not derived from the bitmap's size, so the caller has
    // to leave room for the circle and its stroke.
    return takeCanvas(
        canvas().getBitmapFromJavaCircle(radius, int(width), int(height), fillColor, strokeColor, strokeWidth));
}

bool VxGenGuiImage::initWithCircleGradient(float width, float height, float radius, const Color4F& firstColor,
                                           const Color4F& secondColor, float strokeWidth) {
    return takeCanvas(canvas().getBitmapFromJavaCircleGradient(radius, int(width), int(height), firstColor,
                                                               secondColor, strokeWidth));
}

bool VxGenGuiImage::initWithX(float width, float height, float size, const Color4F& color, float strokeWidth) {
    // size is the extent of the cross, width and height that of the bitmap around it.
    return takeCanvas(canvas().getBitmapFromJavaX(size, int(width), int(height), color, strokeWidth));
}

bool VxGenGuiImage::initWithStar(float width, float height, const Color4F& color) {
    // There is no radius to give: the star's size follows from the bitmap's.
    return takeCanvas(canvas().getBitmapFromJavaStar(int(width), int(height), color));
}

bool VxGenGuiImage::initWithLine(Size size, Vec2 from, Vec2 to, float lineWidth, const Color4F& color) {
    // The end points keep their fractions; only the bitmap's size is truncated.
    return takeCanvas(
        canvas().getBitmapFromJavaLine(int(size.width), int(size.height), from, to, lineWidth, color));
}

bool VxGenGuiImage::initWithLineAlt(Size size, Vec2 from, Vec2 to, float lineWidth, const Color4F& color) {
    return takeCanvas(
        canvas().getBitmapFromJavaLineAlt(int(size.width), int(size.height), from, to, lineWidth, color));
}

bool VxGenGuiImage::initWithDrawable(const std::string& name, bool flag) {
    // No size is passed, so the image's width and height are those of the delivered bitmap.
    return takeCanvas(canvas().getBitmapFromJavaDrawable(name, flag));
}
