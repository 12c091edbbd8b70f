#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"

// Posted when a touch reached the touch catcher: nobody else claimed it.
inline constexpr const char* NOTIFY_TAP_ON_SUM_BACKGROUND_NODE = "tapOnSumBackgroundNode";

// An invisible layer over the window that claims the touches every other handler let
// through and turns them into "tapOnSumBackgroundNode" (the board then closes its hint
// panel). On a solved board it claims nothing, so the congratulations screen gets them.
class VxSudBlockingNode : public engine::Layer {
public:
    static engine::RefPtr<VxSudBlockingNode> create(engine::Rect rect);
    bool init(engine::Rect rect);

    bool onTouchBegan(engine::Touch* touch) override;
};
