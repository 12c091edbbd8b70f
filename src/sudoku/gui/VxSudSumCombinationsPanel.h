#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"

// Posted when the panel was swiped far enough towards the window edge; the board then
// closes it.
inline constexpr const char* NOTIFY_TAP_ON_SUM_COMBINATION_PANEL = "tapOnSumCombinationPanel";

// A panel that slides in over the number pad: at the bottom of the window on phones and
// portrait tablets, as a full-height strip at the side on landscape tablets (right, or
// left for left-handed play). It paints a flat background, follows a finger dragging it
// towards the window edge and, dragged far enough, asks to be closed. Subclasses supply
// the content (the hint panel).
class VxSudSumCombinationsPanel : public engine::Layer {
public:
    // The delayed-call tag of adding the swipe grip, and the grip's child tag.
    static constexpr int kDraggingTipCallTag = 2001;
    static constexpr int kDraggingTipTag = -100;
    // The length of a full slide in or out, in seconds.
    static constexpr float kSlideDuration = 0.07f;

    static engine::RefPtr<VxSudSumCombinationsPanel> create(engine::Rect rect);
    bool init(engine::Rect rect);

    // Lays the panel out for the window and the hand; re-adds the grip when visible.
    virtual void repositionPanel();
    // The colour painted over paintRect.
    virtual engine::Color4B drawBackgroundColor();
    // Visible, not moving, and the touch inside the panel.
    virtual bool isPanelTouched(engine::Touch* touch);

    // The application's family colour, for the grip and the buttons (the board sets it).
    engine::Color4B getFamilyColour() const { return familyColour_; }
    void setFamilyColour(engine::Color4B colour) { familyColour_ = colour; }
    bool getLeftHanded() const { return leftHanded_; }
    void setLeftHanded(bool leftHanded);
    bool getVertical() const { return vertical_; }
    bool getDismissed() const { return dismissed_; }
    float getTipSize() const { return tipSize_; }
    float getSwipeLimit() const { return swipeLimit_; }
    engine::Rect getPaintRect() const { return paintRect_; }

    // Slides the panel out of the window (animated) or hides it at once.
    void hide(bool animated);
    void onShowAnimationEnded();
    void onHideAnimationEnded();

    // The swipe grip: added one scheduling step later, once for several layout changes.
    void addDraggingTipNodeDelayed();
    void addDraggingTipNode();
    engine::Rect draggingTipNodeFrame() const;
    engine::Vec2 draggingTipNodePosition() const;

    void draw() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void setContentSize(engine::Size size) override;

protected:
    // Saves the director's frame interval and runs at 60 frames per second.
    void speedUpAnimation();
    void restoreAnimation();

    bool leftHanded_ = false;
    bool vertical_ = true;
    engine::Rect paintRect_;
    engine::Color4B backgroundColour_{216, 204, 186, 255};
    engine::Color4B familyColour_{0, 0, 0, 255};
    float tipSize_ = 0;
    float swipeLimit_ = 0;
    engine::Vec2 touchStart_;
    engine::Vec2 startPosition_;
    bool dismissed_ = false;
    double savedInterval_ = 0;
};
