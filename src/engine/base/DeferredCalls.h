#pragma once

#include <functional>
#include <string>

namespace engine {

// Calls made a little later, between two operations: the frame loop's timers. The
// director installs its scheduler here when the engine is linked; without a frame loop
// (the logic library alone) none is installed and callers do that work at their next
// fixed point instead (a puzzle saves when it is closed or asked to).
class DeferredCalls {
public:
    virtual ~DeferredCalls() = default;
    virtual bool isScheduled(const void* owner, const std::string& key) const = 0;
    // Runs call once after delay seconds, replacing a pending one of the same owner and key.
    virtual void scheduleOnce(const void* owner, const std::string& key, std::function<void(float)> call,
                              float delay) = 0;
    virtual void unscheduleAll(const void* owner) = 0;

    // The installed calls, or null.
    static DeferredCalls* installed();
    static void install(DeferredCalls* calls);
};

}  // namespace engine
