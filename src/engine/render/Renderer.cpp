/*
 * Sends 2D drawing to OpenGL ES while skipping redundant state changes and batching sprite quads.
 * Queued quads are transformed on the CPU and wait until their texture or blending changes or
 * another operation calls flushQueuedQuads(); the other draws go straight through a shared stream
 * buffer. The GL state setters flush first, so that queued quads are drawn before whatever follows
 * them. In a fingerprint pass the draw methods hash their input in place of drawing. When a new
 * context exists, contextCreated() has to run so that cached state and old buffer names are
 * dropped.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "engine/render/GLProgram.h"

namespace engine {

namespace {
// An offset into the bound buffer, as the GL takes it in place of a pointer.
const void* bufferOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
// Two triangles per quad; 16-bit indices reach 16384 quads per call.
constexpr size_t kMaxQuads = 16384;
}  // namespace

Renderer& Renderer::shared() {
    static Renderer* renderer = new Renderer();  // never destroyed: GL objects outlive statics
    return *renderer;
}

Renderer::Renderer() { stack_.push_back(AffineTransform::identity()); }

void Renderer::useProgram(GLuint program) {
    flushQueuedQuads();
    mixValue(program);
    if (program == program_) return;
    glUseProgram(program);
    program_ = program;
}

void Renderer::bindTexture2D(GLuint texture) {
    // The flush can bind the queue's texture and so change texture_, which is why it runs before
    // the comparison. The hash is fed before the early return; otherwise a fingerprint would
    // depend on what happened to be cached.
    flushQueuedQuads();
    mixValue(texture);
    if (texture == texture_) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    texture_ = texture;
}

// Queued quads may still sample this texture, so they are drawn while it exists. The GL may hand
// the same name out again, and a stale cache entry would then make bindTexture2D() skip binding
// the new texture.
void Renderer::textureDeleted(GLuint texture) {
    flushQueuedQuads();
    if (texture_ == texture) texture_ = kUnknown;
}

void Renderer::bindFramebuffer(GLuint framebuffer) {
    flushQueuedQuads();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    framebuffer_ = framebuffer;
}

void Renderer::setViewport(int x, int y, int width, int height) {
    flushQueuedQuads();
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
    flushQueuedQuads();
    mixValue(blend);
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

// Touches only the slots that differ from the cached mask: going from binary 011 to 111 enables
// slot 2 alone. With an unknown cache all three are issued. There is no flush here because the
// draw methods that call it have flushed already.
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
    flushQueuedQuads();
    mixValue(width);
    glLineWidth(width);
    lineWidth_ = width;
}

void Renderer::setDefaultCapabilities() {
    flushQueuedQuads();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void Renderer::invalidateStateCache() {
    flushQueuedQuads();
    blendKnown_ = false;
    attribsKnown_ = false;
    program_ = kUnknown;
    texture_ = kUnknown;
}

void Renderer::clear(const Color4F& color) {
    flushQueuedQuads();
    if (fingerprinting_) return mixValue(color);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::flush() {
    flushQueuedQuads();
    if (fingerprinting_) return;
    glFlush();
}

void Renderer::readPixels(int x, int y, int width, int height, uint8_t* rgba) {
    flushQueuedQuads();
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Renderer::ensureBuffers() {
    if (vertexBuffer_ && buffersGeneration_ == generation_) return;
    GLuint names[2] = {0, 0};
    glGenBuffers(2, names);
    vertexBuffer_ = names[0];
    indexBuffer_ = names[1];
    buffersGeneration_ = generation_;
    // Zero capacities make the next uploadVertices() and bindQuadIndices() allocate storage for
    // the new names, which have none yet.
    vertexBytes_ = 0;
    indexQuads_ = 0;
}

void Renderer::uploadVertices(const void* data, size_t bytes) {
    ensureBuffers();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A larger draw than any before gets new storage; others overwrite the start of it. The
    // storage grows by half again, so a frame's growing draws reallocate only a few times.
    if (bytes > vertexBytes_) {
        vertexBytes_ = std::max(bytes, vertexBytes_ + vertexBytes_ / 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void Renderer::bindQuadIndices(size_t quads) {
    ensureBuffers();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // The bind above is needed even when the buffer is large enough, since glDrawElements reads
    // indices from the buffer that is bound.
    if (quads <= indexQuads_) return;
    // Grown by doubling, so a scene that gains a quad at a time rebuilds it rarely.
    const size_t holds = std::min(kMaxQuads, std::max({quads, indexQuads_ * 2, size_t{256}}));
    // Bottom-left, bottom-right, top-left and top-right: the triangles (0 1 2) and (3 2 1).
    std::vector<GLushort> indices(holds * 6);
    for (size_t q = 0; q < holds; ++q) {
        // Quad 1 starts at vertex 4 and gets 4 5 6 7 6 5. The last possible quad, 16383, ends at
        // vertex 65535, the largest 16-bit index.
        GLushort b = static_cast<GLushort>(q * 4);
        GLushort* i = &indices[q * 6];
        i[0] = b; i[1] = b + 1; i[2] = b + 2; i[3] = b + 3; i[4] = b + 2; i[5] = b + 1;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof indices[0]),
                 indices.data(), GL_STATIC_DRAW);
    indexQuads_ = holds;
}

void Renderer::drawArrays(Primitive mode, size_t count) {
    glDrawArrays(static_cast<GLenum>(mode), 0, static_cast<GLsizei>(count));
    ++drawCalls_;
}

void Renderer::drawColored(Primitive mode, const ColorVertex* vertices, size_t count) {
    flushQueuedQuads();
    if (!vertices || count == 0) return;
    if (fingerprinting_) return mixDraw(GLenum(mode), vertices, count * sizeof *vertices);
    enableVertexAttribs(AttribFlagPosition | AttribFlagColor);
    uploadVertices(vertices, count * sizeof *vertices);
    // uploadVertices() has to come first: glVertexAttribPointer records the buffer bound at that
    // moment and takes the pointer as an offset into it.
    glVertexAttribPointer(AttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), bufferOffset(0));
    glVertexAttribPointer(AttribColor, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          bufferOffset(offsetof(ColorVertex, r)));
    drawArrays(mode, count);
}

void Renderer::drawPositions(Primitive mode, const Vec2* points, size_t count) {
    flushQueuedQuads();
    if (!points || count == 0) return;
    if (fingerprinting_) return mixDraw(GLenum(mode), points, count * sizeof *points);
    enableVertexAttribs(AttribFlagPosition);
    uploadVertices(points, count * sizeof *points);
    glVertexAttribPointer(AttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), bufferOffset(0));
    drawArrays(mode, count);
}

void Renderer::drawTexturedQuads(const TexturedVertex* vertices, size_t quads) {
    flushQueuedQuads();
    if (!vertices || quads == 0) return;
    if (fingerprinting_) return mixDraw(GL_TRIANGLES, vertices, quads * 4 * sizeof *vertices);
    enableVertexAttribs(AttribFlagPosition | AttribFlagColor | AttribFlagTexCoord);
    // 40000 quads go out as 16384, 16384 and 7232. Each round overwrites the start of the stream
    // buffer and uses the indices from 0 again, so the attribute offsets stay the same.
    for (size_t done = 0; done < quads; done += kMaxQuads) {
        size_t n = std::min(kMaxQuads, quads - done);
        uploadVertices(vertices + done * 4, n * 4 * sizeof *vertices);
        glVertexAttribPointer(AttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(TexturedVertex), bufferOffset(0));
        glVertexAttribPointer(AttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TexturedVertex),
                              bufferOffset(offsetof(TexturedVertex, r)));
        glVertexAttribPointer(AttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(TexturedVertex),
                              bufferOffset(offsetof(TexturedVertex, u)));
        bindQuadIndices(n);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, bufferOffset(0));
        ++drawCalls_;
    }
}

void Renderer::queueTexturedQuads(GLuint texture, BlendFunc blend, const TexturedVertex* vertices, size_t quads) {
    if (!vertices || quads == 0) return;
    if (!queued_.empty() && (texture != queuedTexture_ || !(blend == queuedBlend_))) flushQueuedQuads();
    queuedTexture_ = texture;
    queuedBlend_ = blend;
    // The product the vertex shader would form (gl_Position = u_MVPMatrix * a_position, in
    // that order), so that a queued quad lands on the same pixels as one drawn on its own.
    const Mat4 mvp = modelViewProjection();
    const float* m = mvp.m;
    const size_t from = queued_.size();
    queued_.insert(queued_.end(), vertices, vertices + quads * 4);
    // Only the vertices just added are mapped; those before from are in clip coordinates already.
    // The z and w results are not kept, so this suits matrices that leave w at 1. With m[0] = 0.5,
    // m[4] = 0 and m[12] = -1, x = 4 becomes 1.
    for (size_t i = from; i < queued_.size(); ++i) {
        const float x = queued_[i].x, y = queued_[i].y;
        queued_[i].x = m[0] * x + m[4] * y + m[12];
        queued_[i].y = m[1] * x + m[5] * y + m[13];
    }
}

void Renderer::flushQueuedQuads() {
    if (queued_.empty()) return;
    if (fingerprinting_) {
        // The queue is in clip coordinates already: its vertices, texture and blending
        // are what it would draw.
        mixValue(queuedTexture_);
        mixValue(queuedBlend_);
        mixIntoFingerprint(queued_.data(), queued_.size() * sizeof queued_[0]);
        queued_.clear();
        return;
    }
    // Taken out first: the calls below flush too, and find the queue empty.
    std::swap(queued_, drawing_);
    GLProgram* program = ShaderCache::shared().program(kShaderPositionTextureColor);
    if (program) {
        program->use();
        // The vertices are in clip coordinates already.
        const Mat4 projection = projection_;
        projection_ = Mat4();
        stack_.push_back(AffineTransform::identity());
        program->setUniformsForBuiltins();
        stack_.pop_back();
        projection_ = projection;
        bindTexture2D(queuedTexture_);
        setBlendFunc(queuedBlend_);
        drawTexturedQuads(drawing_.data(), drawing_.size() / 4);
    }
    drawing_.clear();
}

void Renderer::pushMatrix() { stack_.push_back(stack_.back()); }

void Renderer::popMatrix() {
    // The bottom entry stays, so stack_.back() remains valid and a surplus pop is ignored.
    if (stack_.size() > 1) stack_.pop_back();
}

void Renderer::loadIdentity() { stack_.back() = AffineTransform::identity(); }

void Renderer::multMatrix(const AffineTransform& t) { stack_.back() = t.then(stack_.back()); }

Mat4 Renderer::modelViewProjection() const { return projection_ * Mat4::fromAffine(stack_.back()); }

void Renderer::beginFingerprint() {
    // Quads queued before the pass are drawn for real here; flushing after the flag is set would
    // hash them into the new fingerprint and never draw them.
    flushQueuedQuads();
    fingerprinting_ = true;
    fingerprint_ = 0x9E3779B97F4A7C15ull;
}

// The last queued quads are hashed first, and the flag is cleared last because mixValue() does
// nothing without it. Mixing in the upload count and the generation lets a changed texture or a
// new context alter the result even when the vertices are the same.
uint64_t Renderer::endFingerprint() {
    flushQueuedQuads();
    mixValue(textureUploads_);
    mixValue(generation_);
    fingerprinting_ = false;
    return fingerprint_;
}

void Renderer::mixIntoFingerprint(const void* data, size_t bytes) {
    // Eight bytes at a time, multiplied and rotated: a frame's vertices are hashed in a
    // few microseconds.
    const auto* p = static_cast<const uint8_t*>(data);
    // The length is part of the seed, so inputs that differ only in trailing zero bytes, which the
    // zero-padded tail would hide, start from different values. Twelve bytes take one loop round
    // and a four-byte tail; a multiple of eight mixes in a zero tail.
    uint64_t h = fingerprint_ ^ (bytes * 0xC2B2AE3D27D4EB4Full);
    for (; bytes >= 8; p += 8, bytes -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = std::rotl((h ^ w) * 0x9FB21C651E98DF25ull, 29);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, bytes);
    fingerprint_ = std::rotl((h ^ tail) * 0x9FB21C651E98DF25ull, 29);
}

void Renderer::mixDraw(GLenum mode, const void* vertices, size_t bytes) {
    const Mat4 mvp = modelViewProjection();
    mixValue(mode);
    // The vertices are still untransformed here, so without the matrix a node that only moved
    // would hash the same.
    mixValue(mvp);
    mixIntoFingerprint(vertices, bytes);
}

void Renderer::contextCreated() {
    flushQueuedQuads();
    // The raised generation makes ensureBuffers() take new names and keeps Texture2D from deleting
    // names of the old context.
    ++generation_;
    invalidateStateCache();
    framebuffer_ = 0;
}

}  // namespace engine
