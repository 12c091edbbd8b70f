/*
 * Turns a rectangle of a texture into four tinted vertices and queues them with the renderer.
 * Setting the texture or its rectangle also updates the content size, and the texture's alpha
 * format picks both the default blend function and the form of the vertex colours. A sprite draws
 * itself through draw(), while a SpriteBatch calls quad() with its own transform and does the
 * drawing.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteBatch.h"

namespace engine {

RefPtr<Sprite> Sprite::create() { return createNode<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    Texture2D* texture = TextureCache::shared().addImage(fileName);
    return texture ? createWithTexture(texture) : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createNode<Sprite>(texture, Rect({0, 0}, texture->contentSize()));
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, Rect rect) {
    if (!texture) return nullptr;
    return createNode<Sprite>(texture, rect);
}

bool Sprite::init() { return init(nullptr, Rect()); }

bool Sprite::init(Texture2D* texture, Rect rect) {
    anchor_ = {0.5f, 0.5f};
    texture_ = texture;
    blendForTexture();
    setTextureRect(rect);
    return true;
}

void Sprite::blendForTexture() {
    blend_ = !texture_ || texture_->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::alpha();
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    // Replaces any blend function set by hand, so a custom one has to be set after the texture.
    blendForTexture();
    setTextureRect(texture ? Rect({0, 0}, texture->contentSize()) : Rect());
}

void Sprite::setTextureRect(Rect rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::quad(const AffineTransform& t, TexturedVertex out[4]) const {
    float w = rect_.size.width, h = rect_.size.height;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    // Guards the divisions below; without a usable texture the coordinates stay 0.
    if (texture_ && texture_->pixelsWide() > 0 && texture_->pixelsHigh() > 0) {
        Size ts = texture_->contentSize();
        // A rectangle at x 64, 32 wide, in a texture 256 wide gives u from 0.25 to 0.375.
        u0 = rect_.minX() / ts.width;
        u1 = rect_.maxX() / ts.width;
        v0 = rect_.minY() / ts.height;  // texture rows run from the top
        v1 = rect_.maxY() / ts.height;
    }
    // Flipping swaps texture coordinates only; the corners, and so the covered area, stay the
    // same.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    // Premultiplied textures take premultiplied vertex colours.
    uint8_t a = opacity_;
    bool pre = !texture_ || texture_->hasPremultipliedAlpha();
    // Adding 127 rounds to the nearest value: 200 at opacity 128 gives (25600 + 127) / 255 = 100.
    auto channel = [&](uint8_t c) { return pre ? static_cast<uint8_t>((c * a + 127) / 255) : c; };
    uint8_t r = channel(color_.r), g = channel(color_.g), b = channel(color_.b);
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    const float us[4] = {u0, u1, u0, u1};
    // The bottom corners take v1, the rectangle's lower edge in the texture, because node space
    // has y upwards.
    const float vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = t.apply(corners[i]);
        out[i] = {p.x, p.y, r, g, b, a, us[i], vs[i]};
    }
}

void Sprite::draw() {
    if (!texture_ || dynamic_cast<SpriteBatch*>(parent_)) return;
    TexturedVertex v[4];
    // The identity is enough, as visit() has already put the node's transform on the renderer's
    // matrix.
    quad(AffineTransform::identity(), v);
    drawTexturedQuads(texture_.get(), blend_, v, 1);
}

void drawTexturedQuads(Texture2D* texture, BlendFunc blend, const TexturedVertex* vertices, size_t quads) {
    if (!texture) return;
    Renderer::shared().queueTexturedQuads(texture->name(), blend, vertices, quads);
}

}  // namespace engine
