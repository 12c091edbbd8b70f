/*
 * Sizes scenes and layers to the window and keeps a layer's entry in the director's touch
 * dispatcher in step with its settings. The setters store a changed value but reach the dispatcher
 * only in a running layer; for others, onEnter registers later with whatever is stored by then.
 * ColorLayer builds on this and fills its content rectangle with one blended colour.
 */
#include "engine/scene/Layer.h"

#include "engine/app/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Scene.h"

namespace engine {

RefPtr<Scene> Scene::create() { return createNode<Scene>(); }

bool Scene::init() {
    setContentSize(Director::shared().winSize());
    return true;
}

RefPtr<Layer> Layer::create() { return createNode<Layer>(); }

bool Layer::init() {
    setContentSize(Director::shared().winSize());
    return true;
}

// Does not look at touchEnabled_ or running_ first, so removal is requested even if onExit never
// ran.
Layer::~Layer() { unregisterForTouches(); }

void Layer::registerForTouches() {
    TouchDispatcher& d = Director::shared().touchDispatcher();
    if (touchMode_ == TouchMode::OneByOne) d.addTargetedHandler(this, touchPriority_, swallowsTouches_);
    else d.addAllAtOnceHandler(this, touchPriority_);
}

void Layer::unregisterForTouches() { Director::shared().touchDispatcher().removeHandler(this); }

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled) registerForTouches();
    else unregisterForTouches();
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode_) return;
    touchMode_ = mode;
    // The mode decides which dispatcher call registerForTouches makes, so a live layer has to
    // register again.
    if (running_ && touchEnabled_) registerForTouches();
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    if (running_ && touchEnabled_) Director::shared().touchDispatcher().setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == swallowsTouches_) return;
    swallowsTouches_ = swallows;
    if (running_ && touchEnabled_) registerForTouches();
}

// Claims nothing by default: a one-by-one layer must override this to receive the rest of a touch.
bool Layer::onTouchBegan(Touch*) { return false; }
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&) {}

void Layer::onEnter() {
    // Sets running_ and enters the children first, so child layers register before this one.
    Node::onEnter();
    if (touchEnabled_) registerForTouches();
}

void Layer::onExit() {
    // Leaves the dispatcher before the base class pauses the node and clears running_;
    // touchEnabled_ keeps its value, so the next onEnter registers again.
    if (touchEnabled_) unregisterForTouches();
    Node::onExit();
}

RefPtr<ColorLayer> ColorLayer::create(Color4B color) {
    Size win = Director::shared().winSize();
    return create(color, win.width, win.height);
}

RefPtr<ColorLayer> ColorLayer::create(Color4B color, float width, float height) {
    return createNode<ColorLayer>(color, width, height);
}

bool ColorLayer::init() {
    Size win = Director::shared().winSize();
    return init({0, 0, 0, 0}, win.width, win.height);
}

bool ColorLayer::init(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    // The colour is split into the node's own tint and opacity, so later setColor and setOpacity
    // calls change what draw() fills with.
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw() {
    GLProgram* program = ShaderCache::shared().program(kShaderPositionColor);
    if (!program) return;
    float w = contentSize_.width, h = contentSize_.height;
    // Straight colour; a premultiplying blend function gets premultiplied colours.
    Color4F c = Color4F::from(color_, opacity_ / 255.0f);
    // For example, red 255 at opacity 128 is (1, 0, 0, 0.502) straight and (0.502, 0, 0, 0.502)
    // premultiplied. Without this step a GL_ONE source would add the colour at full strength.
    if (blend_.src == GL_ONE) c = c.premultiplied();
    // Strip order: the two triangles share the diagonal between the second and third vertices.
    // Listing the corners around the edge would not cover the rectangle.
    const ColorVertex vertices[] = {
        {0, 0, c.r, c.g, c.b, c.a}, {w, 0, c.r, c.g, c.b, c.a}, {0, h, c.r, c.g, c.b, c.a}, {w, h, c.r, c.g, c.b, c.a}};
    Renderer& r = Renderer::shared();
    program->use();
    program->setUniformsForBuiltins();
    r.setBlendFunc(blend_);
    r.drawColored(Primitive::TriangleStrip, vertices, 4);
}

}  // namespace engine
