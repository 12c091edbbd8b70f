#include "engine/scene/RenderTarget.h"

#include "engine/base/Log.h"

namespace engine {

RefPtr<RenderTarget> RenderTarget::create(int width, int height) { return createNode<RenderTarget>(width, height); }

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

RenderTarget::~RenderTarget() {
    if (framebuffer_ && generation_ == Renderer::shared().contextGeneration()) glDeleteFramebuffers(1, &framebuffer_);
}

bool RenderTarget::bindFramebuffer() {
    Renderer& r = Renderer::shared();
    // A new context (after a surface loss) needs a new framebuffer, and a rebuilt
    // texture needs attaching again.
    if (!framebuffer_ || generation_ != r.contextGeneration()) {
        framebuffer_ = 0;
        glGenFramebuffers(1, &framebuffer_);
        generation_ = r.contextGeneration();
        framebufferTexture_ = 0;
    }
    r.bindFramebuffer(framebuffer_);
    if (framebufferTexture_ != texture_->name()) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->name(), 0);
        framebufferTexture_ = texture_->name();
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        ENGINE_LOGE("engine", "render target frame buffer incomplete");
        return false;
    }
    return true;
}

void RenderTarget::begin() {
    if (active_) return;
    Renderer& r = Renderer::shared();
    savedFramebuffer_ = r.boundFramebuffer();
    r.viewport(savedViewport_);
    savedProjection_ = r.projection();
    if (!bindFramebuffer()) {
        r.bindFramebuffer(savedFramebuffer_);
        return;
    }
    active_ = true;
    r.setViewport(0, 0, texture_->pixelsWide(), texture_->pixelsHigh());
    // y runs downwards in the framebuffer, so the texture's first row is the top one.
    Size size = contentSize_;
    r.setProjection(Mat4::orthographic(0, size.width, size.height, 0));
    r.pushMatrix();
    r.loadIdentity();
}

void RenderTarget::beginWithClear(const Color4F& color) {
    begin();
    if (!active_) return;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTarget::end() {
    if (!active_) return;
    active_ = false;
    Renderer& r = Renderer::shared();
    if (keepsPixels_) {
        if (auto image = readPixels()) texture_->setRebuildImage(image.get());
    }
    r.popMatrix();
    r.setProjection(savedProjection_);
    r.bindFramebuffer(savedFramebuffer_);
    r.setViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
}

void RenderTarget::clear(const Color4F& color) {
    beginWithClear(color);
    end();
}

RefPtr<Image> RenderTarget::readPixels() {
    int w = texture_->pixelsWide(), h = texture_->pixelsHigh();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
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
