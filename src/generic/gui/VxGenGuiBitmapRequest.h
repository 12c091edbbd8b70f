#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

// One drawing the bitmap service is asked for. Which fields a kind uses follows the
// host's method of that kind; the others keep their defaults. Sizes and coordinates are
// in pixels of the bitmap, whose origin is its top-left corner (y down).
struct VxGenGuiBitmapRequest {
    enum class Kind {
        TextInRect,          // text wrapped into width (height 0: as tall as the text)
        CharCenteredInRect,  // text centred in width x height
        RoundedRect,         // rounded rectangle filling the bitmap
        RoundedRectAlt,      // the same with a fill shaded from light at the top
        Circle,              // circle of radius centred in the bitmap
        CircleGradient,      // disc shaded from color at the centre to color2 at the rim
        X,                   // a cross of two diagonals in a size x size square, centred
        Star,                // a five-pointed star filling the bitmap
        Line,                // a segment with flat ends
        LineAlt,             // a segment with round ends
        Drawable,            // the application's drawable resource text
    };

    Kind kind = Kind::TextInRect;
    std::string text;  // the text, or the drawable's name
    std::string font;
    int fontSize = 0;
    int alignment = 0;  // -1 left, 0 centre, 1 right
    int width = 0;
    int height = 0;
    float radiusX = 0;  // corner radius x, the circle's radius, the cross's size
    float radiusY = 0;  // corner radius y
    engine::Vec2 from;
    engine::Vec2 to;
    float strokeWidth = 0;  // stroke or line width
    engine::Color4F color{0, 0, 0, 0};   // text, fill, first or only colour
    engine::Color4F color2{0, 0, 0, 0};  // stroke or second colour
    bool flag = false;  // drawables: as a white silhouette keeping the drawing's alpha
};
