#include "sudoku/gui/VxSudGuiDigitAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/Image.h"

using engine::Image;
using engine::RefPtr;
using engine::Texture2D;

namespace {

// A free column between the textures, so linear filtering never bleeds one into another.
constexpr int kGap = 2;

}  // namespace

bool VxSudGuiDigitAtlas::build(const engine::OrderedMap<int32_t, RefPtr<Texture2D>>& textures) {
    clear();
    std::vector<std::pair<int32_t, Image*>> images;
    int width = 0, height = 0;
    for (const auto& [key, texture] : textures) {
        Image* image = texture ? texture->sourceImage() : nullptr;
        if (!image || image->width() <= 0 || image->height() <= 0) continue;
        images.emplace_back(key, image);
        width += image->width() + kGap;
        height = std::max(height, image->height());
    }
    if (images.empty()) return false;
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
    int x = 0;
    bool premultiplied = true;
    for (const auto& [key, image] : images) {
        premultiplied = premultiplied && image->hasPremultipliedAlpha();
        const auto& src = image->data();
        for (int row = 0; row < image->height(); ++row) {
            std::memcpy(&pixels[(size_t(row) * width + x) * 4], &src[size_t(row) * image->width() * 4],
                        size_t(image->width()) * 4);
        }
        rects_[key] = engine::Rect(float(x), 0, float(image->width()), float(image->height()));
        x += image->width() + kGap;
    }
    RefPtr<Image> atlas = Image::createWithRGBA(std::move(pixels), width, height, premultiplied);
    if (atlas && !premultiplied) atlas->premultiply();
    texture_ = atlas ? Texture2D::createWithImage(atlas.get()) : nullptr;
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
