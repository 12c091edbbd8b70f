/*
 * Follows a single touch over a set of menu items and turns it into select, unselect and activate
 * calls. onTouchBegan starts tracking only when an item is hit; moves then shift the selection,
 * and the end or cancel clears it. tracking_ can be true while selectedItem_ is null, which means
 * that the finger has slid off the items and may still come back.
 */
#include "engine/menu/Menu.h"

namespace engine {

RefPtr<Menu> Menu::create(std::vector<RefPtr<MenuItem>> items) { return createNode<Menu>(std::move(items)); }

bool Menu::init(std::vector<RefPtr<MenuItem>> items) {
    if (!Layer::init()) return false;
    setContentSize({0, 0});
    for (auto& item : items) {
        if (item) addChild(item.get());
    }
    setTouchPriority(kDefaultTouchPriority);
    setTouchEnabled(true);
    return true;
}

bool Menu::visibleInTree() const {
    for (const Node* n = this; n; n = n->parent()) {
        // A hidden ancestor hides the menu too, so the whole parent chain must be visible.
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    if (!touch) return nullptr;
    Vec2 p = convertTouchToNodeSpace(touch);
    // Children are in drawing order, so the last one drawn is on top.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        // Children that are not menu items are passed over and do not block items beneath them.
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, so the selection belongs to one touch.
    if (tracking_ || !enabled_ || !visibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemForTouch(touch);
    // Still on the same item, or still on none: selected() is not repeated.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch*) {
    if (!tracking_) return;
    RefPtr<Node> keep(this);  // activation may remove the menu
    // The state is cleared before the item is called, so a callback that removes the menu makes
    // onExit find no touch to cancel.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    tracking_ = false;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*) {
    if (!tracking_) return;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    tracking_ = false;
    if (item) item->unselected();
}

void Menu::onExit() {
    // A touch in progress ends without activating anything.
    if (tracking_) onTouchCancelled(nullptr);
    Layer::onExit();
}

}  // namespace engine
