#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on its target,
// steps it every frame and stops it once done.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the state at fraction t (0 to 1) of the duration.
    virtual void update(float t) = 0;
    // Length in seconds (0 for instant actions).
    virtual float duration() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// An action spread over a duration.
class IntervalAction : public Action {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    void step(float dt) override;
    float duration() const override { return duration_; }
    float elapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(float duration) : duration_(duration > 0 ? duration : 0) {}
    float duration_;
    float elapsed_ = 0;
};

class MoveTo : public IntervalAction {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo(float duration, Vec2 position) : IntervalAction(duration), end_(position) {}

private:
    Vec2 start_;
    Vec2 end_;
};

class ScaleTo : public IntervalAction {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}

private:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

// Waits.
class Delay : public IntervalAction {
public:
    static RefPtr<Delay> create(float duration);
    void update(float) override {}
    explicit Delay(float duration) : IntervalAction(duration) {}
};

// Calls a function once, at once.
class Call : public Action {
public:
    static RefPtr<Call> create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float) override { update(1); }
    void update(float t) override;
    float duration() const override { return 0; }
    explicit Call(std::function<void()> function) : function_(std::move(function)) {}

private:
    std::function<void()> function_;
    bool done_ = false;
};

// Runs its actions one after the other.
class Sequence : public IntervalAction {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<Action>> actions) {
        return create(std::vector<RefPtr<Action>>(actions));
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    explicit Sequence(std::vector<RefPtr<Action>> actions);

private:
    std::vector<RefPtr<Action>> actions_;
    std::vector<float> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public IntervalAction {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<Action>> actions) {
        return create(std::vector<RefPtr<Action>>(actions));
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    explicit Spawn(std::vector<RefPtr<Action>> actions);

private:
    std::vector<RefPtr<Action>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
