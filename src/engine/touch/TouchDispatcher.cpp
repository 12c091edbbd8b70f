/*
 * Tracks the fingers that are down and passes their events on to registered layers. The host's
 * calls create, move or remove entries in touches_, collect the affected Touch objects and hand
 * them to dispatch, which serves targeted handlers touch by touch and then gives the unswallowed
 * rest to the all-at-once handlers together. Handlers are shared objects with an alive flag, so a
 * dispatch working on a copy of the list notices removals made by the callbacks it runs.
 */
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

// A touch stores only view coordinates; the GL point is worked out by the director on each call.
Vec2 Touch::location() const { return Director::shared().convertToGL(location_); }
Vec2 Touch::previousLocation() const { return Director::shared().convertToGL(previous_); }
Vec2 Touch::startLocation() const { return Director::shared().convertToGL(start_); }

void TouchDispatcher::add(Layer* layer, int priority, bool swallows, bool targeted) {
    if (!layer) return;
    // A layer has at most one handler. Registering it again drops the claims of the old one and
    // gives it a new place in the order.
    removeHandler(layer);
    auto h = std::make_shared<Handler>();
    // Stored as a plain pointer that does not keep the layer alive, so a layer has to be removed
    // from here before it is destroyed.
    h->layer = layer;
    h->priority = priority;
    h->swallows = swallows;
    h->targeted = targeted;
    h->order = nextOrder_++;
    handlers_.push_back(std::move(h));
    sortHandlers();
}

void TouchDispatcher::addTargetedHandler(Layer* layer, int priority, bool swallows) {
    add(layer, priority, swallows, true);
}

void TouchDispatcher::addAllAtOnceHandler(Layer* layer, int priority) { add(layer, priority, false, false); }

void TouchDispatcher::removeHandler(Layer* layer) {
    for (auto& h : handlers_) {
        // The flag is set before the erase because a running dispatch may still hold this handler
        // in its snapshot and must skip it.
        if (h->layer == layer) h->alive = false;
    }
    std::erase_if(handlers_, [](const HandlerPtr& h) { return !h->alive; });
}

// A dispatch already running keeps its old order; the new priority counts from the next event.
void TouchDispatcher::setPriority(Layer* layer, int priority) {
    for (auto& h : handlers_) {
        if (h->layer == layer) h->priority = priority;
    }
    sortHandlers();
}

bool TouchDispatcher::hasHandler(const Layer* layer) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const HandlerPtr& h) { return h->layer == layer; });
}

void TouchDispatcher::sortHandlers() {
    // std::sort does not preserve the order of equals, so the registration number breaks ties.
    // Layers A, B and C added with priorities 0, -1 and 0 are called as B, A, C.
    std::sort(handlers_.begin(), handlers_.end(), [](const HandlerPtr& a, const HandlerPtr& b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->order < b->order;
    });
}

void TouchDispatcher::touchesBegan(int count, const int* ids, const float* xs, const float* ys) {
    std::vector<RefPtr<Touch>> began;
    for (int i = 0; i < count; ++i) {
        if (touches_.count(ids[i])) continue;  // already down: the host repeated itself
        auto touch = makeRef<Touch>(ids[i], Vec2(xs[i], ys[i]));
        touches_[ids[i]] = touch;
        began.push_back(touch);
    }
    if (!began.empty()) dispatch(Phase::Began, began);
}

void TouchDispatcher::touchesMoved(int count, const int* ids, const float* xs, const float* ys) {
    std::vector<RefPtr<Touch>> moved;
    for (int i = 0; i < count; ++i) {
        auto it = touches_.find(ids[i]);
        // An id that is not down, such as one already cancelled, is ignored.
        if (it == touches_.end()) continue;
        it->second->moveTo({xs[i], ys[i]});
        moved.push_back(it->second);
    }
    if (!moved.empty()) dispatch(Phase::Moved, moved);
}

void TouchDispatcher::touchesEnded(int count, const int* ids, const float* xs, const float* ys) {
    finishTouches(Phase::Ended, count, ids, xs, ys);
}

void TouchDispatcher::touchesCancelled(int count, const int* ids, const float* xs, const float* ys) {
    finishTouches(Phase::Cancelled, count, ids, xs, ys);
}

void TouchDispatcher::finishTouches(Phase phase, int count, const int* ids, const float* xs, const float* ys) {
    std::vector<RefPtr<Touch>> finished;
    for (int i = 0; i < count; ++i) {
        auto it = touches_.find(ids[i]);
        if (it == touches_.end()) continue;
        it->second->moveTo({xs[i], ys[i]});
        finished.push_back(it->second);
        // The touch leaves the map before the callbacks run, so activeTouchCount no longer
        // includes it there; the finished list keeps the object alive until dispatch returns.
        touches_.erase(it);
    }
    if (!finished.empty()) dispatch(phase, finished);
}

void TouchDispatcher::cancelAllTouches() {
    std::vector<RefPtr<Touch>> all;
    for (auto& [id, touch] : touches_) all.push_back(touch);
    // Cleared before dispatch for the same reason as in finishTouches. The touches keep their last
    // location, as no new one is given.
    touches_.clear();
    if (!all.empty()) dispatch(Phase::Cancelled, all);
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<RefPtr<Touch>>& touches) {
    // A snapshot: handlers may register or remove handlers while they run; a removed
    // one is not called again, a new one only sees later events.
    std::vector<HandlerPtr> snapshot = handlers_;
    // Plain pointers are enough here, as the caller's list holds the references for the whole
    // call.
    std::vector<Touch*> unswallowed;
    for (const RefPtr<Touch>& touch : touches) {
        bool swallowed = false;
        for (const HandlerPtr& h : snapshot) {
            if (!h->alive || !h->targeted) continue;
            // A callback may drop the last other reference to its own layer; this one keeps the
            // layer alive until the callback has returned.
            RefPtr<Layer> keep(h->layer);
            if (phase == Phase::Began) {
                if (!h->layer->onTouchBegan(touch.get())) continue;
                // A handler removed during its own onTouchBegan records no claim, but its
                // swallowing still applies to this touch.
                if (h->alive) h->claimed.push_back(touch);
                swallowed = h->swallows;
            } else {
                auto found = std::find(h->claimed.begin(), h->claimed.end(), touch);
                if (found == h->claimed.end()) continue;
                // The claim is erased before the callback, so the iterator is not used after code
                // that could change the list.
                if (phase != Phase::Moved) h->claimed.erase(found);
                if (phase == Phase::Moved) h->layer->onTouchMoved(touch.get());
                else if (phase == Phase::Ended) h->layer->onTouchEnded(touch.get());
                else h->layer->onTouchCancelled(touch.get());
                swallowed = h->swallows;
            }
            // Without swallowing the loop goes on, so several handlers can claim the same touch.
            if (swallowed) break;
        }
        if (!swallowed) unswallowed.push_back(touch.get());
    }
    if (unswallowed.empty()) return;
    for (const HandlerPtr& h : snapshot) {
        if (!h->alive || h->targeted) continue;
        RefPtr<Layer> keep(h->layer);
        switch (phase) {
            case Phase::Began: h->layer->onTouchesBegan(unswallowed); break;
            case Phase::Moved: h->layer->onTouchesMoved(unswallowed); break;
            case Phase::Ended: h->layer->onTouchesEnded(unswallowed); break;
            case Phase::Cancelled: h->layer->onTouchesCancelled(unswallowed); break;
        }
    }
}

}  // namespace engine
