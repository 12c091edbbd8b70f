/*
 * Sets up an offscreen EGL context on native hosts, draws frames into a texture-backed framebuffer
 * and maps between design units and frame pixels. The first shared() call creates the context,
 * then the renderer is told of it before any GL object is made. Frame and design sizes feed
 * updateScale(), whose two factors drive the viewport, the visible area and the conversion of
 * touch points. A frame starts with bindFrame(), and readFrame() copies its pixels back
 * afterwards. The scaling and readback code is also compiled for the browser, where the context
 * and framebuffer functions are defined elsewhere.
 */
#include "engine/render/GLView.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

#ifndef __EMSCRIPTEN__
// The offscreen context of native hosts; the browser's canvas context is in GLViewWeb.cpp.
namespace {
constexpr const char* kTag = "engine";
}  // namespace

// Defined here so that the header needs no EGL types; the constructor and destructor must
// therefore also live where this struct is complete.
struct GLView::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // a small pbuffer when the display cannot go surfaceless
    bool surfaceless = false;
};

GLView::GLView() : egl_(std::make_unique<Egl>()) {}

GLView::~GLView() { destroyContext(); }

bool GLView::createContext() {
    Egl& e = *egl_;
    // The display and config outlive destroyContext(), so re-creating a context after a surface
    // loss skips this block.
    if (e.display == EGL_NO_DISPLAY) {
        // First choice: Mesa's surfaceless platform (no window system, no GPU needed).
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // If this platform cannot be initialized, e.display stays unset and the default
            // display is tried next.
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
                e.display = d;
                e.surfaceless = true;
            }
        }
        if (e.display == EGL_NO_DISPLAY) {
            EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
            if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) {
                ENGINE_LOGE(kTag, "no EGL display can be made (error 0x%x)", eglGetError());
                return false;
            }
            e.display = d;
            e.surfaceless = false;
        }
        // The colour sizes are minimums, so a config with at least 8 bits per channel is accepted.
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                        EGL_RED_SIZE,        8,                  EGL_GREEN_SIZE,   8,
                                        EGL_BLUE_SIZE,       8,                  EGL_ALPHA_SIZE,   8,
                                        EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(e.display, configAttribs, &e.config, 1, &count) || count < 1) {
            ENGINE_LOGE(kTag, "no EGL config for GL ES 2.0");
            return false;
        }
        eglBindAPI(EGL_OPENGL_ES_API);
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    e.context = eglCreateContext(e.display, e.config, EGL_NO_CONTEXT, contextAttribs);
    if (e.context == EGL_NO_CONTEXT) {
        ENGINE_LOGE(kTag, "eglCreateContext failed (error 0x%x)", eglGetError());
        return false;
    }
    if (!e.surfaceless) {
        // The pbuffer only gives the context something to be current on; frames go to the
        // framebuffer object, so its 16 x 16 size does not limit them.
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        e.surface = eglCreatePbufferSurface(e.display, e.config, pbufferAttribs);
    }
    if (!eglMakeCurrent(e.display, e.surface, e.surface, e.context)) {
        ENGINE_LOGE(kTag, "eglMakeCurrent failed (error 0x%x)", eglGetError());
        destroyContext();
        return false;
    }
    // Must run before any GL object is made or bound: the renderer's record of bindings and its
    // generation have to belong to the new context when ensureFramebuffer() uses them.
    Renderer::shared().contextCreated();
    // The old names died with the previous context, so they are forgotten rather than deleted,
    // which makes ensureFramebuffer() build new ones.
    framebuffer_ = 0;
    colorTexture_ = 0;
    fbWidth_ = fbHeight_ = 0;
    description_ = std::string(e.surfaceless ? "EGL surfaceless, " : "EGL pbuffer, ") +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Rows are taken as tightly packed. With GL's default alignment of 4, a 3-byte row would be
    // read as if padded to 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return ensureFramebuffer();
}

void GLView::destroyContext() {
    Egl& e = *egl_;
    if (e.display == EGL_NO_DISPLAY) return;
    // The context is released first, because EGL puts off destroying a context or surface that is
    // still current.
    eglMakeCurrent(e.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (e.surface != EGL_NO_SURFACE) eglDestroySurface(e.display, e.surface);
    if (e.context != EGL_NO_CONTEXT) eglDestroyContext(e.display, e.context);
    e.surface = EGL_NO_SURFACE;
    e.context = EGL_NO_CONTEXT;
}

#endif  // __EMSCRIPTEN__

GLView* GLView::shared() {
    static GLView* view = nullptr;
    // Remembers the attempt, not the success: after one failure later calls return null without
    // trying again.
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto* v = new GLView();
        if (v->createContext()) view = v;
        else delete v;
    }
    return view;
}

bool GLView::simulateSurfaceLoss() {
    destroyContext();
    return createContext();
}

#ifndef __EMSCRIPTEN__

