/*
 * Turns float colours into bytes by clamping each channel to 0..1, scaling and rounding, so 0.5
 * gives 128.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color4B Color4F::toBytes() const {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

}  // namespace engine
