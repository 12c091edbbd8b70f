// The board view's gesture recogniser: taps, long presses and one-finger drags that move
// the cursor, two-finger pans and pinches, and the hand-off of touches with the input
// menu. Times come from the engine clock.
#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/UserDefaults.h"
#include "engine/menu/Menu.h"
#include "engine/touch/Touch.h"
#include "generic/app/GenericApplication.h"
#include "generic/app/VxAppUtils.h"
#include "generic/gui/VxGenGuiBoard.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/gui/VxGenGuiUtils.h"

using engine::RefPtr;
using engine::Touch;
using engine::Vec2;

namespace {

constexpr const char* kLongPressKey = "VxGenGuiBoard.longPress";
// Weights of the motion components and the ratio by which one must dominate.
constexpr float kDominance = 1.4f;
// Finger spread change, in points times the zoom factor, before a pinch zooms.
constexpr float kPinchThreshold = 8;

Vec2 midpoint(Vec2 a, Vec2 b) { return (a + b) * 0.5f; }

}  // namespace

// The result depends on the board's current position and scale, so one view point maps to
// different layer points before and after a pan or zoom.
Vec2 VxGenGuiBoard::touchInLayer(Vec2 viewPoint) const {
    return convertToNodeSpace(engine::Director::shared().convertToGL(viewPoint));
}

void VxGenGuiBoard::cancelLongPress() {
    unschedule(kLongPressKey);
    longPressPending_ = false;
}

// Does nothing unless the menu holds this very touch. menuTouch_ is cleared before the menu is
// called, and the local reference keeps the menu alive during the call.
void VxGenGuiBoard::releaseMenuTouch(Touch* touch) {
    if (!menuTouch_ || menuTouch_.get() != touch) return;
    RefPtr<engine::Menu> menu = inputMenu_;
    menuTouch_ = nullptr;
    if (menu) menu->onTouchCancelled(touch);
}

void VxGenGuiBoard::alertCursorTip() {
    alertCursorTipJNI();
    showCursorTip_ = false;
    engine::UserDefaults::shared().setBool("CursorTipWasShown", true);
}

// ---- Touch began.

