/*
 * Drives the frame loop and the scene stack. A frame first ticks timers and then actions, unless
 * paused, and then visits the top scene, either to draw it or to compute a fingerprint that tells
 * whether drawing is needed. The last scene on the stack is the running one, and changes to the
 * stack call its enter, exit and cleanup hooks at once. Sizes come from the attached view, or from
 * the headless size without one. At static initialisation the unit also installs the director's
 * scheduler as the program's deferred calls.
 */
#include "engine/app/Director.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/DeferredCalls.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

Director& Director::shared() {
    static Director* director = new Director();  // never destroyed: nodes may outlive statics
    return *director;
}

void Director::setGLView(GLView* view) {
    view_ = view;
    if (view_) setGLDefaults();
}

Size Director::winSize() const { return view_ ? view_->designResolutionSize() : headlessSize_; }

Size Director::visibleSize() const { return view_ ? view_->visibleSize() : headlessSize_; }

Vec2 Director::visibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2(); }

float Director::contentScaleFactor() const { return Renderer::shared().contentScaleFactor(); }

void Director::setContentScaleFactor(float scale) { Renderer::shared().setContentScaleFactor(scale); }

// Together with leave(), tolerates null and a scene already in the wanted state, so callers can
// pass runningScene() even when the stack is empty.
void Director::enter(Scene* scene) {
    if (scene && !scene->isRunning()) scene->onEnter();
}

void Director::leave(Scene* scene) {
    if (scene && scene->isRunning()) scene->onExit();
}

void Director::runWithScene(Scene* scene) {
    if (!scene || !scenes_.empty()) return;
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    // The covered scene exits but stays on the stack without cleanup, ready to be entered again by
    // a pop. This has to precede the append, since runningScene() is whatever is last.
    leave(runningScene());
    scenes_.emplace_back(scene);
    enter(scene);
}

void Director::popScene() {
    if (scenes_.empty()) return;
    // Holds a reference so the scene outlives its removal from the stack until onExit and cleanup
    // have run.
    RefPtr<Scene> top = scenes_.back();
    scenes_.pop_back();
    leave(top.get());
    top->cleanup();
    enter(runningScene());
}

void Director::popToRootScene() {
    if (scenes_.size() <= 1) return;
    // Only the top scene is running; those beneath exited when they were covered. With four scenes
    // this makes one exit, three cleanups and one enter of the root.
    leave(runningScene());
    while (scenes_.size() > 1) {
        RefPtr<Scene> top = scenes_.back();
        scenes_.pop_back();
        top->cleanup();
    }
    enter(runningScene());
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (scenes_.empty()) {
        pushScene(scene);
        return;
    }
    // The reference keeps the old scene alive while its slot is overwritten; the stack depth stays
    // the same.
    RefPtr<Scene> old = scenes_.back();
    leave(old.get());
    old->cleanup();
    scenes_.back() = scene;
    enter(scene);
}

Scene* Director::runningScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

float Director::frameDelta() {
    double now = Clock::seconds();
    // The clock can be set back, so a negative difference counts as 0. The subtraction is done in
    // double because floats near 1.7 billion, the size of epoch seconds, lie 128 apart.
    float dt = haveLastTime_ ? static_cast<float>(std::max(0.0, now - lastTime_)) : 0.0f;
    lastTime_ = now;
    haveLastTime_ = true;
    return dt;
}

void Director::drawFrame() { step(frameDelta()); }

bool Director::drawFrameIfChanged() {
    float dt = frameDelta();
    // Timers and actions advance even when the frame turns out unchanged and nothing is drawn.
    if (!paused_) tick(dt);
    if (!view_) return false;
    const uint64_t print = fingerprint();
    if (haveFingerprint_ && print == lastFingerprint_) return false;
    draw();
    lastFingerprint_ = print;
    haveFingerprint_ = true;
    return true;
}

// Makes the same clear and visitScene calls as draw(), between beginFingerprint and
// endFingerprint. Keep the two in step: something drawn there but not covered here could change
// without causing a redraw.
uint64_t Director::fingerprint() {
    Renderer& r = Renderer::shared();
    r.beginFingerprint();
    const Size frame = view_->frameSize(), size = winSize();
    r.mixValue(frame);
    r.mixValue(size);
    r.mixValue(r.contentScaleFactor());
    r.clear(clearColor_);
    visitScene(size);
    return r.endFingerprint();
}

