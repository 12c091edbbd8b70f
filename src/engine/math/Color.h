/*
 * Plain colour values in byte and float form, opaque white by default, with conversions that map
 * 255 to 1.0 and back.
 */
#pragma once

#include <cstdint>

namespace engine {

// Three 0..255 channels (tints).
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// Four 0..255 channels.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Four 0..1 channels, not premultiplied.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;

    static constexpr Color4F from(Color3B c, float alpha = 1) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha};
    }
    static constexpr Color4F from(Color4B c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    // 0xRRGGBBAA.
    static constexpr Color4F fromPacked(uint32_t rgba) {
        // Each cast keeps the low eight bits: 0xFF800040 gives r 255, g 128, b 0, a 64.
        return from(Color4B{uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)});
    }
    // Apply once only; a second call would multiply the colour by alpha again.
    constexpr Color4F premultiplied() const { return {r * a, g * a, b * a, a}; }
    Color4B toBytes() const;
};

}  // namespace engine
