#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

// One finger on the surface, from touch-down to touch-up or cancel. Locations in view
// coordinates are design points with the origin at the top left and y pointing down;
// GL locations have the origin at the bottom left and y pointing up.
class Touch : public Ref {
public:
    Touch(int id, Vec2 viewLocation) : id_(id), location_(viewLocation), previous_(viewLocation), start_(viewLocation) {}

    int id() const { return id_; }
    Vec2 locationInView() const { return location_; }
    Vec2 previousLocationInView() const { return previous_; }
    Vec2 startLocationInView() const { return start_; }
    // The same points in GL coordinates.
    Vec2 location() const;
    Vec2 previousLocation() const;
    Vec2 startLocation() const;

    // The dispatcher moves the touch.
    void moveTo(Vec2 viewLocation) {
        previous_ = location_;
        location_ = viewLocation;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
