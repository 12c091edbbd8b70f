/*
 * Redirects drawing into a texture by swapping the renderer's framebuffer, viewport, projection
 * and matrix, then putting them back. begin() saves that state in members and end() restores it,
 * so the two must be paired, with active_ marking the span between them. Pixels read back at the
 * end become the texture's rebuild source.
 */
#include "engine/scene/RenderTarget.h"

#include "engine/base/Log.h"

namespace engine {

RefPtr<RenderTarget> RenderTarget::create(int width, int height) { return createNode<RenderTarget>(width, height); }

// 100 x 50 points at a scale factor of 2 make a 200 x 100 pixel texture, while the content size
// stays 100 x 50. The trial bind makes creation fail early when the framebuffer is incomplete.
bool RenderTarget::init(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    float scale = Renderer::shared().contentScaleFactor();
    texture_ = Texture2D::createEmpty(static_cast<int>(width * scale), static_cast<int>(height * scale));
    if (!texture_) return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    sprite_->setAnchorPoint({0, 0});
    addChild(sprite_.get());
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    Renderer& r = Renderer::shared();
    GLuint saved = r.boundFramebuffer();
    bool ok = bindFramebuffer();
    r.bindFramebuffer(saved);
    return ok;
}

bool RenderTarget::bindFramebuffer() {
    if (!framebuffer_.bind(texture_->name())) {
        ENGINE_LOGE("engine", "render target frame buffer incomplete");
        return false;
    }
    return true;
}

void RenderTarget::begin() {
    if (active_) return;
    Renderer& r = Renderer::shared();
    // Queued quads of the frame go first, while a fingerprint pass still hashes them.
    r.flushQueuedQuads();
    pausedFingerprint_ = r.pauseFingerprint();
    savedFramebuffer_ = r.boundFramebuffer();
    r.viewport(savedViewport_);
    savedProjection_ = r.projection();
    // active_ is still false here, so end() will do nothing; the binding and fingerprint pass must
    // be restored now.
    if (!bindFramebuffer()) {
        r.bindFramebuffer(savedFramebuffer_);
        r.resumeFingerprint(pausedFingerprint_);
        return;
    }
    active_ = true;
    r.setViewport(0, 0, texture_->pixelsWide(), texture_->pixelsHigh());
    // y runs downwards in the framebuffer, so the texture's first row is the top one.
    Size size = contentSize_;
    // With a height of 50, y = 50 lands in row 0 and y = 0 in the last row.
    r.setProjection(Mat4::orthographic(0, size.width, size.height, 0));
    r.pushMatrix();
    r.loadIdentity();
}

void RenderTarget::beginWithClear(const Color4F& color) {
    begin();
    // After a failed begin() the previous framebuffer is bound again, and clearing would wipe that
    // one.
    if (!active_) return;
    Renderer::shared().clear(color);
}

void RenderTarget::end() {
    if (!active_) return;
    active_ = false;
    Renderer& r = Renderer::shared();
    // Must run before the old framebuffer is bound again, since readPixels() reads whichever one
    // is bound.
    if (keepsPixels_) {
        if (auto image = readPixels()) texture_->setRebuildImage(image.get());
    }
    r.popMatrix();
    r.setProjection(savedProjection_);
    r.bindFramebuffer(savedFramebuffer_);
    r.setViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
    r.resumeFingerprint(pausedFingerprint_);
}

void RenderTarget::clear(const Color4F& color) {
    beginWithClear(color);
    end();
}

RefPtr<Image> RenderTarget::readPixels() {
    int w = texture_->pixelsWide(), h = texture_->pixelsHigh();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    Renderer::shared().readPixels(0, 0, w, h, pixels.data());
    return Image::createWithRGBA(std::move(pixels), w, h, true);
}

RefPtr<Image> RenderTarget::newImage() {
    Renderer& r = Renderer::shared();
    GLuint saved = r.boundFramebuffer();
    if (!bindFramebuffer()) {
        r.bindFramebuffer(saved);
        return nullptr;
    }
    auto image = readPixels();
    r.bindFramebuffer(saved);
    return image;
}

}  // namespace engine
