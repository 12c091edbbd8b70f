/*
 * Passes a host's calls on to the shared director and to the view, touch dispatcher and
 * application behind it. Touches are converted from frame pixels to design points on the way in,
 * and frames are copied out of the view's image on the way back. The only state held here is
 * whether the latest frame() drew. Without a view, sizes are 0 and reading a frame or simulating a
 * surface loss returns false.
 */
#include "engine/host/EngineHost.h"

#include <cmath>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"

namespace engine::host {
namespace {

using Deliver = void (TouchDispatcher::*)(int, const int*, const float*, const float*);

// Frame pixels to design points, then to the dispatcher.
void deliver(Deliver method, int count, const int* ids, const float* xs, const float* ys) {
    if (count <= 0 || !ids || !xs || !ys) return;
    Director& d = Director::shared();
    // The copies start as the raw coordinates, so without a view the touches are still delivered,
    // in unconverted pixels.
    std::vector<float> px(xs, xs + count), py(ys, ys + count);
    if (GLView* view = d.glView()) {
        for (int i = 0; i < count; ++i) {
            Vec2 p = view->frameToDesign({xs[i], ys[i]});
            px[i] = p.x;
            py[i] = p.y;
        }
    }
    (d.touchDispatcher().*method)(count, ids, px.data(), py.data());
}

}  // namespace

namespace {
bool lastChanged = false;
}

void frame() { lastChanged = Director::shared().drawFrameIfChanged(); }

bool lastFrameChanged() { return lastChanged; }

void touchesBegin(int count, const int* ids, const float* xs, const float* ys) {
    deliver(&TouchDispatcher::touchesBegan, count, ids, xs, ys);
}
void touchesMove(int count, const int* ids, const float* xs, const float* ys) {
    deliver(&TouchDispatcher::touchesMoved, count, ids, xs, ys);
}
void touchesEnd(int count, const int* ids, const float* xs, const float* ys) {
    deliver(&TouchDispatcher::touchesEnded, count, ids, xs, ys);
}
void touchesCancel(int count, const int* ids, const float* xs, const float* ys) {
    deliver(&TouchDispatcher::touchesCancelled, count, ids, xs, ys);
}

// The application's callback runs before the director pauses, and resume() mirrors that order: the
// director is running again when the foreground callback is called.
void pause() {
    if (Application* app = Application::shared()) app->onEnterBackground();
    Director::shared().pause();
}

void resume() {
    Director::shared().resume();
    if (Application* app = Application::shared()) app->onEnterForeground();
}

int frameWidth() {
    GLView* view = Director::shared().glView();
    return view ? static_cast<int>(std::lround(view->frameSize().width)) : 0;
}

int frameHeight() {
    GLView* view = Director::shared().glView();
    return view ? static_cast<int>(std::lround(view->frameSize().height)) : 0;
}

// The output arguments are written only on success; on false they keep their former values.
bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    GLView* view = Director::shared().glView();
    RefPtr<Image> image = view ? view->readFrame() : nullptr;
    if (!image) return false;
    rgba = image->data();
    width = image->width();
    height = image->height();
    return true;
}

bool readFrameARGB(std::vector<uint32_t>& argb, int& width, int& height) {
    std::vector<uint8_t> rgba;
    if (!readFrame(rgba, width, height)) return false;
    argb.resize(rgba.size() / 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // The bytes 11 22 33 FF (hex, in R, G, B, A order) become the word 0xFF112233. Shifting,
        // instead of copying memory, gives the same value on any byte order.
        argb[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    return true;
}

bool simulateSurfaceLoss() {
    GLView* view = Director::shared().glView();
    if (!view) return false;
    // Touches are cancelled while the view still has its surface, and only once a view is known to
    // exist.
    Director::shared().touchDispatcher().cancelAllTouches();
    return view->simulateSurfaceLoss();
}

double animationInterval() { return Director::shared().animationInterval(); }

}  // namespace engine::host
