#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

// How a text is laid out. A box dimension of 0 means "as large as the text"; with a
// width, lines wrap at spaces (a word longer than the line is broken); with a height,
// lines that do not fit are dropped.
struct TextStyle {
    std::string font = "Arial";
    float fontSize = 12;  // points
    Size dimensions;      // points
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
};

// Renders UTF-8 text with FreeType as white glyphs on transparent pixels (premultiplied;
// a sprite's colour tints them). Sizes are multiplied by the content scale factor.
// Null when the font cannot be opened (logged).
RefPtr<Image> renderText(const std::string& text, const TextStyle& style);

}  // namespace engine
