#pragma once

#include <vector>

#include "engine/action/Action.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

// Runs actions on their targets. A target may be paused and resumed whether or not it
// is part of a running scene. Targets are not retained: a node removes its actions
// when it is destroyed.
class ActionManager {
public:
    // Starts the action on target; a paused target keeps it waiting.
    void addAction(RefPtr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* actionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    // Steps every action of unpaused targets by dt; finished actions are stopped and removed.
    void update(float dt);

private:
    struct Entry {
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    void dropEmpty(Node* target);

    OrderedMap<Node*, Entry> targets_;
};

}  // namespace engine
