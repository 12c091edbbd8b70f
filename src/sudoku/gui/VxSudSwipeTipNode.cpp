/*
 * Builds a pill from two end discs and a joining rectangle, all in one translucent colour. create
 * allocates the node and initWithFrame records the layout and draws the whole shape once, so a new
 * size or colour needs a new node or another init.
 */
#include "sudoku/gui/VxSudSwipeTipNode.h"

namespace {

constexpr float kTipOpacity = 0.7f;

}  // namespace

engine::RefPtr<VxSudSwipeTipNode> VxSudSwipeTipNode::create(engine::Rect frame, bool vertical, bool leftHanded,
                                                            engine::Color4B familyColour) {
    // Callers get a null pointer when the base node fails to initialise.
    auto node = engine::makeRef<VxSudSwipeTipNode>();
    return node->initWithFrame(frame, vertical, leftHanded, familyColour) ? node : nullptr;
}

bool VxSudSwipeTipNode::initWithFrame(engine::Rect frame, bool vertical, bool leftHanded,
                                      engine::Color4B familyColour) {
    if (!DrawNode::init()) return false;
    frame_ = frame;
    vertical_ = vertical;
    leftHanded_ = leftHanded;
    setContentSize(frame.size);
    setScale(0.5f);
    engine::Color4F colour = engine::Color4F::from(familyColour);
    colour.a = kTipOpacity;
    float w = frame.size.width, h = frame.size.height;
    // The long side gives the length and the short side the disc radius: a 40 x 6 frame puts discs
    // of radius 6 at x = 6 and x = 74, with a rectangle between their centres, 80 x 12 before
    // scaling.
    if (vertical) {
        drawDot({h, h}, h, colour);
        drawRect({h, 0}, 2 * w - 2 * h, 2 * h, colour);
        drawDot({2 * w - h, h}, h, colour);
    } else {
        drawDot({w, w}, w, colour);
        drawRect({0, w}, 2 * w, 2 * h - 2 * w, colour);
        drawDot({w, 2 * h - w}, w, colour);
    }
    return true;
}

void VxSudSwipeTipNode::drawRect(engine::Vec2 origin, float width, float height, const engine::Color4F& colour) {
    const engine::Vec2 corners[4] = {origin, {origin.x + width, origin.y}, {origin.x + width, origin.y + height},
                                     {origin.x, origin.y + height}};
    drawPolygon(corners, 4, colour, 0, colour);
}
