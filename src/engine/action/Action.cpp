/*
 * Turns elapsed time into changes on a node: a timed action's step adds up seconds and hands
 * update a fraction from 0 to 1, from which moves and scales interpolate. Sequence and Spawn turn
 * that fraction back into seconds and drive their children's update directly, so children's own
 * step and elapsed time play no part there. Start must come before update, since it records the
 * target and starting values; stop clears the target, which ends further changes.
 */
#include "engine/action/Action.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void IntervalAction::step(float dt) {
    elapsed_ += dt;
    // A zero duration goes straight to 1, which also avoids dividing by zero; the clamp keeps a
    // long frame from overshooting the end.
    update(duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f);
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) { return makeRef<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at start rather than at creation, so a move later in a sequence sets out from where the
    // earlier ones left the node.
    start_ = target->position();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return makeRef<ScaleTo>(duration, scale, scale); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

RefPtr<Delay> Delay::create(float duration) { return makeRef<Delay>(duration); }

RefPtr<Call> Call::create(std::function<void()> function) { return makeRef<Call>(std::move(function)); }

void Call::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void Call::update(float) {
    if (done_) return;
    // Set before the call, so a function that leads back into this update doesn't run twice.
    done_ = true;
    if (function_) function_();
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) {
    // Null entries are dropped here because the constructor and the later loops dereference every
    // action unchecked.
    std::erase(actions, nullptr);
    return makeRef<Sequence>(std::move(actions));
}

namespace {
float totalDuration(const std::vector<RefPtr<Action>>& actions) {
    float d = 0;
    for (const auto& a : actions) d += a->duration();
    return d;
}
float longestDuration(const std::vector<RefPtr<Action>>& actions) {
    float d = 0;
    for (const auto& a : actions) d = std::max(d, a->duration());
    return d;
}
}  // namespace

// The base is initialised first, so the total is taken before the vector is moved from. Durations
// 1, 0 and 2 give starts 0, 1 and 1.
Sequence::Sequence(std::vector<RefPtr<Action>> actions)
    : IntervalAction(totalDuration(actions)), actions_(std::move(actions)) {
    float start = 0;
    for (const auto& a : actions_) {
        starts_.push_back(start);
        start += a->duration();
    }
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped in update and later ones
    // haven't started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    IntervalAction::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    float now = t * duration_;
    // Finish every action whose time is over (instant ones included), then advance the
    // current one. A callback may stop the sequence: then the target is gone.
    while (current_ < actions_.size() && target_) {
        Action* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        float end = starts_[current_] + a->duration();
        // With durations 1, 0 and 2, t = 0.5 gives now = 1.5: the first two finish in this pass
        // and the third gets 0.25. The test on t finishes everything at the end even if rounding
        // leaves now slightly short.
        if (now >= end || t >= 1) {
            a->update(1);
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        a->update((now - starts_[current_]) / a->duration());
        break;
    }
}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<Action>> actions) {
    std::erase(actions, nullptr);
    return makeRef<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<RefPtr<Action>> actions)
    : IntervalAction(longestDuration(actions)), actions_(std::move(actions)), finished_(actions_.size(), false) {}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Finished children were already stopped in update.
        if (!finished_[i]) actions_[i]->stop();
    }
    IntervalAction::stop();
}

void Spawn::update(float t) {
    float now = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        Action* a = actions_[i].get();
        float d = a->duration();
        // With durations 1 and 4, t = 0.5 gives now = 2: the first is finished and the second gets
        // 0.5. Zero-length children finish on the first update, so the division below has a
        // positive divisor.
        if (now >= d || t >= 1) {
            a->update(1);
            a->stop();
            finished_[i] = true;
        } else {
            a->update(now / d);
        }
    }
}

}  // namespace engine