bool VxGenGuiBoard::onTouchBegan(Touch* touch) {
    if (!touch) return false;
    // A solved board takes the touch without recording it, so later moves are ignored and its end
    // triggers no tap.
    if (isModelSolved()) return true;
    // Refuses a third finger, a touch that is already tracked, and new touches while an animation
    // runs on the board.
    if ((firstTouch_ && secondTouch_) || touch == firstTouch_.get() || touch == secondTouch_.get() ||
        numberOfRunningActions() > 0) {
        return false;
    }
    RefPtr<VxGenGuiBoard> keep(this);
    // The menu is offered the touch first but holds one at a time. The board tracks the same touch
    // alongside it, and onTouchMoved() may take it back.
    if (inputMenu_ && !menuTouch_ && inputMenu_->onTouchBegan(touch)) menuTouch_ = touch;
    const Vec2 location = touch->locationInView();
    const double now = engine::Clock::seconds();

    if (firstTouch_) {
        if (!handleMultiBeginGesture(cursorPosition())) {
            // A refused touch does not stay with the menu either.
            releaseMenuTouch(touch);
            return false;
        }
        // Both fingers start afresh when the second one lands, so the pinch is measured from the
        // spread at this moment and not from where the first finger came down.
        firstTouchTime_ = secondTouchTime_ = now;
        firstTouchStart_ = firstTouch_->locationInView();
        firstTouchSlop_ = secondTouchSlop_ = 0;
        panning_ = false;
        secondTouch_ = touch;
        secondTouchStart_ = secondTouchLast_ = location;
        cancelLongPress();
        motionKind_ = 0;
        filteredTranslation_ = filteredScaling_ = filteredRotation_ = 0;
        pinchFactor_ = 1;
        pinchSpread_ = firstTouchStart_.distance(secondTouchStart_);
        // handleEndGesture() runs only if a gesture was active, and its returning true is what
        // makes the gesture inactive.
        gestureActive_ = gestureActive_ && !handleEndGesture(cursorPosition());
    } else {
        withinDragRadius_ = true;
        if (showCursorTip_ && cursor_) {
            const Vec2 p = touchInLayer(location);
            const Vec2 c = cursor_->position();
            // The margin of 10 is divided by the scale so that it stays the same on screen. With a
            // cell size of 30 and a scale of 2, half is 20 + 5 = 25 layer units.
            const float half = float(getCellSize()) / 1.5f + 10 / scale();
            if (std::fabs(p.x - c.x) <= half && std::fabs(p.y - c.y) <= half) {
                alertCursorTip();
                // firstTouch_ is not set yet, so giving the touch back to the menu is all there is
                // to undo.
                releaseMenuTouch(touch);
                return false;
            }
        }
        firstTouch_ = touch;
        firstTouchTime_ = now;
        firstTouchStart_ = firstTouchLast_ = location;
        firstTouchSlop_ = 0;
        if (jumpsCursorToTouch_) {
            const Vec2 p = touchInLayer(location);
            if (!getIsPointOnBoard(p) && !zoomEnabled_) {
                // Off the board only the menu may have it.
                firstTouch_ = nullptr;
                if (menuTouch_.get() != touch) return false;
            } else {
                gestureActive_ = handleBeginGesture(p);
            }
        } else {
            // The result is dropped on purpose of the mode: without jumping, a touch starts by
            // only moving the cursor, and longPressEnded() is what makes a gesture active.
            handleBeginGesture(cursorPosition());
        }
        // A touch held by the menu starts no long press on the board, and a delay of 0 or less
        // turns long presses off.
        if (firstTouch_ && touch != menuTouch_.get() && longPressDelay_ > 0) {
            scheduleOnce([this](float) { longPressEnded(); }, longPressDelay_, kLongPressKey);
            longPressPending_ = true;
        }
    }
    // The point on which a later tap or long press acts: the touched point if the cursor jumps
    // there, otherwise the cursor. It is fixed here, so small finger movements do not shift the
    // target.
    gestureAnchor_ = jumpsCursorToTouch_ ? touchInLayer(firstTouchStart_) : cursorPosition();
    // endTouch() is the counterpart that pauses the director again.
    GenericApplication::playDirector();
    return true;
}

void VxGenGuiBoard::longPressEnded() {
    RefPtr<VxGenGuiBoard> keep(this);
    unschedule(kLongPressKey);
    // The press is reported even when it lies off the board; the test below only guards the cursor
    // and the gesture.
    detectedPressGesture(gestureAnchor_);
    if (jumpsCursorToTouch_) {
        if (!getIsPointOnBoard(gestureAnchor_)) return;
        if (cursor_) cursor_->setPosition(getCellCenterAt(gestureAnchor_));
    }
    longPressPending_ = false;
    gestureActive_ = handlePressGesture(gestureAnchor_);
}

// ---- Touch moved.

