#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Pixels in memory: RGBA, 8 bits per component, top row first. Images that views
// build from host bitmaps derive from it and fill it through initWithRGBA.
class Image : public Ref {
public:
    // A PNG file (through libpng); the pixels are premultiplied on load.
    static RefPtr<Image> createWithPngFile(const std::string& path);
    static RefPtr<Image> createWithPngData(const uint8_t* data, size_t size);
    // Takes width x height x 4 bytes; premultiplied tells whether the colour channels
    // are already multiplied by alpha.
    static RefPtr<Image> createWithRGBA(std::vector<uint8_t> pixels, int width, int height, bool premultiplied);

    bool initWithPngFile(const std::string& path);
    bool initWithPngData(const uint8_t* data, size_t size);
    bool initWithRGBA(std::vector<uint8_t> pixels, int width, int height, bool premultiplied);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerComponent() const { return 8; }
    bool hasAlpha() const { return true; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    const std::vector<uint8_t>& data() const { return pixels_; }
    std::vector<uint8_t>& mutableData() { return pixels_; }
    // RGBA of one pixel (x from the left, y from the top); zeros outside.
    uint32_t pixelAt(int x, int y) const;

    // Multiplies the colour channels by alpha once.
    void premultiply();
    // Writes a PNG file (straight alpha; premultiplied pixels are converted back).
    bool savePng(const std::string& path) const;

private:
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
};

}  // namespace engine