bool GLView::ensureFramebuffer() {
    // Rounds to whole pixels and keeps at least 1, so an empty frame size still gives a valid 1 x
    // 1 texture.
    int w = std::max(1, static_cast<int>(std::lround(frameSize_.width)));
    int h = std::max(1, static_cast<int>(std::lround(frameSize_.height)));
    // Makes repeated calls cheap, which matters because bindFrame() calls this for every frame.
    if (framebuffer_ && w == fbWidth_ && h == fbHeight_) return true;
    Renderer& r = Renderer::shared();
    if (!colorTexture_) glGenTextures(1, &colorTexture_);
    r.bindTexture2D(colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, which this texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    r.bindFramebuffer(framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ENGINE_LOGE(kTag, "frame buffer incomplete (0x%x)", status);
        return false;
    }
    // The size is recorded only on success, so after an incomplete framebuffer the next call tries
    // again.
    fbWidth_ = w;
    fbHeight_ = h;
    return true;
}
#endif  // __EMSCRIPTEN__

void GLView::setFrameSize(float width, float height) {
    frameSize_ = {width, height};
    ensureFramebuffer();
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
    updateScale();
}

Size GLView::designResolutionSize() const { return designSize_.isEmpty() ? frameSize_ : designSize_; }

// ExactFit keeps both factors; the other policies share one. With a 480 x 320 design in a 960 x
// 800 frame the factors are 2 and 2.5: NoBorder uses 2.5, ShowAll uses 2. An empty size gives 1,
// which avoids dividing by zero.
void GLView::updateScale() {
    Size design = designResolutionSize();
    if (design.isEmpty() || frameSize_.isEmpty()) {
        scaleX_ = scaleY_ = 1;
        return;
    }
    scaleX_ = frameSize_.width / design.width;
    scaleY_ = frameSize_.height / design.height;
    if (policy_ == ResolutionPolicy::NoBorder) scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    if (policy_ == ResolutionPolicy::ShowAll) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
}

// Centres the scaled design. In a 960 x 800 frame, a 480 x 320 design at scale 2 gives 960 x 640
// at y 80; at 2.5 it gives 1200 x 800 at x -120, and the negative origin is what crops the sides.
Rect GLView::viewportRect() const {
    Size design = designResolutionSize();
    float w = design.width * scaleX_, h = design.height * scaleY_;
    return {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
}

Size GLView::visibleSize() const {
    Size design = designResolutionSize();
    if (policy_ != ResolutionPolicy::NoBorder) return design;
    // At scale 2.5, a 960 x 800 frame shows min(480, 384) by min(320, 320) of a 480 x 320 design,
    // so 384 x 320 is visible and visibleOrigin() gives (48, 0).
    return {std::min(design.width, frameSize_.width / scaleX_), std::min(design.height, frameSize_.height / scaleY_)};
}

Vec2 GLView::visibleOrigin() const {
    Size design = designResolutionSize(), visible = visibleSize();
    return {(design.width - visible.width) / 2, (design.height - visible.height) / 2};
}

// Points on the borders fall outside the design area and are not clamped. With a viewport at y 80
// and scale 2, frame point (480, 400) becomes (240, 160), while y 0 becomes -40.
Vec2 GLView::frameToDesign(Vec2 p) const {
    Rect vp = viewportRect();
    // The viewport is centred, so its distance from the top equals that from the bottom.
    return {(p.x - vp.origin.x) / scaleX_, (p.y - vp.origin.y) / scaleY_};
}

void GLView::bindFrame() {
    ensureFramebuffer();
    Renderer& r = Renderer::shared();
    r.bindFramebuffer(framebuffer_);
    Rect vp = viewportRect();
    r.setViewport(static_cast<int>(std::lround(vp.origin.x)), static_cast<int>(std::lround(vp.origin.y)),
                  static_cast<int>(std::lround(vp.size.width)), static_cast<int>(std::lround(vp.size.height)));
}

RefPtr<Image> GLView::readFrame() {
    // Nothing drawn yet (the browser's canvas is framebuffer 0, so the size tells).
    if (fbWidth_ <= 0 || fbHeight_ <= 0) return nullptr;
    Renderer& r = Renderer::shared();
    // The caller's framebuffer is bound again after the read, so reading in the middle of other
    // drawing does not redirect it.
    GLuint previous = r.boundFramebuffer();
    r.bindFramebuffer(framebuffer_);
    std::vector<uint8_t> rows(static_cast<size_t>(fbWidth_) * fbHeight_ * 4);
    glReadPixels(0, 0, fbWidth_, fbHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    r.bindFramebuffer(previous);
    // GL's first row is the bottom one.
    std::vector<uint8_t> pixels(rows.size());
    size_t stride = static_cast<size_t>(fbWidth_) * 4;
    for (int y = 0; y < fbHeight_; ++y) {
        // Output row 0 takes the last row read, which turns GL's bottom-up order into top-down.
        std::memcpy(&pixels[y * stride], &rows[(fbHeight_ - 1 - y) * stride], stride);
    }
    // Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return Image::createWithRGBA(std::move(pixels), fbWidth_, fbHeight_, true);
}

}  // namespace engine