void VxGenGuiBoard::onTouchMoved(Touch* touch) {
    if (!touch || isModelSolved() || !firstTouch_) return;
    RefPtr<VxGenGuiBoard> keep(this);
    RefPtr<Touch> hold(touch);
    const Vec2 p = touch->locationInView();
    const Vec2 q = touch->previousLocationInView();
    const Vec2 l1 = firstTouch_->locationInView();
    const float cs = float(getCellSize());
    const double now = engine::Clock::seconds();
    const float fromStart = l1.distance(firstTouchStart_);

    // Once false, this stays false until a new first touch. The limit is in view points, hence the
    // cell size times the scale: a cell of 40 at scale 0.5 gives 14. The slop is subtracted
    // because firstTouchStart_ was moved forward by that distance.
    if (withinDragRadius_) withinDragRadius_ = fromStart < std::min(dragRadius_, 0.7f * cs * scale()) - firstTouchSlop_;
    if (longPressPending_ && !jumpsCursorToTouch_) {
        if (now - firstTouchTime_ > tapTimeout_ || fromStart > dragRadius_ - firstTouchSlop_) gestureActive_ = false;
    }
    if (longPressPending_ && fromStart > dragRadius_) cancelLongPress();

    // The board takes a touch back from the menu once it moves too far or too late.
    if (menuTouch_ && touch == menuTouch_.get()) {
        // The same radius as the tap test in endTouch(), so a touch leaves the menu at the
        // distance at which it would also stop being a tap.
        const float r = std::min(tapRadius_, 0.5f * cs * scale());
        bool take = false;
        if (touch == firstTouch_.get()) {
            take = now - firstTouchTime_ > tapTimeout_ || p.distance(firstTouchStart_) > r - firstTouchSlop_;
        } else if (touch == secondTouch_.get()) {
            take = now - secondTouchTime_ > tapTimeout_ || p.distance(secondTouchStart_) > r - secondTouchSlop_;
        }
        if (take) releaseMenuTouch(touch);
    }

    if (!secondTouch_) {
        if (touch == firstTouch_.get() && firstTouchSlop_ == 0) {
            firstTouchSlop_ = p.distance(firstTouchStart_);
            firstTouchStart_ = p;
            // The first movement only records the slop.
            if (!jumpsCursorToTouch_) return;
        }
        auto& director = engine::Director::shared();
        if (panning_) {
            // Both points are converted before subtracting, because the view's y axis runs
            // opposite to the board's.
            handlePanGesture(cursorPosition(), director.convertToGL(p) - director.convertToGL(q));
        } else if (cursor_) {
            // The difference is taken in layer units, so the cursor keeps pace with the finger at
            // any zoom: at scale 2, 10 points of finger movement are 5 units.
            const Vec2 d = touchInLayer(p) - touchInLayer(q);
            const Vec2 m = cursor_->position();
            const Vec2 moved = VxGenGuiUtils::boundPoint(m + d, cursorBounds_);
            // The bounded target is announced before the cursor moves, and not at all when the
            // bounds leave it in place. The solved state is tested again below, since these calls
            // may change it.
            if (gestureActive_ && !isModelSolved() && moved != m) detectedDragGesture(moved);
            refreshCursorLocation(d);
            if (!withinDragRadius_ && gestureActive_ && !isModelSolved() && cursor_->position() != m) {
                gestureActive_ = handleDragGesture(cursor_->position());
            }
        }
    } else {
        const Vec2 p2 = secondTouch_->locationInView();
        const Vec2 q2 = secondTouch_->previousLocationInView();
        if (firstTouchSlop_ > 0) {
            firstTouchStart_ = l1;
            secondTouchStart_ = p2;
            firstTouchSlop_ = 0;
        }
        // Each finger reports its own move. When neither position differs from the last one
        // handled, the event is dropped, so one movement is not panned or zoomed twice.
        if (l1 == firstTouchLast_ && p2 == secondTouchLast_) return;
        analyzeTouches();
        panning_ = true;
        if (!zooming_ && zoomEnabled_ && motionKind_ == 2) {
            pinchCentre_ = touchInLayer(midpoint(l1, p2));
            const float spread = l1.distance(p2);
            const float threshold = kPinchThreshold * VxGenGuiUtils::getZoomFactor();
            if (std::fabs(pinchSpread_ - spread) > threshold) {
                zooming_ = true;
                // The zoom starts from where the threshold was crossed.
                pinchSpread_ += spread > pinchSpread_ ? threshold : -threshold;
            }
        }
        // The end is attempted on each two-finger move until handleEndGesture() accepts it.
        if (gestureActive_ && !isModelSolved()) gestureActive_ = !handleEndGesture(cursorPosition());
        if (zooming_) {
            const float spread = l1.distance(p2);
            if (panning_) pinchCentre_ = touchInLayer(midpoint(l1, p2));
            const float previous = pinchFactor_;
            // While the motion is no pinch, the factor is held and the reference spread follows
            // the fingers instead. At factor 1.5 and a spread of 180 the reference becomes 120, so
            // the next pinch resumes at 1.5 without a jump.
            if (motionKind_ == 2) {
                if (pinchSpread_ > 0) pinchFactor_ = spread / pinchSpread_;
            } else if (pinchFactor_ > 0) {
                pinchSpread_ = spread / pinchFactor_;
            }
            // The hook receives the step since the last event, not the total: going from 1.2 to
            // 1.5 passes 1.25.
            if (previous > 0) handleZoomGesture(cursorPosition(), pinchFactor_ / previous);
        }
        // Below the initial zoom the board is not panned by two fingers.
        if (panning_ && scale() >= getInitialZoom()) {
            Vec2 delta = midpoint(l1, p2) - midpoint(firstTouch_->previousLocationInView(), q2);
            delta.y = -delta.y;
            handlePanGesture(cursorPosition(), delta);
        }
        secondTouchLast_ = p2;
    }
    firstTouchLast_ = l1;
}

