/*
 * Runs a panel that is dragged off the window: downwards when vertical_ is set, otherwise to the
 * left or right according to leftHanded_. On tablets repositionPanel chooses the size, direction
 * and resting place, on which hide, the tip and the touch handlers rely. A touch saves its
 * starting point, moves the panel with the finger, and at its end either posts a notification or
 * puts the panel back. The animation interval is changed while the touch lasts.
 */
#include "sudoku/gui/VxSudSumCombinationsPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/action/Action.h"
#include "engine/app/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/touch/Touch.h"
#include "generic/app/VxAppUtils.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/gui/VxSudSwipeTipNode.h"

namespace {

constexpr double kDragInterval = 1.0 / 60;
// The panel's extent across the window on tablets, in zoom units.
constexpr float kTabletPanelExtent = 280;

}  // namespace

engine::RefPtr<VxSudSumCombinationsPanel> VxSudSumCombinationsPanel::create(engine::Rect rect) {
    return engine::createNode<VxSudSumCombinationsPanel>(rect);
}

bool VxSudSumCombinationsPanel::init(engine::Rect rect) {
    if (!Layer::init()) return false;
    setContentSize(rect.size);
    float zoom = VxGenGuiUtils::getZoomFactor();
    tipSize_ = 5 * zoom;
    swipeLimit_ = 40 * zoom;
    // Set before repositionPanel, which leaves the direction alone on devices other than tablets.
    vertical_ = true;
    repositionPanel();
    setVisible(false);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(std::numeric_limits<int>::min());
    setTouchEnabled(true);
    return true;
}

void VxSudSumCombinationsPanel::setContentSize(engine::Size size) {
    Layer::setContentSize(size);
    // draw fills this rectangle, so it has to follow the content size.
    paintRect_ = {{0, 0}, size};
}

void VxSudSumCombinationsPanel::repositionPanel() {
    engine::Size win = engine::Director::shared().winSize();
    if (VxAppUtils::isDeviceTablet()) {
        // A 1024 x 768 window at zoom 1 gives a 280 x 768 panel at x = 744, or at x = 0 when
        // left-handed. In a portrait window the panel is as wide as the window, so x is 0 either
        // way.
        vertical_ = win.width < win.height;
        float extent = kTabletPanelExtent * VxGenGuiUtils::getZoomFactor();
        setContentSize(vertical_ ? engine::Size(win.width, extent) : engine::Size(extent, win.height));
        setAnchorPoint({0, 0});
        setPosition(leftHanded_ ? 0 : win.width - contentSize_.width, 0);
    } else {
        setPosition(0, 0);
    }
    if (visible_) addDraggingTipNodeDelayed();
}

engine::Color4B VxSudSumCombinationsPanel::drawBackgroundColor() { return backgroundColour_; }

bool VxSudSumCombinationsPanel::isPanelTouched(engine::Touch* touch) {
    // Refusing touches while actions run keeps a finger from moving the panel during a slide.
    if (!visible_ || numberOfRunningActions() > 0) return false;
    return engine::Rect({0, 0}, contentSize_).containsPoint(convertTouchToNodeSpace(touch));
}

void VxSudSumCombinationsPanel::setLeftHanded(bool leftHanded) {
    leftHanded_ = leftHanded;
    repositionPanel();
}

void VxSudSumCombinationsPanel::speedUpAnimation() {
    engine::Director& director = engine::Director::shared();
    // Each call needs its restoreAnimation before the next one, or the drag interval itself would
    // be saved as the one to go back to.
    savedInterval_ = director.animationInterval();
    director.setAnimationInterval(kDragInterval);
}

void VxSudSumCombinationsPanel::restoreAnimation() {
    if (savedInterval_ > 0) engine::Director::shared().setAnimationInterval(savedInterval_);
}

void VxSudSumCombinationsPanel::hide(bool animated) {
    if (!animated) {
        // Hidden first, so that repositionPanel does not schedule a new tip.
        setVisible(false);
        repositionPanel();
        return;
    }
    if (!visible_) return;
    stopAllActions();
    engine::Size win = engine::Director::shared().winSize();
    engine::Vec2 target;
    float distance = 0, extent = 0;
    if (vertical_) {
        target = {0, -contentSize_.height};
        extent = contentSize_.height;
        distance = extent - std::fabs(position_.y);
    } else if (leftHanded_) {
        target = {-contentSize_.width, 0};
        extent = contentSize_.width;
        distance = extent - std::fabs(position_.x);
    } else {
        target = {win.width, 0};
        extent = contentSize_.width;
        distance = win.width - position_.x;
    }
    // The time shrinks with the distance left, so the speed stays the same after a drag: a panel
    // 280 high at y = -70 has 210 to go and takes 0.75 of kSlideDuration.
    float duration = extent > 0 ? kSlideDuration * std::max(0.0f, distance) / extent : 0;
    runAction(engine::Sequence::create({engine::MoveTo::create(duration, target),
                                        engine::Call::create([this] { onHideAnimationEnded(); })}));
}

