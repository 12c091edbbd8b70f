#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/text/TextRenderer.h"

namespace engine {

// A sprite showing text rendered with FreeType. Its colour is the text colour; its
// content size is the box (or the text's size when the box is 0 x 0).
class Label : public Sprite {
public:
    static RefPtr<Label> create(const std::string& text, const std::string& font, float fontSize,
                                Size dimensions = {}, TextAlignment alignment = TextAlignment::Center,
                                VerticalAlignment verticalAlignment = VerticalAlignment::Top);
    bool init() override { return init("", TextStyle{}); }
    bool init(const std::string& text, const TextStyle& style);

    const std::string& string() const { return text_; }
    // Renders the new text (nothing happens when it is the same).
    void setString(const std::string& text);
    const TextStyle& style() const { return style_; }

private:
    bool render();

    std::string text_;
    TextStyle style_;
};

}  // namespace engine
