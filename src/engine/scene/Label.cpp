/*
 * Renders a string to an image and shows it as the sprite's texture. Both init and setString store
 * their input first and then call render, which reads only the stored text and style.
 */
#include "engine/scene/Label.h"

namespace engine {

RefPtr<Label> Label::create(const std::string& text, const std::string& font, float fontSize, Size dimensions,
                            TextAlignment alignment, VerticalAlignment verticalAlignment) {
    TextStyle style{font, fontSize, dimensions, alignment, verticalAlignment};
    return createNode<Label>(text, style);
}

bool Label::init(const std::string& text, const TextStyle& style) {
    if (!Sprite::init()) return false;
    text_ = text;
    style_ = style;
    return render();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

bool Label::render() {
    auto image = renderText(text_, style_);
    if (!image) return false;
    // A count of 1 means nobody else holds the texture. If it were shared, refilling it would
    // change the text shown elsewhere, so a new texture is made instead.
    if (texture() && texture()->referenceCount() == 1) {
        // The label alone uses its texture: refill it in place.
        texture()->updateWithImage(image.get());
        // The new text may have another size, so the rectangle has to follow the refilled texture.
        setTextureRect(Rect({0, 0}, texture()->contentSize()));
        return true;
    }
    auto texture = Texture2D::createWithImage(image.get());
    if (!texture) return false;
    setTexture(texture.get());
    return true;
}

}  // namespace engine
