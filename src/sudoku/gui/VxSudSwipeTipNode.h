#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/DrawNode.h"

// The grip of the sliding panel: a pill (the family colour at 0.7) that shows where to swipe,
// lying along the top edge of a bottom panel or upright along the inner edge of a side
// panel. It is drawn at twice its size and scaled by one half, for smooth edges.
class VxSudSwipeTipNode : public engine::DrawNode {
public:
    static engine::RefPtr<VxSudSwipeTipNode> create(engine::Rect frame, bool vertical, bool leftHanded,
                                                   engine::Color4B familyColour);
    bool initWithFrame(engine::Rect frame, bool vertical, bool leftHanded, engine::Color4B familyColour);

    // Fills the rectangle from origin, width x height.
    void drawRect(engine::Vec2 origin, float width, float height, const engine::Color4F& colour);

    engine::Rect getFrame() const { return frame_; }
    bool getVertical() const { return vertical_; }
    bool getLeftHanded() const { return leftHanded_; }

private:
    engine::Rect frame_;
    bool vertical_ = true;
    bool leftHanded_ = false;
};
