#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: window-sized, anchored at its lower-left corner.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
};

}  // namespace engine
