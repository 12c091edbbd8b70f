#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/DrawNode.h"

// The links of a chain hint drawn on the board: a solid line for a strong link, a dashed
// one for a weak link, each from one candidate to the next. The ends stay clear of the
// candidates' digits by a gap.
class VxSudChainNode : public engine::DrawNode {
public:
    struct Segment {
        engine::Vec2 from;
        engine::Vec2 to;
        bool strong = false;
    };

    // width: the lines' width; gap: the free length kept at each end.
    static engine::RefPtr<VxSudChainNode> create(const std::vector<Segment>& segments, float width, float gap,
                                                 engine::Color4F colour);
    bool init(const std::vector<Segment>& segments, float width, float gap, engine::Color4F colour);

    const std::vector<Segment>& getSegments() const { return segments_; }

private:
    void addSegment(const Segment& segment);

    std::vector<Segment> segments_;
    float width_ = 1;
    float gap_ = 0;
    engine::Color4F colour_;
};
