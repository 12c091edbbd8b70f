#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

// The node that marks the selected cell. While bounded it keeps itself inside the
// window, boundingOffset points away from its edges.
class VxGenGuiCursor : public engine::Node {
public:
    static engine::RefPtr<VxGenGuiCursor> create();
    bool init() override;

    // Sets the position calculatePosition makes of the point.
    void setPosition(engine::Vec2 position) override;
    using engine::Node::setPosition;
    virtual bool getIsBounded() const { return isBounded_; }
    virtual void setIsBounded(bool bounded) { isBounded_ = bounded; }
    virtual float getBoundingOffset() const { return boundingOffset_; }
    virtual void setBoundingOffset(float offset) { boundingOffset_ = offset; }

    // The point (in the parent's coordinates) moved inside the allowed area when needed.
    engine::Vec2 calculatePosition(engine::Vec2 point) const;
    // True when calculatePosition leaves the point unchanged.
    bool testPosition(engine::Vec2 point) const;
    bool testCurrentPosition() const { return testPosition(position()); }

protected:
    bool isBounded_ = true;
    float boundingOffset_ = 0;
};
