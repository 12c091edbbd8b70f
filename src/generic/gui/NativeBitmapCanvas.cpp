/*
 * Turns each drawing call into one request record and hands it to a bitmap service, then holds the
 * single bitmap that comes back. The getBitmapFromJava methods only fill in the record; request
 * empties the canvas and lets the chosen service draw. On the Java side the pixels arrive through
 * the native entry at the end, which passes them to initBitmapDC on the shared canvas. There they
 * are checked, reordered and stored until takePixels moves them out or the next request drops
 * them.
 */
#include "generic/gui/NativeBitmapCanvas.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/jni/JniBridge.h"
#include "generic/app/VxAppUtils.h"
#include "generic/gui/VxGenGuiJniBitmapService.h"
#ifdef __EMSCRIPTEN__
#include "generic/gui/VxGenGuiWebBitmapService.h"
#else
#include "generic/gui/VxGenGuiCairoBitmapService.h"
#endif

using engine::Color4F;
using engine::Vec2;
using Kind = VxGenGuiBitmapRequest::Kind;

namespace {

// Fills the fields both text kinds share; the stroke colour travels in color2. Alignment keeps the
// record's default unless the caller sets it afterwards.
VxGenGuiBitmapRequest textRequest(Kind kind, const std::string& text, const std::string& font, int fontSize,
                                  int width, int height, const Color4F& textColor, const Color4F& strokeColor) {
    VxGenGuiBitmapRequest r;
    r.kind = kind;
    r.text = text;
    r.font = font;
    r.fontSize = fontSize;
    r.width = width;
    r.height = height;
    r.color = textColor;
    r.color2 = strokeColor;
    return r;
}

}  // namespace

// Without a JavaVM the page draws in the browser build, cairo elsewhere.
#ifdef __EMSCRIPTEN__
NativeBitmapCanvas::NativeBitmapCanvas()
    : jni_(std::make_unique<VxGenGuiJniBitmapService>()), cairo_(std::make_unique<VxGenGuiWebBitmapService>()) {}
#else
NativeBitmapCanvas::NativeBitmapCanvas()
    : jni_(std::make_unique<VxGenGuiJniBitmapService>()), cairo_(std::make_unique<VxGenGuiCairoBitmapService>()) {}
#endif

// Defined here because unique_ptr needs the complete service types to delete them, and this unit
// includes their headers.
NativeBitmapCanvas::~NativeBitmapCanvas() = default;

// Created on first use and kept for the process. The native entry delivers into this instance, so
// pixels sent from Java reach no other canvas.
NativeBitmapCanvas& NativeBitmapCanvas::shared() {
    static NativeBitmapCanvas canvas;
    return canvas;
}

// An installed service wins, then Java when a JavaVM is known, then the build's own fallback. The
// choice is made anew on every request, so a JavaVM registered after construction is still picked
// up.
VxGenGuiBitmapService& NativeBitmapCanvas::service() {
    if (installed_) return *installed_;
    if (engine::jni::javaVM()) return *jni_;
    // In the browser build cairo_ holds the web service, despite its name.
    return *cairo_;
}

// Takes ownership and destroys the service installed before; passing null brings back the
// automatic choice in service().
void NativeBitmapCanvas::setService(std::unique_ptr<VxGenGuiBitmapService> service) { installed_ = std::move(service); }

bool NativeBitmapCanvas::request(const VxGenGuiBitmapRequest& request) {
    // Emptying first means a draw that delivers nothing leaves an empty canvas, not the pixels of
    // the previous request.
    clear();
    return service().draw(request);
}

bool NativeBitmapCanvas::getBitmapFromJavaTextInRect(const std::string& text, const std::string& font, int fontSize,
                                                     int alignment, int width, int height, const Color4F& textColor,
                                                     const Color4F& strokeColor) {
    VxGenGuiBitmapRequest r = textRequest(Kind::TextInRect, text, font, fontSize, width, height, textColor, strokeColor);
    r.alignment = alignment;
    return request(r);
}

