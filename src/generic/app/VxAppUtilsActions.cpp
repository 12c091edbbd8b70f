// The parts of VxAppUtils that use the engine: delayed calls and the window's shape.
#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "generic/app/VxAppUtils.h"

namespace {

// The node carrying delayed calls: created on first use, never part of a scene, never
// destroyed (it may be used until the process ends).
engine::Node* actionsNode(bool create) {
    static engine::Node* node = nullptr;
    if (!node && create) node = engine::Node::create().detach();
    return node;
}

}  // namespace

void VxAppUtils::performCall(std::function<void()> call, float delay, int32_t tag) {
    engine::Node* node = actionsNode(true);
    auto sequence = engine::Sequence::create({engine::Delay::create(delay), engine::Call::create(std::move(call))});
    if (tag != 0) sequence->setTag(tag);
    node->runAction(sequence);
    // The node is in no running scene, so its actions would otherwise wait.
    engine::Director::shared().actionManager().resumeTarget(node);
}

void VxAppUtils::cancelPerformSelector(int32_t tag) {
    engine::Node* node = actionsNode(false);
    if (node && tag != 0) node->stopActionByTag(tag);
}

int32_t getDeviceOrientation() {
    VxHostResult r;
    VxAppUtils::callHost(HOST_CLASS_PUZZLE_ACTIVITY, "getNativeDeviceOrientation", "()I", {}, &r);
    const int32_t* rotation = std::get_if<int32_t>(&r);
    if (!rotation) return -1;
    engine::Size size = engine::Director::shared().winSize();
    return correctDeviceOrientation(*rotation, size.width, size.height);
}
