#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

// Source and destination factors of GL blending.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;

    // For premultiplied colours: the engine's default.
    static constexpr BlendFunc premultiplied() { return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}; }
    // For straight (non-premultiplied) alpha.
    static constexpr BlendFunc alpha() { return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {GL_SRC_ALPHA, GL_ONE}; }
    // Blending off: the source replaces the destination.
    static constexpr BlendFunc opaque() { return {GL_ONE, GL_ZERO}; }
};

// Vertex attribute slots shared by every engine shader program.
enum VertexAttrib : GLuint { AttribPosition = 0, AttribColor = 1, AttribTexCoord = 2 };

// A vertex of the position-colour program: premultiplied or straight colour as the
// blend function expects.
struct ColorVertex {
    float x, y;
    float r, g, b, a;
};

// A vertex of the position-texture-colour program (sprites).
struct TexturedVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// How a run of vertices is assembled.
enum class Primitive : GLenum {
    Points = GL_POINTS,
    Lines = GL_LINES,
    LineStrip = GL_LINE_STRIP,
    LineLoop = GL_LINE_LOOP,
    Triangles = GL_TRIANGLES,
    TriangleStrip = GL_TRIANGLE_STRIP,
    TriangleFan = GL_TRIANGLE_FAN,
};

// The one module that talks to OpenGL ES: nothing outside src/engine/render calls GL.
// It caches the bound program, texture, framebuffer, blending and enabled attributes,
// keeps the projection and model-view matrices, takes vertex data from the nodes and
// counts draw calls. Vertices reach the GL through buffer objects (a stream buffer
// refilled at each draw, and the quads' index buffer), never from client memory, which
// WebGL does not accept. After the drawing surface is lost invalidateStateCache() makes
// it re-issue everything.
class Renderer {
public:
    static Renderer& shared();

    void useProgram(GLuint program);
    void bindTexture2D(GLuint texture);
    // Forgets texture from the cache (call before deleting it).
    void textureDeleted(GLuint texture);
    void bindFramebuffer(GLuint framebuffer);
    GLuint boundFramebuffer() const { return framebuffer_; }
    void setViewport(int x, int y, int width, int height);
    void viewport(int out[4]) const;
    // GL_ONE, GL_ZERO turns blending off.
    void setBlendFunc(BlendFunc blend);
    BlendFunc blendFunc() const { return blend_; }
    void setLineWidth(float width);
    float lineWidth() const { return lineWidth_; }
    // Depth test and face culling off: the engine draws in 2D, in scene order.
    void setDefaultCapabilities();
    void invalidateStateCache();

    // Fills the bound framebuffer's viewport with colour (outside any draw call).
    void clear(const Color4F& color);
    // Hands the queued commands to the GL (end of a frame).
    void flush();
    // The bound framebuffer's pixels from (x, y) up, bottom row first, RGBA.
    void readPixels(int x, int y, int width, int height, uint8_t* rgba);

    // Draw calls, counted: one each. The caller has made the program current (with
    // GLProgram::use) and set its uniforms, texture and blending.
    // Vertices of the position-colour program.
    void drawColored(Primitive mode, const ColorVertex* vertices, size_t count);
    // Positions only (the uniform-colour program).
    void drawPositions(Primitive mode, const Vec2* points, size_t count);
    // Quads of four vertices each (bottom-left, bottom-right, top-left, top-right) as
    // triangles; more than 16384 quads take one draw call per 16384.
    void drawTexturedQuads(const TexturedVertex* vertices, size_t quads);
    // Quads of the sprite program with texture and blend, in model-view coordinates: they
    // are mapped by the current model-view-projection on the CPU and queued, so that
    // consecutive quads of one texture and blend function take one draw call. The queue
    // is drawn before anything else reaches the GL (another draw, a state change, a
    // readback, a framebuffer switch, a texture deletion, the end of the frame), which
    // keeps the painter's order.
    void queueTexturedQuads(GLuint texture, BlendFunc blend, const TexturedVertex* vertices, size_t quads);
    // Draws the queued quads now.
    void flushQueuedQuads();
    uint64_t totalDrawCalls() const { return drawCalls_; }

