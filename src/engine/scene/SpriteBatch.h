#pragma once

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

// Draws all its sprites (children, and their sprite children) with one texture in one
// draw call, in the usual drawing order. Only sprites of the batch's texture may join.
class SpriteBatch : public Node {
public:
    static RefPtr<SpriteBatch> create(const std::string& fileName, size_t capacity = 32);
    static RefPtr<SpriteBatch> createWithTexture(Texture2D* texture, size_t capacity = 32);
    bool init() override { return init(nullptr, 32); }
    bool init(Texture2D* texture, size_t capacity);

    Texture2D* texture() const { return texture_.get(); }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    // Refuses (logged) a child that is not a sprite of the batch's texture.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void visit() override;
    void draw() override;

private:
    void collect(const Node* node, const AffineTransform& toBatch);

    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::premultiplied();
    std::vector<TexturedVertex> vertices_;
};

}  // namespace engine