// Splits the motion into translation, scaling along the line from the midpoint to each finger, and
// rotation across it. Two fingers moving apart by 4 each give translation 0, scaling 4 and
// rotation 0. The smoothed parts, weighted, set motionKind_: 1 for translation, 2 for scaling, 3
// for rotation, 0 when none dominates.
float VxGenGuiBoard::analyzeTouches() {
    if (!firstTouch_) return 0;
    Vec2 total;
    float scaling = 0, rotation = 0;
    if (secondTouch_) {
        const Vec2 c = midpoint(firstTouch_->locationInView(), secondTouch_->locationInView());
        for (Touch* t : {firstTouch_.get(), secondTouch_.get()}) {
            const Vec2 m = t->locationInView() - t->previousLocationInView();
            total += m;
            const Vec2 r = t->locationInView() - c;
            const float length = r.length();
            if (length <= 0) continue;  // fingers on one spot have no radial direction
            const Vec2 u = r / length;
            scaling += m.dot(u);
            rotation += m.x * u.y - m.y * u.x;
        }
    } else {
        total = firstTouch_->locationInView() - firstTouch_->previousLocationInView();
    }
    const float t = (total / 2).length(), s = scaling / 2, w = rotation / 2;
    // Each event counts for 40 percent and the history for 60, so a single jittery event hardly
    // changes the kind of motion.
    filteredTranslation_ = 0.6f * filteredTranslation_ + 0.4f * t;
    filteredScaling_ = 0.6f * filteredScaling_ + 0.4f * s;
    filteredRotation_ = 0.6f * filteredRotation_ + 0.4f * w;
    const float a = std::fabs(filteredTranslation_) * 0.5f;
    const float b = std::fabs(filteredScaling_) * 2;
    const float c = std::fabs(filteredRotation_) * 0.5f;
    // A component must exceed each other one by the dominance ratio. Weights of 2, 1 and 1 make a
    // translation, while 1.2, 1 and 0 leave the kind at 0. With no motion at all the first test
    // holds, giving 1.
    if ((b == 0 || a / b > kDominance) && (c == 0 || a / c > kDominance)) {
        motionKind_ = 1;
    } else if ((a == 0 || b / a > kDominance) && (c == 0 || b / c > kDominance)) {
        motionKind_ = 2;
    } else if ((a != 0 && c / a <= kDominance) || (b != 0 && c / b <= kDominance)) {
        motionKind_ = 0;
    } else {
        motionKind_ = 3;
    }
    // The ratio of the strongest component to the next one (0 when nothing moved).
    float weights[3] = {a, b, c};
    std::sort(weights, weights + 3);
    if (weights[2] == 0) return 0;
    return weights[1] > 0 ? weights[2] / weights[1] : weights[2];
}

// ---- Touch ended and cancelled.

void VxGenGuiBoard::onTouchEnded(Touch* touch) { endTouch(touch, false); }

void VxGenGuiBoard::onTouchCancelled(Touch* touch) { endTouch(touch, true); }

