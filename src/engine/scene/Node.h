#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/Scheduler.h"
#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

class Touch;

// A node of the scene graph. Its position is where its anchor point sits in the parent's
// space; the anchor is a fraction of the content size; scale applies about the anchor.
// Children are kept in z order, then in the order they were added, and are drawn in
// that order: those with negative z before the node itself, the rest after.
class Node : public Ref {
public:
    static RefPtr<Node> create();
    Node() = default;
    virtual bool init() { return true; }
    ~Node() override;

    // Geometry.
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor);
    // The anchor in points: anchorPoint x contentSize.
    Vec2 anchorPointInPoints() const { return anchor_.scaled({contentSize_.width, contentSize_.height}); }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale (scaleX when the two differ).
    float scale() const { return scaleX_; }
    void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);

    // Appearance.
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible);
    // Tint and opacity: used by the nodes that draw textures or colours.
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color);
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity);

    // Tree.
    int zOrder() const { return zOrder_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Node* parent() const { return parent_; }
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    size_t childrenCount() const { return children_.size(); }
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : -1); }
    void addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }
    // The first child (in drawing order) with the tag, or null.
    Node* childByTag(int tag) const;
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves a child to another z (it goes after the children already at that z).
    void reorderChild(Node* child, int zOrder);

    // Transforms between this node's space, its parent's and the world (the scene).
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    // The touch's GL location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // Drawing: visit() applies the transform and draws children and the node in order;
    // draw() draws the node itself in its own space (override for custom drawing).
    virtual void visit();
    virtual void draw() {}

    // Life in a running scene. onEnter resumes the node's timers and actions, onExit
    // pauses them; both pass down to the children.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops every timer and action of the node and its children (done on removal).
    virtual void cleanup();

    // Actions.
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Timers, named by key, owned by this node.
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void schedule(TimerCallback callback, float interval, const std::string& key,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // Pauses or resumes this node's timers and actions (whether or not it is running).
    void pause();
    void resume();

protected:
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool visible_ = true;
    Color3B color_;
    uint8_t opacity_ = 255;
    int zOrder_ = 0;
    int tag_ = -1;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    bool running_ = false;

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(size_t index, bool cleanup);
    uint64_t arrival_ = 0;
};

// Builds a T (a Node subclass), runs init(args...), and returns null when it fails.
template <class T, class... Args>
RefPtr<T> createNode(Args&&... args) {
    RefPtr<T> node = makeRef<T>();
    return node->init(std::forward<Args>(args)...) ? node : nullptr;
}

}  // namespace engine