void Director::step(float dt) {
    if (!paused_) tick(dt);
    render();
}

void Director::tick(float dt) {
    scheduler_.update(dt);
    actionManager_.update(dt);
}

void Director::render() {
    // The next drawFrameIfChanged() then draws whatever its fingerprint is.
    haveFingerprint_ = false;
    draw();
}

void Director::visitScene(Size size) {
    Renderer& r = Renderer::shared();
    // One unit is one point, with the origin at the bottom left and y pointing up.
    r.setProjection(Mat4::orthographic(0, size.width, 0, size.height));
    r.loadIdentity();
    r.setBlendFunc(BlendFunc::premultiplied());
    if (Scene* scene = runningScene()) {
        // Keeps the scene alive if code run during the visit takes it off the stack.
        RefPtr<Scene> keep(scene);
        scene->visit();
    }
}

void Director::draw() {
    if (!view_) return;
    Renderer& r = Renderer::shared();
    uint64_t before = r.totalDrawCalls();
    view_->bindFrame();
    r.clear(clearColor_);
    visitScene(winSize());
    r.flush();
    // Read after the flush, so draws still pending in the renderer are counted for this frame.
    lastFrameDrawCalls_ = static_cast<uint32_t>(r.totalDrawCalls() - before);
    ++frames_;
}

void Director::pause() { paused_ = true; }

void Director::resume() {
    paused_ = false;
    haveLastTime_ = false;  // the time spent paused is not a frame delta
}

void Director::setGLDefaults() {
    Renderer& r = Renderer::shared();
    r.setDefaultCapabilities();
    r.setBlendFunc(BlendFunc::premultiplied());
}

void Director::restoreGraphics() {
    haveFingerprint_ = false;
    // Comes first: the new surface has none of the remembered GL state, and a stale cache could
    // suppress calls that are needed.
    Renderer::shared().invalidateStateCache();
    ShaderCache::shared().reloadDefaultShaders();
    draw::reinit();
    TextureCache::shared().reloadAllTextures();
    setGLDefaults();
}

// The flip is its own inverse, so convertToUI uses the same formula: at height 480, y 100 becomes
// 380 and then 100 again.
Vec2 Director::convertToGL(Vec2 p) const { return {p.x, winSize().height - p.y}; }

Vec2 Director::convertToUI(Vec2 p) const { return {p.x, winSize().height - p.y}; }

void Director::reset() {
    // Touches are cancelled while the scenes still exist. Actions and timers are dropped after the
    // pops, which also removes those that exit hooks added. The view, the headless size and the
    // frame count are kept.
    touchDispatcher_.cancelAllTouches();
    while (!scenes_.empty()) popScene();
    actionManager_.removeAllActions();
    scheduler_.unscheduleEverything();
    paused_ = false;
    haveLastTime_ = false;
    haveFingerprint_ = false;
    animationInterval_ = 1.0 / 60;
    clearColor_ = {0, 0, 0, 1};
}

namespace {

// The director's timers as the deferred calls of the code below the engine (the puzzle's
// autosave), installed whenever the engine is part of the program.
class DirectorCalls final : public DeferredCalls {
public:
    bool isScheduled(const void* owner, const std::string& key) const override {
        return Director::shared().scheduler().isScheduled(owner, key);
    }
    void scheduleOnce(const void* owner, const std::string& key, std::function<void(float)> call,
                      float delay) override {
        Director::shared().scheduler().scheduleOnce(owner, key, std::move(call), delay);
    }
    void unscheduleAll(const void* owner) override { Director::shared().scheduler().unscheduleAll(owner); }
};

DirectorCalls directorCalls;
// Initialised after directorCalls, which is declared above it; the comma expression exists to run
// install() during static initialisation.
[[maybe_unused]] const bool directorCallsInstalled = (DeferredCalls::install(&directorCalls), true);

}  // namespace

}  // namespace engine
