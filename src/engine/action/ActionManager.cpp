/*
 * Keeps a list of actions and a paused flag per target node, and steps the lists once per update.
 * An entry appears with a target's first action and goes when its last action is removed, which
 * also forgets the paused flag. Because stopping or stepping an action may call back into the
 * manager, removal takes actions out of the map before stopping them, and update works on copies
 * that it checks against the map.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = targets_.find(target);
    if (it == targets_.end()) it = targets_.emplace(target, Entry{{}, paused}).first;
    // Only a new target takes the paused flag; an existing one keeps its state.
    it.value().actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto it = targets_.begin(); it != targets_.end(); ++it) {
        auto& list = it.value().actions;
        auto found = std::find(list.begin(), list.end(), RefPtr<Action>(action));
        if (found == list.end()) continue;
        // This reference keeps the action alive through stop() after the list has let go of it.
        RefPtr<Action> keep = *found;
        Node* target = it->first;
        list.erase(found);
        keep->stop();
        // Looks the target up again by key, since stop() may have changed the map.
        dropEmpty(target);
        return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = actionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Actions are moved out and the entry erased first, so a stop() that adds an action to this
    // target starts a new entry that this call leaves alone.
    std::vector<RefPtr<Action>> actions = std::move(it.value().actions);
    targets_.erase(it);
    for (auto& a : actions) a->stop();
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Action>> all;
    for (auto& [target, entry] : targets_) {
        all.insert(all.end(), entry.actions.begin(), entry.actions.end());
    }
    targets_.clear();
    for (auto& a : all) a->stop();
}

Action* ActionManager::actionByTag(int tag, Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (const auto& a : it->second.actions) {
        if (a->tag() == tag) return a.get();
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.actions.size();
}

// Has no effect on a target without actions: there is no entry to hold the flag.
void ActionManager::pauseTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it.value().paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it.value().paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void ActionManager::dropEmpty(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second.actions.empty()) targets_.erase(it);
}

void ActionManager::update(float dt) {
    std::vector<RefPtr<Node>> targets;
    for (auto& [target, entry] : targets_) {
        if (!entry.paused) targets.emplace_back(target);
    }
    // Actions may add, stop or finish actions and remove nodes: everything is checked
    // again before each step, and the target is kept alive while it is stepped.
    for (const RefPtr<Node>& target : targets) {
        auto it = targets_.find(target.get());
        if (it == targets_.end() || it->second.paused) continue;
        std::vector<RefPtr<Action>> actions = it->second.actions;
        for (const RefPtr<Action>& action : actions) {
            auto now = targets_.find(target.get());
            // An earlier action may have paused or emptied this target, which ends its turn for
            // this update.
            if (now == targets_.end() || now->second.paused) break;
            const auto& list = now->second.actions;
            // Skips an action that an earlier one removed; one added meanwhile is not in the copy
            // and waits for the next update.
            if (std::find(list.begin(), list.end(), action) == list.end()) continue;
            action->step(dt);
            if (action->isDone()) removeAction(action.get());
        }
    }
}

}  // namespace engine
