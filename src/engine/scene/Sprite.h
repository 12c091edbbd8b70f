#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A rectangle of a texture, tinted by its colour and faded by its opacity. The content
// size is the rectangle's size; the default anchor is the centre. A sprite without a
// texture draws nothing. A sprite whose parent is a SpriteBatch is drawn by the batch.
class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    // The texture of an image file through the texture cache; null when it cannot load.
    static RefPtr<Sprite> create(const std::string& fileName);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    // rect in points, origin at the texture's top-left corner.
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, Rect rect);
    bool init() override;
    bool init(Texture2D* texture, Rect rect);

    Texture2D* texture() const { return texture_.get(); }
    // Shows the whole texture.
    void setTexture(Texture2D* texture);
    Rect textureRect() const { return rect_; }
    void setTextureRect(Rect rect);
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    void draw() override;
    // The four corners (bottom-left, bottom-right, top-left, top-right) mapped by t.
    void quad(const AffineTransform& t, TexturedVertex out[4]) const;

private:
    void blendForTexture();

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

// Draws quads (4 vertices each) of the texture with the sprite program; consecutive quads
// of one texture and blend function share a draw call (Renderer::queueTexturedQuads).
void drawTexturedQuads(Texture2D* texture, BlendFunc blend, const TexturedVertex* vertices, size_t quads);

}  // namespace engine
