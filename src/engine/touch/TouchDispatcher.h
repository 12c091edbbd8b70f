#pragma once

#include <memory>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/touch/Touch.h"

namespace engine {

class Layer;

// Delivers touches to layers. Targeted (one-by-one) handlers see each new touch in
// order of priority (lower values first), then of registration; a handler that returns
// true from onTouchBegan claims the touch and alone receives its moves, end or cancel
// (a claiming handler that swallows also hides the touch from every later handler).
// All-at-once handlers then get the touches that no swallowing handler claimed, as a set.
class TouchDispatcher {
public:
    void addTargetedHandler(Layer* layer, int priority, bool swallows);
    void addAllAtOnceHandler(Layer* layer, int priority);
    void removeHandler(Layer* layer);
    void setPriority(Layer* layer, int priority);
    bool hasHandler(const Layer* layer) const;

    // Touches in view coordinates (design points, y down), one entry per finger.
    void touchesBegan(int count, const int* ids, const float* xs, const float* ys);
    void touchesMoved(int count, const int* ids, const float* xs, const float* ys);
    void touchesEnded(int count, const int* ids, const float* xs, const float* ys);
    void touchesCancelled(int count, const int* ids, const float* xs, const float* ys);
    // Cancels every touch still down (the director resets, the host loses its surface).
    void cancelAllTouches();
    size_t activeTouchCount() const { return touches_.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        Layer* layer;
        int priority;
        bool swallows;
        bool targeted;
        uint64_t order;
        std::vector<RefPtr<Touch>> claimed;
        bool alive = true;
    };
    using HandlerPtr = std::shared_ptr<Handler>;

    void add(Layer* layer, int priority, bool swallows, bool targeted);
    void sortHandlers();
    void finishTouches(Phase phase, int count, const int* ids, const float* xs, const float* ys);
    void dispatch(Phase phase, const std::vector<RefPtr<Touch>>& touches);

    std::vector<HandlerPtr> handlers_;
    uint64_t nextOrder_ = 0;
    OrderedMap<int, RefPtr<Touch>> touches_;
};

}  // namespace engine