void VxSudSumCombinationsPanel::onShowAnimationEnded() {
    stopAllActions();
    restoreAnimation();
}

void VxSudSumCombinationsPanel::onHideAnimationEnded() {
    setVisible(false);
    stopAllActions();
    repositionPanel();
}

void VxSudSumCombinationsPanel::addDraggingTipNodeDelayed() {
    // Cancelling the pending call first means that several repositions in a row build the tip
    // once.
    VxAppUtils::cancelPerformSelector(kDraggingTipCallTag);
    VxAppUtils::performSelector(this, &VxSudSumCombinationsPanel::addDraggingTipNode, 0, kDraggingTipCallTag);
}

void VxSudSumCombinationsPanel::addDraggingTipNode() {
    removeChildByTag(kDraggingTipTag);
    auto tip = VxSudSwipeTipNode::create(draggingTipNodeFrame(), vertical_, leftHanded_, familyColour_);
    if (!tip) return;
    tip->setPosition(draggingTipNodePosition());
    addChild(tip.get(), 0, kDraggingTipTag);
}

engine::Rect VxSudSumCombinationsPanel::draggingTipNodeFrame() const {
    if (vertical_) return {0, 0, std::floor(contentSize_.width / 5), tipSize_};
    return {0, 0, tipSize_, std::floor(contentSize_.height / 5)};
}

engine::Vec2 VxSudSumCombinationsPanel::draggingTipNodePosition() const {
    float w = contentSize_.width, h = contentSize_.height;
    // For a panel of 768 x 280 with tipSize_ 5, the tip is 153 wide and is placed at (307.5,
    // 267.5), centred near the top edge. Side panels have it near their inner edge.
    if (vertical_) return {(w - std::floor(w / 5)) / 2, h - 2.5f * tipSize_};
    float y = (h - std::floor(h / 5)) / 2;
    if (leftHanded_) return {std::ceil(w - 2.5f * tipSize_), y};
    return {std::ceil(2.5f * tipSize_), y};
}

void VxSudSumCombinationsPanel::draw() {
    engine::Renderer& renderer = engine::Renderer::shared();
    renderer.setBlendFunc(engine::BlendFunc::alpha());
    engine::draw::solidRect(paintRect_.origin, {paintRect_.maxX(), paintRect_.maxY()},
                            engine::Color4F::from(drawBackgroundColor()));
    // The background is blended with straight alpha; the renderer is shared, so premultiplied
    // blending is set again for what is drawn next.
    renderer.setBlendFunc(engine::BlendFunc::premultiplied());
}

bool VxSudSumCombinationsPanel::onTouchBegan(engine::Touch* touch) {
    if (!isPanelTouched(touch)) return false;
    touchStart_ = touch->locationInView();
    startPosition_ = position_;
    dismissed_ = false;
    speedUpAnimation();
    return true;
}

void VxSudSumCombinationsPanel::onTouchMoved(engine::Touch* touch) {
    if (!isPanelTouched(touch)) return;
    engine::Vec2 at = touch->locationInView();
    if (vertical_) {
        // View y grows downwards but node y upwards, hence the minus. A finger going from 100 to
        // 130 lowers the panel by 30, and the max stops it from being pulled above its start.
        setPosition(startPosition_.x, startPosition_.y - std::max(0.0f, at.y - touchStart_.y));
        return;
    }
    float d = touchStart_.x - at.x;
    // Keeps only movement towards the panel's own side of the window; the other direction becomes
    // 0.
    d = leftHanded_ ? std::max(0.0f, d) : std::min(0.0f, d);
    setPosition(startPosition_.x - d, startPosition_.y);
}

void VxSudSumCombinationsPanel::onTouchEnded(engine::Touch* touch) {
    restoreAnimation();
    engine::Vec2 at = touch->locationInView();
    float limit, dragged;
    if (vertical_) {
        // A quarter of the panel caps the limit for small sizes: at zoom 1, a height of 280 gives
        // min(70, 40) = 40, and a height of 120 gives 30.
        limit = std::min(contentSize_.height / 4, swipeLimit_);
        dragged = at.y - touchStart_.y;
    } else {
        limit = std::min(contentSize_.width / 4, swipeLimit_);
        dragged = leftHanded_ ? touchStart_.x - at.x : at.x - touchStart_.x;
    }
    if (dragged > limit) {
        // Set before the post, so observers already see it. The panel stays where the finger left
        // it, and an animated hide continues from there.
        dismissed_ = true;
        engine::NotificationCenter::shared().post(NOTIFY_TAP_ON_SUM_COMBINATION_PANEL);
    } else {
        setPosition(startPosition_);
    }
}

void VxSudSumCombinationsPanel::onTouchCancelled(engine::Touch*) {
    // A cancelled touch posts nothing, however far the panel was dragged.
    setPosition(startPosition_);
    restoreAnimation();
}
