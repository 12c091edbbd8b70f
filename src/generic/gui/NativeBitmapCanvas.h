#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "generic/gui/VxGenGuiBitmapService.h"

// The native end of the bitmap exchange with the host: each request asks the bitmap
// service for one drawing, and the service delivers the pixels back through
// initBitmapDC before the request returns. The canvas keeps only the last bitmap, until
// an image takes it. One instance for the process; everything runs on the engine thread.
//
// Requests take the host methods' arguments in their order; colours go to the host as
// alpha, red, green, blue. Each returns false when the request could not be made.
class NativeBitmapCanvas {
public:
    static NativeBitmapCanvas& shared();

    // The service requests go to: the one installed, else the Java host while a JavaVM is
    // attached, else the cairo drawing.
    VxGenGuiBitmapService& service();
    // Installs a service (tests); null returns to the automatic choice.
    void setService(std::unique_ptr<VxGenGuiBitmapService> service);

    bool getBitmapFromJavaTextInRect(const std::string& text, const std::string& font, int fontSize, int alignment,
                                     int width, int height, const engine::Color4F& textColor,
                                     const engine::Color4F& strokeColor);
    bool getBitmapFromJavaCharCenteredInRectFillStroke(const std::string& text, const std::string& font, int width,
                                                       int height, const engine::Color4F& textColor,
                                                       const engine::Color4F& strokeColor, int fontSize);
    bool getBitmapFromJavaRoundedRect(float radiusX, float radiusY, int width, int height,
                                      const engine::Color4F& fillColor, const engine::Color4F& strokeColor,
                                      float strokeWidth);
    bool getBitmapFromJavaRoundedRectAlt(float radiusX, float radiusY, int width, int height,
                                         const engine::Color4F& fillColor, const engine::Color4F& strokeColor,
                                         float strokeWidth);
    bool getBitmapFromJavaCircle(float radius, int width, int height, const engine::Color4F& fillColor,
                                 const engine::Color4F& strokeColor, float strokeWidth);
    bool getBitmapFromJavaCircleGradient(float radius, int width, int height, const engine::Color4F& firstColor,
                                         const engine::Color4F& secondColor, float strokeWidth);
    bool getBitmapFromJavaX(float size, int width, int height, const engine::Color4F& color, float strokeWidth);
    bool getBitmapFromJavaStar(int width, int height, const engine::Color4F& color);
    bool getBitmapFromJavaLine(int width, int height, engine::Vec2 from, engine::Vec2 to, float lineWidth,
                               const engine::Color4F& color);
    bool getBitmapFromJavaLineAlt(int width, int height, engine::Vec2 from, engine::Vec2 to, float lineWidth,
                                  const engine::Color4F& color);
    bool getBitmapFromJavaDrawable(const std::string& name, bool flag);

    // Clears the canvas, then has the service draw the request.
    bool request(const VxGenGuiBitmapRequest& request);

    // Stores a delivered bitmap: length bytes, width x height pixels of red, green, blue,
    // alpha (premultiplied). Each 32-bit word, read in little-endian order, is rotated
    // left by 8 bits. A size that does not match the bytes is refused (logged) and
    // leaves the canvas empty.
    bool initBitmapDC(int width, int height, const uint8_t* bytes, size_t length);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool hasPixels() const { return hasPixels_; }
    // The stored words; empty when there are none.
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    // Hands the stored words over and leaves the canvas empty.
    std::vector<uint32_t> takePixels();
    void clear();

private:
    NativeBitmapCanvas();
    ~NativeBitmapCanvas();

    int32_t width_ = 0;
    int32_t height_ = 0;
    bool hasPixels_ = false;
    std::vector<uint32_t> pixels_;
    std::unique_ptr<VxGenGuiBitmapService> installed_;
    std::unique_ptr<VxGenGuiBitmapService> jni_;
    std::unique_ptr<VxGenGuiBitmapService> cairo_;
};

// The host's delivery of a finished bitmap (width, height, RGBA bytes).
extern "C" JNIEXPORT void JNICALL Java_com_zorvel_generic_GenNativeBitmap_nativeInitBitmapDC(JNIEnv* env, jclass cls,
                                                                                            jint width, jint height,
                                                                                            jbyteArray pixels);
