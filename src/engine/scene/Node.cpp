/*
 * Keeps the scene tree, its transforms and its life cycle, and hands actions and timers to the
 * director's managers with the node as their target. A parent owns its children through RefPtr,
 * while parent_ is a plain back pointer that has to be cleared when the link ends. running_ ties
 * the parts together: it decides whether an added child is entered at once and whether new actions
 * and timers start paused. Entering, leaving and drawing work on copies of the child list, because
 * the code they call may change the tree.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "engine/touch/Touch.h"

namespace engine {
namespace {
uint64_t nextArrival = 0;
}  // namespace

RefPtr<Node> Node::create() { return createNode<Node>(); }

Node::~Node() {
    Director& d = Director::shared();
    d.actionManager().removeAllActionsFromTarget(this);
    d.scheduler().unscheduleAll(this);
    // A child held elsewhere outlives this node, and its parent_ would otherwise dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

void Node::setPosition(Vec2 position) { position_ = position; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setContentSize(Size size) { contentSize_ = size; }
void Node::setScale(float s) {
    setScaleX(s);
    setScaleY(s);
}
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setVisible(bool visible) { visible_ = visible; }
void Node::setColor(Color3B color) { color_ = color; }
void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival++;
    // Finds the first child with a greater z, so equal ones keep their order of adding: z 0 put
    // into {-1, 0, 0, 5} lands at index 3, before the 5. visit() relies on this sorting.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const RefPtr<Node>& n) { return z < n->zOrder_; });
    children_.insert(at, RefPtr<Node>(child));
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    // Leaving the old parent may drop the last other reference, so the child is held until the new
    // list owns it.
    RefPtr<Node> keep(child);
    // No cleanup, so the child's actions and timers survive the move to a new parent.
    if (child->parent_) child->removeFromParent(false);
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // Comes after the child is linked, so its onEnter can already see its parent. In a node that
    // is not running, the child is entered by this node's own onEnter later.
    if (running_) child->onEnter();
}

Node* Node::childByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

void Node::detachChild(size_t index, bool doCleanup) {
    // Holds its own reference, because erasing the list entry may release the last other one.
    RefPtr<Node> child = children_[index];
    // The child is still linked while it exits and cleans up, so overrides can use parent().
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    // onExit may have changed the children: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), RefPtr<Node>(child));
    if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) { removeChild(childByTag(tag), doCleanup); }

// Works from the back, so erasing shifts no other children, and looks at the live list each time
// round, so children added by an onExit go too.
void Node::removeAllChildren(bool doCleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, doCleanup);
}

void Node::removeFromParent(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), RefPtr<Node>(child));
    if (it == children_.end()) return;
    // The list's reference goes with the erase; this one carries the child over to the insertion.
    // The child stays entered throughout, with no onExit or onEnter.
    RefPtr<Node> keep = *it;
    children_.erase(it);
    insertChild(child, zOrder);
}

AffineTransform Node::nodeToParentTransform() const {
    // Translate by -anchor, scale, then move the anchor to the position.
    Vec2 a = anchorPointInPoints();
    // Example: size 100 x 50, anchor (0.5, 0.5), scale 2, position (200, 100). The anchor is (50,
    // 25) in points, so the translation is (200 - 100, 100 - 50) = (100, 50), and the point (50,
    // 25) maps to (200, 100) as it should.
    return {scaleX_, 0, 0, scaleY_, position_.x - a.x * scaleX_, position_.y - a.y * scaleY_};
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each step applies the next ancestor's transform after those gathered so far, up to and
    // including the root's.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->location()) : Vec2();
}

Rect Node::boundingBox() const { return nodeToParentTransform().apply(Rect({0, 0}, contentSize_)); }

void Node::visit() {
    if (!visible_) return;
    // Drawing code may also remove this node from its parent; the reference keeps it alive until
    // popMatrix.
    RefPtr<Node> keep(this);
    Renderer& r = Renderer::shared();
    r.pushMatrix();
    r.multMatrix(nodeToParentTransform());
    // A copy: drawing code may change the children.
    std::vector<RefPtr<Node>> children = children_;
    size_t i = 0;
    // The list is sorted by z, so the negative ones come first and i carries on into the second
    // loop: with z {-2, -1, 0, 3}, two children are drawn before the node and two after.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) children[i]->visit();
    draw();
    for (; i < children.size(); ++i) children[i]->visit();
    r.popMatrix();
}

void Node::onEnter() {
    // Set before the children are entered: a child added meanwhile is entered by addChild and is
    // not in the copy below, so it enters once. The parent_ check skips children removed
    // meanwhile.
    running_ = true;
    resume();
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) {
        if (child->parent_ == this) child->onEnter();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added during the loop is not entered, and
    // actions started on this node from a child's onExit are added paused.
    running_ = false;
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) {
        if (child->parent_ == this) child->onExit();
    }
}

// Covers the whole subtree. Cleaned nodes can be added again, but their old timers and actions do
// not come back.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<RefPtr<Node>> children = children_;
    for (auto& child : children) child->cleanup();
}

Action* Node::runAction(RefPtr<Action> action) {
    // Taken before the move, which leaves action empty. The caller gets a plain pointer and no
    // ownership.
    Action* raw = action.get();
    Director::shared().actionManager().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() { Director::shared().actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::shared().actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::shared().actionManager().removeActionByTag(tag, this); }
Action* Node::actionByTag(int tag) const {
    return Director::shared().actionManager().actionByTag(tag, const_cast<Node*>(this));
}
size_t Node::numberOfRunningActions() const {
    return Director::shared().actionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    Director::shared().scheduler().scheduleOnce(this, key, std::move(callback), delay, !running_);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key, unsigned repeat, float delay) {
    Director::shared().scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) { Director::shared().scheduler().unschedule(this, key); }
void Node::unscheduleAll() { Director::shared().scheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const { return Director::shared().scheduler().isScheduled(this, key); }

// Leaves running_ and visible_ alone: a node paused by hand is still drawn, and a later onEnter
// resumes it.
void Node::pause() {
    Director& d = Director::shared();
    d.scheduler().pauseTarget(this);
    d.actionManager().pauseTarget(this);
}

void Node::resume() {
    Director& d = Director::shared();
    d.scheduler().resumeTarget(this);
    d.actionManager().resumeTarget(this);
}

}  // namespace engine