void VxGenGuiBoard::endTouch(Touch* touch, bool cancelled) {
    if (!touch) return;
    RefPtr<VxGenGuiBoard> keep(this);
    RefPtr<Touch> hold(touch);
    // Read once, before the hooks run, so a tap that solves the puzzle does not change how the
    // rest of this call treats the touch.
    const bool solved = isModelSolved();
    if (touch == firstTouch_.get()) {
        if (!secondTouch_ && !solved) {
            const Vec2 p = touch->locationInView();
            const float r = std::min(tapRadius_, 0.5f * float(getCellSize()) * scale());
            // A tap needs a lone finger that really lifted, was not held by the menu, and stayed
            // within both the time and the radius left after the slop.
            const bool tap = !cancelled && touch != menuTouch_.get() &&
                             engine::Clock::seconds() - firstTouchTime_ <= tapTimeout_ &&
                             p.distance(firstTouchStart_) < r - firstTouchSlop_;
            if (tap) {
                detectedTapGesture(gestureAnchor_);
                if (!jumpsCursorToTouch_) {
                    // When the cursor jumps, a tap off the board is reported but not handled, and
                    // the cursor is centred on the cell before the handler runs.
                    handleTapGesture(gestureAnchor_);
                } else if (getIsPointOnBoard(gestureAnchor_)) {
                    if (cursor_) cursor_->setPosition(getCellCenterAt(gestureAnchor_));
                    handleTapGesture(gestureAnchor_);
                }
            }
            // Runs for every lone finger that leaves an unsolved board, after a tap and after a
            // cancel as well.
            handleEndGesture(cursorPosition());
        }
        const bool hadSecond = bool(secondTouch_);
        // The second finger (if any) becomes the first; it never makes a tap.
        firstTouch_ = secondTouch_;
        firstTouchStart_ = secondTouchStart_;
        firstTouchLast_ = secondTouchLast_;
        firstTouchSlop_ = secondTouchSlop_;
        firstTouchTime_ = 0;
        if (hadSecond) handleMultiEndGesture(cursorPosition());
        secondTouch_ = nullptr;
    } else if (touch == secondTouch_.get()) {
        if (!solved) handleMultiEndGesture(cursorPosition());
        // A start time of zero makes the remaining finger too old for the tap timeout, so lifting
        // it after a two-finger gesture does not tap.
        firstTouchTime_ = 0;
        secondTouch_ = nullptr;
    }
    // This has to follow the tap test above, which reads menuTouch_ to keep a button press from
    // also tapping the board.
    if (menuTouch_ && touch == menuTouch_.get()) {
        RefPtr<engine::Menu> menu = inputMenu_;
        menuTouch_ = nullptr;
        // Only a touch that really ended on a button of an unsolved board presses it.
        if (menu && !solved && !cancelled) {
            menu->onTouchEnded(touch);
        } else if (menu) {
            menu->onTouchCancelled(touch);
        }
    }
    cancelLongPress();
    zooming_ = false;
    // A finger left over from a two-finger pan goes on panning; otherwise its next move would drag
    // the cursor.
    panning_ = panning_ && firstTouch_;
    gestureActive_ = false;
    GenericApplication::pauseDirector();
}

// The second finger goes first, since ending the first would promote it. The temporary references
// are needed because endTouch() clears the members. The last line catches a touch that only the
// menu holds, such as one off the board.
void VxGenGuiBoard::cancelTouches() {
    RefPtr<VxGenGuiBoard> keep(this);
    if (secondTouch_) endTouch(RefPtr<Touch>(secondTouch_).get(), true);
    if (firstTouch_) endTouch(RefPtr<Touch>(firstTouch_).get(), true);
    if (menuTouch_) endTouch(RefPtr<Touch>(menuTouch_).get(), true);
}

// ---- Default hooks.

bool VxGenGuiBoard::handleMultiBeginGesture(Vec2) { return true; }

bool VxGenGuiBoard::handleMultiEndGesture(Vec2) { return true; }

bool VxGenGuiBoard::handleZoomGesture(Vec2, float factor) {
    if (factor != 1) lastZoom_ = zoom(scale() * factor, pinchCentre_, nullptr);
    return true;
}

bool VxGenGuiBoard::handlePanGesture(Vec2, Vec2 delta) {
    pan(position() + delta, nullptr);
    return true;
}

// The zoom centres on pinchCentre_ as last set, so the caller must set it beforehand. Nothing
// happens at the target scale or during another animation, and onTouchBegan() refuses touches
// while this one runs. The final callback holds the board alive until then.
bool VxGenGuiBoard::handleTapZoomGesture(Vec2, float target) {
    if (target == scale() || numberOfRunningActions() > 0) return true;
    VxGenGuiActionList actions;
    zoom(target, pinchCentre_, &actions);
    RefPtr<VxGenGuiBoard> keep(this);
    runAction(engine::Sequence::create({engine::Call::create([] { GenericApplication::playDirector(); }),
                                        engine::Spawn::create(std::move(actions)), engine::Call::create([keep] {
                                            keep->stopAllActions();
                                            GenericApplication::pauseDirector();
                                        })}));
    return true;
}
