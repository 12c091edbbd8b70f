#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace engine {

// A GL framebuffer object that draws into one texture. The GL object is made on the
// first bind and again in a new context (after the drawing surface was lost); the
// texture is attached again whenever its GL name changes (a rebuilt texture).
class FrameBuffer {
public:
    FrameBuffer() = default;
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;
    // Deletes the GL object unless it died with an older context.
    ~FrameBuffer();

    // Binds it through the renderer with texture as the colour attachment; false when
    // the framebuffer is incomplete (it stays bound).
    bool bind(GLuint texture);

private:
    GLuint name_ = 0;
    uint32_t generation_ = 0;
    GLuint attached_ = 0;
};

}  // namespace engine