bool NativeBitmapCanvas::getBitmapFromJavaCharCenteredInRectFillStroke(const std::string& text,
                                                                       const std::string& font, int width, int height,
                                                                       const Color4F& textColor,
                                                                       const Color4F& strokeColor, int fontSize) {
    return request(
        textRequest(Kind::CharCenteredInRect, text, font, fontSize, width, height, textColor, strokeColor));
}

namespace {

// Common record for all shapes. color2 is the stroke colour or, for a gradient, the second colour;
// kinds with a single measure put it in radiusX and pass 0 for radiusY.
VxGenGuiBitmapRequest shape(Kind kind, float radiusX, float radiusY, int width, int height, const Color4F& color,
                            const Color4F& color2, float strokeWidth) {
    VxGenGuiBitmapRequest r;
    r.kind = kind;
    r.radiusX = radiusX;
    r.radiusY = radiusY;
    r.width = width;
    r.height = height;
    r.color = color;
    r.color2 = color2;
    r.strokeWidth = strokeWidth;
    return r;
}

// Builds on shape with zero radii and a fully transparent second colour; the line width travels as
// strokeWidth, and the end points are added afterwards.
VxGenGuiBitmapRequest line(Kind kind, int width, int height, Vec2 from, Vec2 to, float lineWidth,
                           const Color4F& color) {
    VxGenGuiBitmapRequest r = shape(kind, 0, 0, width, height, color, {0, 0, 0, 0}, lineWidth);
    r.from = from;
    r.to = to;
    return r;
}

}  // namespace

bool NativeBitmapCanvas::getBitmapFromJavaRoundedRect(float radiusX, float radiusY, int width, int height,
                                                      const Color4F& fillColor, const Color4F& strokeColor,
                                                      float strokeWidth) {
    return request(shape(Kind::RoundedRect, radiusX, radiusY, width, height, fillColor, strokeColor, strokeWidth));
}

bool NativeBitmapCanvas::getBitmapFromJavaRoundedRectAlt(float radiusX, float radiusY, int width, int height,
                                                         const Color4F& fillColor, const Color4F& strokeColor,
                                                         float strokeWidth) {
    return request(shape(Kind::RoundedRectAlt, radiusX, radiusY, width, height, fillColor, strokeColor, strokeWidth));
}

bool NativeBitmapCanvas::getBitmapFromJavaCircle(float radius, int width, int height, const Color4F& fillColor,
                                                 const Color4F& strokeColor, float strokeWidth) {
    return request(shape(Kind::Circle, radius, 0, width, height, fillColor, strokeColor, strokeWidth));
}

bool NativeBitmapCanvas::getBitmapFromJavaCircleGradient(float radius, int width, int height,
                                                         const Color4F& firstColor, const Color4F& secondColor,
                                                         float strokeWidth) {
    return request(shape(Kind::CircleGradient, radius, 0, width, height, firstColor, secondColor, strokeWidth));
}

bool NativeBitmapCanvas::getBitmapFromJavaX(float size, int width, int height, const Color4F& color,
                                            float strokeWidth) {
    // The size of the X goes into the radiusX field, as the record has no field of its own for it
    // here.
    return request(shape(Kind::X, size, 0, width, height, color, {0, 0, 0, 0}, strokeWidth));
}

bool NativeBitmapCanvas::getBitmapFromJavaStar(int width, int height, const Color4F& color) {
    return request(shape(Kind::Star, 0, 0, width, height, color, {0, 0, 0, 0}, 0));
}

bool NativeBitmapCanvas::getBitmapFromJavaLine(int width, int height, Vec2 from, Vec2 to, float lineWidth,
                                               const Color4F& color) {
    return request(line(Kind::Line, width, height, from, to, lineWidth, color));
}

bool NativeBitmapCanvas::getBitmapFromJavaLineAlt(int width, int height, Vec2 from, Vec2 to, float lineWidth,
                                                  const Color4F& color) {
    return request(line(Kind::LineAlt, width, height, from, to, lineWidth, color));
}

