/*
 * Counts time for keyed timers and calls them back when due. Update walks a snapshot of the timer
 * list, so callbacks are free to change the list itself. Cancelling clears a timer's alive flag as
 * well as erasing it, because a running update may still hold it in the snapshot. Pausing is kept
 * per owner in a separate set, not in the timers.
 */
#include "engine/action/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::schedule(const void* owner, const std::string& key, TimerCallback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    unschedule(owner, key);
    auto timer = std::make_shared<Timer>();
    timer->owner = owner;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->repeatsLeft = repeat;
    timer->delay = std::max(0.0f, delay);
    timers_.push_back(std::move(timer));
    // Pauses all timers of the owner, not just this one; passing false does not resume an owner
    // already paused.
    if (paused) pauseTarget(owner);
}

void Scheduler::scheduleOnce(const void* owner, const std::string& key, TimerCallback callback, float delay,
                             bool paused) {
    schedule(owner, key, std::move(callback), 0, 0, delay, paused);
}

void Scheduler::unschedule(const void* owner, const std::string& key) {
    for (auto& t : timers_) {
        if (t->alive && t->owner == owner && t->key == key) t->alive = false;
    }
    std::erase_if(timers_, [](const TimerPtr& t) { return !t->alive; });
}

void Scheduler::unscheduleAll(const void* owner) {
    for (auto& t : timers_) {
        if (t->owner == owner) t->alive = false;
    }
    std::erase_if(timers_, [](const TimerPtr& t) { return !t->alive; });
    // The pause goes with the timers, whereas unschedule leaves it in place.
    paused_.erase(owner);
}

void Scheduler::unscheduleEverything() {
    for (auto& t : timers_) t->alive = false;
    timers_.clear();
    paused_.clear();
}

bool Scheduler::isScheduled(const void* owner, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const TimerPtr& t) { return t->alive && t->owner == owner && t->key == key; });
}

void Scheduler::pauseTarget(const void* owner) { paused_.insert(owner); }

void Scheduler::resumeTarget(const void* owner) { paused_.erase(owner); }

bool Scheduler::isTargetPaused(const void* owner) const { return paused_.count(owner) != 0; }

size_t Scheduler::timerCount() const { return timers_.size(); }

void Scheduler::update(float dt) {
    for (auto& t : timers_) t->fresh = false;
    // A snapshot: callbacks may add or cancel timers; cancelled ones are skipped.
    std::vector<TimerPtr> snapshot = timers_;
    for (const TimerPtr& t : snapshot) {
        if (!t->alive || t->fresh || isTargetPaused(t->owner)) continue;
        t->elapsed += dt;
        t->sinceLastFire += dt;
        // With delay 5 and interval 2 the first call comes after 5 seconds and later ones every 2;
        // with delay 0 the first also waits 2.
        float due = t->started ? t->interval : (t->delay > 0 ? t->delay : t->interval);
        if (t->elapsed < due) continue;
        float elapsed = t->sinceLastFire;
        t->started = true;
        // Time past the due point is dropped, and a timer fires at most once per update: interval
        // 1 with steps of 0.75 fires at 1.5 and 3.
        t->elapsed = 0;
        t->sinceLastFire = 0;
        // A repeat of 3 gives four calls: the count goes 3, 2, 1, 0, and the call that finds 0 is
        // the last.
        bool last = t->repeatsLeft == 0;
        if (!last && t->repeatsLeft != kRepeatForever) --t->repeatsLeft;
        if (last) t->alive = false;  // cancelled before the call, so the callback may re-schedule the key
        TimerCallback callback = t->callback;  // the callback may replace its own timer
        if (last) std::erase_if(timers_, [](const TimerPtr& x) { return !x->alive; });
        callback(elapsed);
    }
}

}  // namespace engine
