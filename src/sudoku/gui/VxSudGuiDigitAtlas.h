#pragma once

#include <cstdint>

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

// Several textures (digits, button images) packed into one texture, so that every sprite
// showing one of them can share a draw call: a layer of digits, or the whole number pad.
// Each picture keeps a border of its own edge texels, so that it is sampled exactly as
// its own texture would be (clamped at its edges).
class VxSudGuiDigitAtlas {
public:
    // Packs the textures (key -> texture) in key order. Textures without pixels kept in
    // memory are left out. False when nothing could be packed.
    bool build(const engine::OrderedMap<int32_t, engine::RefPtr<engine::Texture2D>>& textures);
    // The same from images (key -> image).
    bool build(const engine::OrderedMap<int32_t, engine::RefPtr<engine::Image>>& images);
    void clear();
    engine::Texture2D* texture() const { return texture_.get(); }
    bool has(int32_t key) const { return rects_.find(key) != rects_.end(); }
    // The key's rectangle in points, origin at the atlas's top-left corner; zero when absent.
    engine::Rect rect(int32_t key) const;

private:
    engine::RefPtr<engine::Texture2D> texture_;
    engine::OrderedMap<int32_t, engine::Rect> rects_;
};
