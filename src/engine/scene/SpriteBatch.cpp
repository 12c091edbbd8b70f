/*
 * Gathers the quads of a whole sprite subtree into one vertex list and queues them together.
 * visit() replaces the usual walk: collect() goes through the descendants itself, so their own
 * visit() and draw() are not called. The batch's transform goes on the renderer's matrix, while
 * those of its descendants are applied to the vertices.
 */
#include "engine/scene/SpriteBatch.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<SpriteBatch> SpriteBatch::create(const std::string& fileName, size_t capacity) {
    Texture2D* texture = TextureCache::shared().addImage(fileName);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

RefPtr<SpriteBatch> SpriteBatch::createWithTexture(Texture2D* texture, size_t capacity) {
    if (!texture) return nullptr;
    return createNode<SpriteBatch>(texture, capacity);
}

bool SpriteBatch::init(Texture2D* texture, size_t capacity) {
    texture_ = texture;
    if (texture && !texture->hasPremultipliedAlpha()) blend_ = BlendFunc::alpha();
    // Only a starting size, 128 vertices for 32 sprites; the list grows when more are drawn.
    vertices_.reserve(capacity * 4);
    return true;
}

void SpriteBatch::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // Null fails the cast and is refused too. A sprite without a texture may join; it adds no
    // quad, but its children are still collected.
    if (!sprite || (sprite->texture() && sprite->texture() != texture_.get())) {
        ENGINE_LOGE("engine", "a sprite batch takes only sprites of its own texture");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

void SpriteBatch::visit() {
    if (!visible_) return;
    Renderer& r = Renderer::shared();
    r.pushMatrix();
    r.multMatrix(nodeToParentTransform());
    draw();
    r.popMatrix();
}

void SpriteBatch::collect(const Node* node, const AffineTransform& toBatch) {
    const auto& children = node->children();
    size_t i = 0;
    auto visitChild = [&](const Node* child) {
        // Hides the child's whole subtree, as Node::visit() does.
        if (!child->isVisible()) return;
        collect(child, child->nodeToParentTransform().then(toBatch));
    };
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) visitChild(children[i].get());
    if (node != this) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(node); sprite && sprite->texture()) {
            vertices_.resize(vertices_.size() + 4);
            // The address is taken after the resize, which may move the storage.
            sprite->quad(toBatch, &vertices_[vertices_.size() - 4]);
        }
    }
    for (; i < children.size(); ++i) visitChild(children[i].get());
}

void SpriteBatch::draw() {
    // Rebuilt on each draw, so moved or recoloured sprites need no notice; clearing keeps the
    // capacity.
    vertices_.clear();
    collect(this, AffineTransform::identity());
    drawTexturedQuads(texture_.get(), blend_, vertices_.data(), vertices_.size() / 4);
}

}  // namespace engine
