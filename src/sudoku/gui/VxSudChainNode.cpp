#include "sudoku/gui/VxSudChainNode.h"

#include <algorithm>

namespace {

// Dash and space of a weak link, in line widths.
constexpr float kDash = 2.5f;
constexpr float kSpace = 1.8f;

}  // namespace

engine::RefPtr<VxSudChainNode> VxSudChainNode::create(const std::vector<Segment>& segments, float width, float gap,
                                                      engine::Color4F colour) {
    return engine::createNode<VxSudChainNode>(segments, width, gap, colour);
}

bool VxSudChainNode::init(const std::vector<Segment>& segments, float width, float gap, engine::Color4F colour) {
    if (!DrawNode::init() || width <= 0) return false;
    segments_ = segments;
    width_ = width;
    gap_ = std::max(0.0f, gap);
    colour_ = colour;
    for (const Segment& segment : segments_) addSegment(segment);
    return true;
}

void VxSudChainNode::addSegment(const Segment& segment) {
    engine::Vec2 d = segment.to - segment.from;
    const float length = d.length();
    // Two candidates too close for a visible line between their gaps get none.
    if (length <= 2 * gap_ + width_) return;
    d = d / length;
    const engine::Vec2 start = segment.from + d * gap_;
    const float drawn = length - 2 * gap_;
    if (segment.strong) {
        drawSegment(start, start + d * drawn, width_, colour_);
        return;
    }
    // Dashes centred on the drawn part, so both ends look alike.
    const float dash = kDash * width_, period = (kDash + kSpace) * width_;
    const int dashes = std::max(1, static_cast<int>((drawn + kSpace * width_) / period));
    const float used = dashes * period - kSpace * width_;
    float at = std::max(0.0f, (drawn - used) / 2);
    for (int i = 0; i < dashes; ++i, at += period)
        drawSegment(start + d * at, start + d * std::min(drawn, at + dash), width_, colour_);
}
