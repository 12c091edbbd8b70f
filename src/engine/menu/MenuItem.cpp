/*
 * Implements items that a menu can press: a bare callback item, one drawn with up to three images,
 * and a toggle that steps through sub-items. The enabled and selected flags live in the base
 * class; subclasses override the setters, call the base first, then bring their children into line
 * with the flags. Activation ends in the base activate(), which runs the callback.
 */
#include "engine/menu/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {
namespace {
// Tag of the item's image children, so that the view's own children never collide.
constexpr int kImageTag = 0x7ffffff0;
}  // namespace

RefPtr<MenuItem> MenuItem::create(MenuCallback callback) { return createNode<MenuItem>(std::move(callback)); }

bool MenuItem::init(MenuCallback callback) {
    anchor_ = {0.5f, 0.5f};
    callback_ = std::move(callback);
    return true;
}

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }
void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<Node> keep(this);  // the callback may remove the item
    // Runs a copy, because the callback may call setCallback() and so replace the function object
    // while it is executing.
    MenuCallback callback = callback_;
    callback(this);
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selectedImage, Node* disabled,
                                              MenuCallback callback) {
    return createNode<MenuItemSprite>(normal, selectedImage, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selectedImage, Node* disabled, MenuCallback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selectedImage);
    setDisabledImage(disabled);
    return true;
}

// Swaps the node in one slot and keeps the child list in step with it. A null image just empties
// the slot.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) return;
    if (slot) removeChild(slot.get());
    slot = image;
    if (image) {
        // With both at zero, the image's lower-left corner sits on the item's own origin.
        image->setAnchorPoint({0, 0});
        image->setPosition({0, 0});
        addChild(image, 0, kImageTag);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Clearing the normal image leaves the previous content size, and so the touch area, in place.
    if (normal_) setContentSize(normal_->contentSize());
}
void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_image_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::updateImages() {
    // One image shows: disabled, else selected while pressed, else normal.
    Node* shown = normal_.get();
    // Without a disabled image, a disabled item shows the normal one even while its selected flag
    // is set.
    if (!enabled_ && disabled_) shown = disabled_.get();
    else if (enabled_ && selected_ && selected_image_) shown = selected_image_.get();
    for (Node* image : {normal_.get(), selected_image_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The flag must change first, since updateImages() reads it.
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, MenuCallback callback) {
    auto normalSprite = Sprite::create(normal);
    // Only the normal image is required; if one of the others fails to load, its slot stays null
    // and the normal image stands in.
    if (!normalSprite) return nullptr;
    RefPtr<Sprite> selectedSprite = selected.empty() ? nullptr : Sprite::create(selected);
    RefPtr<Sprite> disabledSprite = disabled.empty() ? nullptr : Sprite::create(disabled);
    return createNode<MenuItemImage>(normalSprite.get(), selectedSprite.get(), disabledSprite.get(),
                                     std::move(callback));
}

RefPtr<MenuItemToggle> MenuItemToggle::create(std::vector<RefPtr<MenuItem>> items, MenuCallback callback) {
    return createNode<MenuItemToggle>(std::move(items), std::move(callback));
}

bool MenuItemToggle::init(std::vector<RefPtr<MenuItem>> items, MenuCallback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    // Nulls are dropped here because later code uses the entries of items_ without checking them.
    std::erase(items, nullptr);
    items_ = std::move(items);
    // An index past the end makes selectedItem() null and lets setSelectedIndex(0) through its
    // "already selected" test. With no items that call returns early and the toggle stays empty.
    index_ = items_.size();  // nothing shown yet
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    // An index out of range is ignored, and choosing the current item again changes nothing. The
    // callback is not run from here.
    if (index >= items_.size() || index == index_) return;
    // items_ still holds a reference, so the removed item survives and can be shown again.
    if (MenuItem* old = selectedItem()) removeChild(old, false);
    index_ = index;
    MenuItem* item = items_[index_].get();
    // The toggle takes the size of the item it shows, so its touch area can change with each
    // switch.
    setContentSize(item->contentSize());
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition({contentSize_.width / 2, contentSize_.height / 2});
    addChild(item, 0, kImageTag);
}

MenuItem* MenuItemToggle::selectedItem() const { return index_ < items_.size() ? items_[index_].get() : nullptr; }

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so whichever is shown next already has the right state.
    for (auto& item : items_) item->setEnabled(enabled);
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Wraps after the last item: with three items, index 2 goes to (2 + 1) % 3 = 0. The empty
    // check avoids a modulo by zero.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    // Comes after the switch, so the callback sees the new selectedIndex(). Only the toggle's own
    // callback runs, not the sub-item's.
    MenuItem::activate();
}

}  // namespace engine
