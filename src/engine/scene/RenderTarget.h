#pragma once

#include "engine/render/FrameBuffer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Draws nodes into a texture: begin(), visit nodes, end(). The texture is an ordinary
// one (top row first, premultiplied), usable by any sprite; the render target shows it
// through its own sprite child. Unless told otherwise, end() copies the pixels so the
// texture can be rebuilt after the drawing surface is lost.
class RenderTarget : public Node {
public:
    // Width and height in points.
    static RefPtr<RenderTarget> create(int width, int height);
    bool init() override { return false; }
    bool init(int width, int height);

    Texture2D* texture() const { return texture_.get(); }
    Sprite* sprite() const { return sprite_.get(); }
    void setKeepsPixels(bool keep) { keepsPixels_ = keep; }

    void begin();
    void beginWithClear(const Color4F& color);
    void end();
    // Clears the whole texture (outside begin/end).
    void clear(const Color4F& color);
    // The texture's pixels as an image (top row first).
    RefPtr<Image> newImage();

private:
    bool bindFramebuffer();
    RefPtr<Image> readPixels();

    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    FrameBuffer framebuffer_;
    bool keepsPixels_ = true;
    bool active_ = false;
    // A frame's fingerprint pass that begin() paused (end() resumes it).
    bool pausedFingerprint_ = false;
    GLuint savedFramebuffer_ = 0;
    int savedViewport_[4] = {0, 0, 0, 0};
    Mat4 savedProjection_;
};

}  // namespace engine
