/*
 * Makes a GL framebuffer on demand for the current context and swaps its colour texture only when
 * the name differs from the last one attached.
 */
#include "engine/render/FrameBuffer.h"

#include "engine/render/Renderer.h"

namespace engine {

FrameBuffer::~FrameBuffer() {
    if (name_ && generation_ == Renderer::shared().contextGeneration()) glDeleteFramebuffers(1, &name_);
}

bool FrameBuffer::bind(GLuint texture) {
    Renderer& r = Renderer::shared();
    if (!name_ || generation_ != r.contextGeneration()) {
        name_ = 0;
        glGenFramebuffers(1, &name_);
        generation_ = r.contextGeneration();
        // A new framebuffer has nothing attached, and a texture name can recur in a new context,
        // so this forces the attach below.
        attached_ = 0;
    }
    r.bindFramebuffer(name_);
    if (attached_ != texture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        attached_ = texture;
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace engine