    // Matrices: the projection and a stack of model-view transforms.
    void setProjection(const Mat4& projection) { projection_ = projection; }
    const Mat4& projection() const { return projection_; }
    void pushMatrix();
    void popMatrix();
    void loadIdentity();
    void multMatrix(const AffineTransform& t);
    const AffineTransform& modelView() const { return stack_.back(); }
    void setModelView(const AffineTransform& t) { stack_.back() = t; }
    Mat4 modelViewProjection() const;

    // Pixels per point of textures and render targets (the director sets it).
    float contentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float scale) { contentScale_ = scale > 0 ? scale : 1; }

    // A frame's fingerprint. Between beginFingerprint() and endFingerprint() draws, clears
    // and flushes reach no GL: what they would draw (vertices, the model-view-projection,
    // program, texture, blending, line width, uniforms) is mixed into a hash instead, while
    // state changes still reach the GL so that its cached state stays true. Two passes over
    // the same scene with the same fingerprint draw the same pixels; a texture upload
    // counts as a change (its pixels are not hashed).
    void beginFingerprint();
    uint64_t endFingerprint();
    bool fingerprinting() const { return fingerprinting_; }
    void mixIntoFingerprint(const void* data, size_t bytes);
    template <typename T>
    void mixValue(const T& value) {
        if (fingerprinting_) mixIntoFingerprint(&value, sizeof value);
    }
    void textureUploaded() { ++textureUploads_; }
    // Drawing into a texture during a fingerprint pass draws for real (the texture is
    // used later): pauseFingerprint() answers whether one was running, resumeFingerprint
    // takes that answer back and counts the texture as changed.
    bool pauseFingerprint() { return std::exchange(fingerprinting_, false); }
    void resumeFingerprint(bool wasRunning) {
        fingerprinting_ = wasRunning;
        ++textureUploads_;
    }

    // Incremented every time a new GL context is made current; GL object names of an
    // older generation are invalid and must not be deleted.
    uint32_t contextGeneration() const { return generation_; }
    void contextCreated();

private:
    Renderer();
    enum AttribFlags : uint32_t {
        AttribFlagPosition = 1u << AttribPosition,
        AttribFlagColor = 1u << AttribColor,
        AttribFlagTexCoord = 1u << AttribTexCoord,
    };
    // Enables exactly the attributes in flags.
    void enableVertexAttribs(uint32_t flags);
    void drawArrays(Primitive mode, size_t count);
    // Copies a draw's vertices into the stream buffer and binds it: attribute pointers are
    // then offsets into it.
    void uploadVertices(const void* data, size_t bytes);
    // Binds the index buffer of two triangles per quad, holding at least quads' indices.
    void bindQuadIndices(size_t quads);
    // Forgets the buffers (their names died with the context) or makes them.
    void ensureBuffers();
    // A draw while fingerprinting: its mode, matrix and vertices.
    void mixDraw(GLenum mode, const void* vertices, size_t bytes);

    static constexpr GLuint kUnknown = ~0u;  // cache entry that must be re-issued
    GLuint program_ = kUnknown;
    GLuint texture_ = kUnknown;
    GLuint framebuffer_ = 0;
    int viewport_[4] = {0, 0, 0, 0};
    BlendFunc blend_{};
    bool blendKnown_ = false;
    uint32_t attribs_ = 0;
    bool attribsKnown_ = false;
    float lineWidth_ = 1;
    uint64_t drawCalls_ = 0;
    Mat4 projection_;
    std::vector<AffineTransform> stack_;
    uint32_t generation_ = 0;
    float contentScale_ = 1;
    // Quads waiting to be drawn (clip coordinates), their texture and blending;
    // drawing_ keeps the queue's storage while it is being drawn.
    std::vector<TexturedVertex> queued_;
    std::vector<TexturedVertex> drawing_;
    GLuint queuedTexture_ = 0;
    BlendFunc queuedBlend_{};
    // The buffer objects, of context generation buffersGeneration_ (0: none yet), and how
    // many bytes of vertices and quads of indices each holds.
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    uint32_t buffersGeneration_ = 0;
    size_t vertexBytes_ = 0;
    size_t indexQuads_ = 0;
    bool fingerprinting_ = false;
    uint64_t fingerprint_ = 0;
    uint64_t textureUploads_ = 0;
};

}  // namespace engine
