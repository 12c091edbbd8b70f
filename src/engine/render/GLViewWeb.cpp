// The browser's drawing surface: a WebGL 1 context (OpenGL ES 2.0) on the page's canvas.
// Frames are drawn straight into the canvas (framebuffer 0), which keeps its pixels
// between frames, so an unchanged frame that is not drawn still shows and can be read.
#ifdef __EMSCRIPTEN__

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
constexpr const char* kTag = "engine";
// The page's canvas the engine draws on.
constexpr const char* kCanvas = "#canvas";
}  // namespace

struct GLView::Egl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
};

GLView::GLView() : egl_(std::make_unique<Egl>()) {}

GLView::~GLView() { destroyContext(); }

bool GLView::createContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // the frame is opaque, as a screen shows it
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // the views draw their own smooth edges
    attributes.premultipliedAlpha = EM_TRUE;
    // Frames at rest are not drawn again: the canvas must keep the last one.
    attributes.preserveDrawingBuffer = EM_TRUE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        ENGINE_LOGE(kTag, "no WebGL context on %s (error %d)", kCanvas, static_cast<int>(context));
        return false;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        ENGINE_LOGE(kTag, "the WebGL context cannot be made current");
        emscripten_webgl_destroy_context(context);
        return false;
    }
    egl_->context = context;
    Renderer::shared().contextCreated();
    framebuffer_ = 0;
    colorTexture_ = 0;
    fbWidth_ = fbHeight_ = 0;
    description_ = std::string("WebGL 1, ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return ensureFramebuffer();
}

void GLView::destroyContext() {
    if (egl_->context <= 0) return;
    emscripten_webgl_destroy_context(egl_->context);
    egl_->context = 0;
}

// The canvas is the framebuffer: it takes the frame's size in pixels (the page scales it
// to the window through CSS).
bool GLView::ensureFramebuffer() {
    int w = std::max(1, static_cast<int>(std::lround(frameSize_.width)));
    int h = std::max(1, static_cast<int>(std::lround(frameSize_.height)));
    if (w == fbWidth_ && h == fbHeight_) return true;
    if (emscripten_set_canvas_element_size(kCanvas, w, h) != EMSCRIPTEN_RESULT_SUCCESS) {
        ENGINE_LOGE(kTag, "the canvas cannot take %d x %d pixels", w, h);
        return false;
    }
    fbWidth_ = w;
    fbHeight_ = h;
    return true;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
