#pragma once

#include <cstdint>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/Scheduler.h"
#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

class GLView;
class Scene;

// Runs the engine: the scene stack, the frame (timers and actions, then drawing), the
// window size and the services every node uses (scheduler, actions, touches).
// Scene changes take effect at once.
class Director {
public:
    static Director& shared();

    void setGLView(GLView* view);
    GLView* glView() const { return view_; }

    // The window in points: the GL view's design size, or the size set with setWinSize
    // when no GL view is attached (scenes that run without drawing).
    Size winSize() const;
    void setWinSize(Size size) { headlessSize_ = size; }
    Size winSizeInPixels() const { return winSize() * contentScaleFactor(); }
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    float contentScaleFactor() const;
    void setContentScaleFactor(float scale);
    // Seconds between frames that the host should keep.
    double animationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    void setClearColor(const Color4F& color) { clearColor_ = color; }

    // Scene stack.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    void replaceScene(Scene* scene);
    Scene* runningScene() const;
    size_t sceneCount() const { return scenes_.size(); }

    // One frame with the delta from the engine clock since the previous frame
    // (0 for the first frame after a reset or resume).
    void drawFrame();
    // One frame as drawFrame(), but drawn only when it would differ from the frame this
    // drew last (the scene's fingerprint, the window size and the clear colour): a scene
    // at rest costs a pass over its nodes and no GL drawing. true when it drew.
    bool drawFrameIfChanged();
    // One frame with an explicit delta.
    void step(float dt);
    // Timers and actions only.
    void tick(float dt);
    // Drawing only.
    void render();
    // Paused, frames still draw but timers and actions stand still.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    uint32_t lastFrameDrawCalls() const { return lastFrameDrawCalls_; }
    uint64_t framesDrawn() const { return frames_; }

    // GL state every frame starts from: blending on with premultiplied alpha, no depth test.
    void setGLDefaults();
    // After the drawing surface was re-created: forget cached GL state, rebuild shader
    // programs, primitives and every texture, and set the GL defaults again.
    void restoreGraphics();

    // View coordinates (y down) to GL coordinates (y up) and back.
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 glPoint) const;

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actionManager_; }
    TouchDispatcher& touchDispatcher() { return touchDispatcher_; }

    // Back to the state of a fresh process (tests): scenes popped, touches cancelled,
    // timers and actions dropped, not paused, default interval and clock base.
    void reset();

private:
    Director() = default;
    void enter(Scene* scene);
    float frameDelta();
    uint64_t fingerprint();
    void draw();
    void visitScene(Size size);
    void leave(Scene* scene);

    GLView* view_ = nullptr;
    Size headlessSize_;
    double animationInterval_ = 1.0 / 60;
    Color4F clearColor_{0, 0, 0, 1};
    std::vector<RefPtr<Scene>> scenes_;
    bool paused_ = false;
    bool haveLastTime_ = false;
    double lastTime_ = 0;
    uint32_t lastFrameDrawCalls_ = 0;
    // The fingerprint of what drawFrameIfChanged() drew last; any other drawing forgets it.
    uint64_t lastFingerprint_ = 0;
    bool haveFingerprint_ = false;
    uint64_t frames_ = 0;
    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
};

}  // namespace engine
