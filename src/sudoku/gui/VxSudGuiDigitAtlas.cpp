/*
 * Packs pictures into one texture in two passes. The first pass places them from left to right in
 * rows and works out the total size; the second copies the pixels with their borders and records a
 * rectangle per key. Given textures, build first collects their source images and hands them to
 * the overload for images. A new build discards the previous result, and a failed one leaves the
 * atlas empty.
 */
#include "sudoku/gui/VxSudGuiDigitAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/Renderer.h"

using engine::Image;
using engine::RefPtr;
using engine::Texture2D;

namespace {

// Two columns (rows) between the pictures: each holds a copy of its neighbour's edge, so
// linear filtering never bleeds one picture into another.
constexpr int kGap = 2;
// Pictures are laid in rows no wider than this (a texture size every GL ES device takes).
constexpr int kMaxWidth = 4096;

struct Placed {
    int32_t key;
    RefPtr<Image> image;  // premultiplied
    int x, y;
};

// The image with premultiplied colours (a copy when it has straight alpha).
RefPtr<Image> premultiplied(Image* image) {
    // No conversion is needed here. Otherwise it runs on the new image, and a null result makes
    // build skip the picture.
    if (image->hasPremultipliedAlpha()) return RefPtr<Image>(image);
    RefPtr<Image> copy = Image::createWithRGBA(image->data(), image->width(), image->height(), false);
    if (copy) copy->premultiply();
    return copy;
}

}  // namespace

bool VxSudGuiDigitAtlas::build(const engine::OrderedMap<int32_t, RefPtr<Texture2D>>& textures) {
    engine::OrderedMap<int32_t, RefPtr<Image>> images;
    for (const auto& [key, texture] : textures) {
        if (Image* image = texture ? texture->sourceImage() : nullptr) images[key] = RefPtr<Image>(image);
    }
    return build(images);
}

bool VxSudGuiDigitAtlas::build(const engine::OrderedMap<int32_t, RefPtr<Image>>& images) {
    clear();
    std::vector<Placed> placed;
    int width = 0, height = 0, x = 0, y = 0, rowHeight = 0;
    for (const auto& [key, source] : images) {
        if (!source || source->width() <= 0 || source->height() <= 0) continue;
        RefPtr<Image> image = premultiplied(source.get());
        if (!image) continue;
        // A row breaks only when it already holds a picture. Widths of 100 and 60 give x = 0 and x
        // = 102, and a total width of 164.
        if (x > 0 && x + image->width() > kMaxWidth) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({key, image, x, y});
        width = std::max(width, x + image->width() + kGap);
        rowHeight = std::max(rowHeight, image->height());
        height = std::max(height, y + image->height());
        x += image->width() + kGap;
    }
    if (placed.empty()) return false;
    // Zero bytes are transparent, so the space that no picture covers stays invisible.
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
    auto at = [&](int px, int py) { return &pixels[(size_t(py) * width + px) * 4]; };
    const float points = engine::Renderer::shared().contentScaleFactor();
    for (const Placed& p : placed) {
        const int w = p.image->width(), h = p.image->height();
        const auto& src = p.image->data();
        for (int row = 0; row < h; ++row) {
            std::memcpy(at(p.x, p.y + row), &src[size_t(row) * w * 4], size_t(w) * 4);
            // After a picture 100 wide at x = 0, column 100 repeats its column 99, and column 101
            // is the left border of the next picture, so the two copies never overlap.
            if (p.x > 0) std::memcpy(at(p.x - 1, p.y + row), at(p.x, p.y + row), 4);
            if (p.x + w < width) std::memcpy(at(p.x + w, p.y + row), at(p.x + w - 1, p.y + row), 4);
        }
        // The border rows take the corners along.
        const int from = std::max(p.x - 1, 0), to = std::min(p.x + w + 1, width);
        if (p.y > 0) std::memcpy(at(from, p.y - 1), at(from, p.y), size_t(to - from) * 4);
        if (p.y + h < height) std::memcpy(at(from, p.y + h), at(from, p.y + h - 1), size_t(to - from) * 4);
        // Pixels become points here: with a scale factor of 2, x = 102 is stored as 51.
        rects_[p.key] = engine::Rect(float(p.x) / points, float(p.y) / points, float(w) / points, float(h) / points);
    }
    RefPtr<Image> atlas = Image::createWithRGBA(std::move(pixels), width, height, true);
    texture_ = atlas ? Texture2D::createWithImage(atlas.get()) : nullptr;
    // Without a texture the rectangles go too, so that has() does not report keys that cannot be
    // drawn.
    if (!texture_) rects_.clear();
    return texture_ != nullptr;
}

void VxSudGuiDigitAtlas::clear() {
    texture_ = nullptr;
    rects_.clear();
}

engine::Rect VxSudGuiDigitAtlas::rect(int32_t key) const {
    auto it = rects_.find(key);
    return it == rects_.end() ? engine::Rect() : it->second;
}
