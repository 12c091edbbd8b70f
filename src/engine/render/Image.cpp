/*
 * Decodes PNG bytes into premultiplied RGBA pixels, accepts ready-made pixels, and encodes them
 * back to PNG. The static creators make an object, run the matching init method and give null when
 * it fails. Loading a file reads its bytes and passes them to the data loader, which decodes with
 * stb in the browser and with libpng elsewhere, then calls initWithRGBA and premultiply.
 * initWithRGBA sets the pixels, size and alpha flag together, after checking that the buffer fits
 * the size.
 */
#include "engine/render/Image.h"

#ifdef __EMSCRIPTEN__
// The browser build decodes and encodes with the stb headers (no libpng there).
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#else
#include <png.h>
#endif

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kTag = "engine";
}  // namespace

RefPtr<Image> Image::createWithPngFile(const std::string& path) {
    auto image = makeRef<Image>();
    return image->initWithPngFile(path) ? image : nullptr;
}

RefPtr<Image> Image::createWithPngData(const uint8_t* data, size_t size) {
    auto image = makeRef<Image>();
    return image->initWithPngData(data, size) ? image : nullptr;
}

RefPtr<Image> Image::createWithRGBA(std::vector<uint8_t> pixels, int width, int height, bool premultiplied) {
    auto image = makeRef<Image>();
    return image->initWithRGBA(std::move(pixels), width, height, premultiplied) ? image : nullptr;
}

bool Image::initWithPngFile(const std::string& path) {
    auto bytes = FileUtils::readFile(path);
    if (!bytes) {
        ENGINE_LOGE(kTag, "cannot read image %s", path.c_str());
        return false;
    }
    if (!initWithPngData(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size())) {
        ENGINE_LOGE(kTag, "not a readable PNG image: %s", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithPngData(const uint8_t* data, size_t size) {
#ifdef __EMSCRIPTEN__
    // stb takes the length as an int, so a larger size is refused before the cast below could
    // wrap.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) return false;
    std::vector<uint8_t> pixels(decoded, decoded + static_cast<size_t>(w) * h * 4);
    stbi_image_free(decoded);
    if (!initWithRGBA(std::move(pixels), w, h, false)) return false;
    premultiply();
    return true;
#else
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!data || !png_image_begin_read_from_memory(&png, data, size)) return false;
    // The format has to be set before PNG_IMAGE_SIZE, which derives the buffer size from it and
    // from the width and height read from the header.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    if (!initWithRGBA(std::move(pixels), static_cast<int>(png.width), static_cast<int>(png.height), false)) {
        return false;
    }
    premultiply();
    return true;
#endif
}

bool Image::initWithRGBA(std::vector<uint8_t> pixels, int width, int height, bool premultiplied) {
    // The check comes before any assignment, so a refused call leaves the earlier image as it was.
    // A 2 x 3 image needs exactly 24 bytes; the cast makes the product a size_t, so it is not
    // computed in int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) return false;
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    return true;
}

uint32_t Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Image::premultiply() {
    if (premultiplied_) return;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        // Adding 127 rounds to the nearest value: colour 3 at alpha 128 gives (384 + 127) / 255 =
        // 2, where plain division gives 1.
        for (int c = 0; c < 3; ++c) pixels_[i + c] = static_cast<uint8_t>((pixels_[i + c] * a + 127) / 255);
    }
    premultiplied_ = true;
}

bool Image::savePng(const std::string& path) const {
    if (pixels_.empty()) return false;
    std::vector<uint8_t> straight = pixels_;
    if (premultiplied_) {
        for (size_t i = 0; i + 3 < straight.size(); i += 4) {
            unsigned a = straight[i + 3];
            // Alpha 0 would divide by zero and leaves no colour to recover; alpha 255 changes
            // nothing.
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c) {
                // A stored 2 at alpha 128 comes back as (510 + 64) / 128 = 4, even if it was 3
                // before loading. The clamp matters for a colour above its alpha: 200 at alpha 100
                // gives 510, which does not fit a byte.
                straight[i + c] = static_cast<uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
            }
        }
    }
#ifdef __EMSCRIPTEN__
    std::string encoded;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &encoded, width_, height_, 4, straight.data(), width_ * 4)) return false;
#else
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This call only measures. The size then goes into the real write as the buffer's capacity and
    // comes out as the bytes written.
    if (!png_image_write_get_memory_size(png, size, 0, straight.data(), 0, nullptr)) return false;
    std::string encoded(size, '\0');
    if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, straight.data(), 0, nullptr)) return false;
    encoded.resize(size);
#endif
    std::string error;
    if (!FileUtils::writeFileAtomically(path, encoded, &error)) {
        ENGINE_LOGE(kTag, "cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