bool NativeBitmapCanvas::getBitmapFromJavaDrawable(const std::string& name, bool flag) {
    VxGenGuiBitmapRequest r;
    r.kind = Kind::Drawable;
    // The drawable's name travels in the text field; width and height keep the record's defaults,
    // since the caller gives no size.
    r.text = name;
    r.flag = flag;
    return request(r);
}

bool NativeBitmapCanvas::initBitmapDC(int width, int height, const uint8_t* bytes, size_t length) {
    // Runs before the checks, so a refused bitmap also leaves the canvas empty with hasPixels_
    // false.
    clear();
    // The byte count must be exactly width x height x 4: a shorter array would be read
    // past its end, a longer one means the size is not what the host drew.
    const uint64_t count = width > 0 && height > 0 ? uint64_t(width) * uint64_t(height) : 0;
    // A 2 x 3 bitmap needs exactly 24 bytes. The division by 4 comes before the multiplication so
    // that count * 4 cannot overflow where size_t has 32 bits; a size that is zero or negative
    // gives count 0 and is refused.
    if (count == 0 || !bytes || count > std::numeric_limits<size_t>::max() / 4 || length != count * 4) {
        ENGINE_LOGE(VxAppUtils::logTag().c_str(), "nativeInitBitmapDC: %d x %d bitmap with %zu bytes refused", width,
                    height, length);
        return false;
    }
    pixels_.resize(count);
    for (uint32_t& word : pixels_) {
        // The four bytes as a little-endian word (red lowest), rotated left by 8: in the
        // memory of this little-endian machine the bytes then run alpha, red, green, blue.
        uint32_t w = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
        bytes += 4;
        // Bytes 11 22 33 44 (hexadecimal; red, green, blue, alpha) give w = 0x44332211 and the
        // word 0x33221144, which lies in memory as 44 11 22 33.
        word = (w << 8) | (w >> 24);
    }
    // Size and flag are set only once all pixels are stored, so they describe a complete bitmap.
    width_ = width;
    height_ = height;
    hasPixels_ = true;
    return true;
}

// Hands the pixels over without copying and leaves the canvas empty. Width and height are reset
// too, so a caller that needs them must read them first.
std::vector<uint32_t> NativeBitmapCanvas::takePixels() {
    std::vector<uint32_t> out = std::move(pixels_);
    clear();
    return out;
}

void NativeBitmapCanvas::clear() {
    pixels_.clear();
    // clear() alone keeps the vector's capacity; this asks for the memory of a large bitmap to be
    // given back.
    pixels_.shrink_to_fit();
    width_ = 0;
    height_ = 0;
    hasPixels_ = false;
}

extern "C" JNIEXPORT void JNICALL Java_com_zorvel_generic_GenNativeBitmap_nativeInitBitmapDC(JNIEnv* env, jclass,
                                                                                            jint width, jint height,
                                                                                            jbyteArray pixels) {
    NativeBitmapCanvas& canvas = NativeBitmapCanvas::shared();
    if (!env || !pixels) {
        // The null pointer makes initBitmapDC refuse the bitmap, which logs the size and empties
        // the canvas, so no earlier pixels pass for this result.
        canvas.initBitmapDC(width, height, nullptr, 0);
        return;
    }
    const jsize length = env->GetArrayLength(pixels);
    jbyte* bytes = env->GetByteArrayElements(pixels, nullptr);
    if (!bytes) {
        // A failed GetByteArrayElements may leave a Java exception pending, which would otherwise
        // surface in Java when this call returns.
        engine::jni::clearException(env, VxAppUtils::logTag().c_str());
        canvas.initBitmapDC(width, height, nullptr, 0);
        return;
    }
    canvas.initBitmapDC(width, height, reinterpret_cast<const uint8_t*>(bytes), size_t(length));
    // Must follow initBitmapDC, which copies out of bytes. JNI_ABORT frees the buffer without
    // writing it back, as the bytes were only read; it is reached whether the bitmap was accepted
    // or refused.
    env->ReleaseByteArrayElements(pixels, bytes, JNI_ABORT);
}
