/*
 * Confines a node to the window by correcting each position before the base class stores it.
 * Without a parent, or unbounded, the point passes unchanged.
 */
#include "generic/gui/VxGenGuiCursor.h"

#include "engine/app/Director.h"
#include "generic/gui/VxGenGuiUtils.h"

using engine::Vec2;

engine::RefPtr<VxGenGuiCursor> VxGenGuiCursor::create() { return engine::createNode<VxGenGuiCursor>(); }

bool VxGenGuiCursor::init() {
    if (!Node::init()) return false;
    isBounded_ = true;
    boundingOffset_ = 0;
    return true;
}

void VxGenGuiCursor::setPosition(Vec2 position) { Node::setPosition(calculatePosition(position)); }

Vec2 VxGenGuiCursor::calculatePosition(Vec2 point) const {
    if (!parent() || !isBounded_) return point;
    const engine::Size win = engine::Director::shared().winSize();
    const float o = boundingOffset_;
    const engine::Rect allowed = o != 0 ? engine::Rect(o, o, win.width - 2 * o, win.height - 2 * o)
                                        : engine::Rect(0, 0, win.width, win.height);
    // The allowed area is in window coordinates, so the point is converted there and back.
    const Vec2 w = parent()->convertToWorldSpace(point);
    const Vec2 b = VxGenGuiUtils::boundPoint(w, allowed);
    // Returning the original point avoids rounding from the conversions, which would upset
    // testPosition's exact comparison.
    if (b == w) return point;
    return parent()->convertToNodeSpace(b);
}

bool VxGenGuiCursor::testPosition(Vec2 point) const { return calculatePosition(point) == point; }
