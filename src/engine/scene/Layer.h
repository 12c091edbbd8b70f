#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;

// How a layer takes touches: one at a time with claiming (the usual way), or all the
// unclaimed touches of an event at once.
enum class TouchMode { OneByOne, AllAtOnce };

// A window-sized node that can receive touches. While it is running and touch handling
// is on, it is registered with the director's touch dispatcher with its priority (lower
// values see touches first) and, one by one, claims a touch by returning true from
// onTouchBegan; a swallowing layer (the default) hides a claimed touch from later
// handlers. The handlers are public, so another node may call them directly.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
    ~Layer() override;

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    TouchMode touchMode() const { return touchMode_; }
    void setTouchMode(TouchMode mode);
    int touchPriority() const { return touchPriority_; }
    void setTouchPriority(int priority);
    bool swallowsTouches() const { return swallowsTouches_; }
    void setSwallowsTouches(bool swallows);

    // One-by-one handlers.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // All-at-once handlers.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches);

    void onEnter() override;
    void onExit() override;

private:
    void registerForTouches();
    void unregisterForTouches();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::OneByOne;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
};

// A layer filled with one colour and opacity over its content size, drawn with its
// blend function (straight alpha by default).
class ColorLayer : public Layer {
public:
    static RefPtr<ColorLayer> create(Color4B color);
    static RefPtr<ColorLayer> create(Color4B color, float width, float height);
    bool init() override;
    bool init(Color4B color, float width, float height);

    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    void changeWidth(float width) { setContentSize({width, contentSize_.height}); }
    void changeHeight(float height) { setContentSize({contentSize_.width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }
    void draw() override;

private:
    BlendFunc blend_ = BlendFunc::alpha();
};

}  // namespace engine
