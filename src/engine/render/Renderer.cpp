#include "engine/render/Renderer.h"

namespace engine {

Renderer& Renderer::shared() {
    static Renderer* renderer = new Renderer();  // never destroyed: GL objects outlive statics
    return *renderer;
}

Renderer::Renderer() { stack_.push_back(AffineTransform::identity()); }

void Renderer::useProgram(GLuint program) {
    if (program == program_) return;
    glUseProgram(program);
    program_ = program;
}

void Renderer::bindTexture2D(GLuint texture) {
    if (texture == texture_) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    texture_ = texture;
}

void Renderer::textureDeleted(GLuint texture) {
    if (texture_ == texture) texture_ = kUnknown;
}

void Renderer::bindFramebuffer(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    framebuffer_ = framebuffer;
}

void Renderer::setViewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
}

void Renderer::viewport(int out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = viewport_[i];
}

void Renderer::setBlendFunc(BlendFunc blend) {
    if (blendKnown_ && blend == blend_) return;
    if (blend == BlendFunc::opaque()) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(blend.src, blend.dst);
    }
    blend_ = blend;
    blendKnown_ = true;
}

void Renderer::enableVertexAttribs(uint32_t flags) {
    for (GLuint slot = 0; slot < 3; ++slot) {
        uint32_t bit = 1u << slot;
        bool want = (flags & bit) != 0;
        if (attribsKnown_ && want == ((attribs_ & bit) != 0)) continue;
        if (want) glEnableVertexAttribArray(slot);
        else glDisableVertexAttribArray(slot);
    }
    attribs_ = flags;
    attribsKnown_ = true;
}

void Renderer::setLineWidth(float width) {
    glLineWidth(width);
    lineWidth_ = width;
}

void Renderer::invalidateStateCache() {
    blendKnown_ = false;
    attribsKnown_ = false;
    program_ = kUnknown;
    texture_ = kUnknown;
}

void Renderer::drawArrays(GLenum mode, GLint first, GLsizei count) {
    glDrawArrays(mode, first, count);
    ++drawCalls_;
}

void Renderer::drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    glDrawElements(mode, count, type, indices);
    ++drawCalls_;
}

void Renderer::pushMatrix() { stack_.push_back(stack_.back()); }

void Renderer::popMatrix() {
    if (stack_.size() > 1) stack_.pop_back();
}

void Renderer::loadIdentity() { stack_.back() = AffineTransform::identity(); }

void Renderer::multMatrix(const AffineTransform& t) { stack_.back() = t.then(stack_.back()); }

Mat4 Renderer::modelViewProjection() const { return projection_ * Mat4::fromAffine(stack_.back()); }

void Renderer::contextCreated() {
    ++generation_;
    invalidateStateCache();
    framebuffer_ = 0;
}

}  // namespace engine
