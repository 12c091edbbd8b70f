#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

using TimerCallback = std::function<void(float elapsed)>;

// Timers owned by an object (any pointer; nodes use themselves) and named by a key.
// A timer first fires after its delay (or its interval when the delay is 0 and it
// repeats), then every interval, repeat more times; one-shot timers have repeat 0.
// Owners can be paused and resumed. Timers added or cancelled inside a callback take
// effect at once: a new timer starts counting from the next update.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    // Replaces a timer of the same owner and key.
    void schedule(const void* owner, const std::string& key, TimerCallback callback, float interval,
                  unsigned repeat, float delay, bool paused = false);
    // Fires once after delay (0: at the next update).
    void scheduleOnce(const void* owner, const std::string& key, TimerCallback callback, float delay,
                      bool paused = false);
    void unschedule(const void* owner, const std::string& key);
    void unscheduleAll(const void* owner);
    void unscheduleEverything();
    bool isScheduled(const void* owner, const std::string& key) const;

    void pauseTarget(const void* owner);
    void resumeTarget(const void* owner);
    bool isTargetPaused(const void* owner) const;

    // Advances every timer of an unpaused owner by dt seconds and fires those due.
    void update(float dt);
    size_t timerCount() const;

private:
    struct Timer {
        const void* owner;
        std::string key;
        TimerCallback callback;
        float interval;
        unsigned repeatsLeft;
        float delay;
        float elapsed = 0;
        float sinceLastFire = 0;
        bool started = false;  // the first firing (after the delay) happened
        bool alive = true;
        bool fresh = true;     // added during the current update
    };
    using TimerPtr = std::shared_ptr<Timer>;

    std::vector<TimerPtr> timers_;
    std::unordered_set<const void*> paused_;
};

}  // namespace engine
