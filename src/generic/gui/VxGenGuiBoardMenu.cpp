#include "generic/gui/VxGenGuiBoardMenu.h"
#include "engine/app/Director.h"
#include "engine/touch/Touch.h"

namespace {
constexpr const char* kLongPressKey = "VxGenGuiBoardMenu.longPress";
}

engine::RefPtr<VxGenGuiBoardMenu> VxGenGuiBoardMenu::create(std::vector<engine::RefPtr<engine::MenuItem>> items) {
    return engine::createNode<VxGenGuiBoardMenu>(std::move(items));
}

bool VxGenGuiBoardMenu::init(std::vector<engine::RefPtr<engine::MenuItem>> items) {
    if (!Menu::init(std::move(items))) return false;
    activateAfterLongPress_ = false;
    longPressRunning_ = false;
    longPressTimeout_ = 0.35f;
    return true;
}

VxGenGuiBoardMenu::~VxGenGuiBoardMenu() { unschedule(kLongPressKey); }

void VxGenGuiBoardMenu::cancelLongPressTimer() { unschedule(kLongPressKey); }

bool VxGenGuiBoardMenu::onTouchBegan(engine::Touch* touch) {
    const bool taken = Menu::onTouchBegan(touch);
    if (taken && hasLongPressHandler()) {
        cancelLongPressTimer();
        scheduleOnce([this](float) { longPressFired(); }, longPressTimeout_, kLongPressKey);
        longPressRunning_ = true;
    }
    return taken;
}

void VxGenGuiBoardMenu::longPressFired() {
    cancelLongPressTimer();
    longPressRunning_ = false;
    if (!hasLongPressHandler()) return;
    // The references keep the menu and the item alive while the handler runs.
    engine::RefPtr<engine::Ref> keep(this);
    engine::RefPtr<engine::MenuItem> item(selectedItem());
    longPressHandler_(item.get());
}

void VxGenGuiBoardMenu::onTouchEnded(engine::Touch* touch) {
    // The long press has already fired, so the touch is cancelled to keep the item from acting as
    // well, unless activateAfterLongPress_ allows both.
    if (hasLongPressHandler() && !longPressRunning_ && !activateAfterLongPress_) {
        Menu::onTouchCancelled(touch);
        return;
    }
    cancelLongPressTimer();
    longPressRunning_ = false;
    Menu::onTouchEnded(touch);
}

void VxGenGuiBoardMenu::onTouchCancelled(engine::Touch* touch) {
    if (longPressRunning_) {
        cancelLongPressTimer();
        longPressRunning_ = false;
    }
    Menu::onTouchCancelled(touch);
}

engine::RefPtr<VxGenGuiPanelMenu> VxGenGuiPanelMenu::create(std::vector<engine::RefPtr<engine::MenuItem>> items) {
    return engine::createNode<VxGenGuiPanelMenu>(std::move(items));
}

engine::MenuItem* VxGenGuiPanelMenu::buttonForTouch(const engine::Touch* touch) const {
    if (!touch) return nullptr;
    const engine::Vec2 p = convertTouchToNodeSpace(touch);
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<engine::MenuItem*>(it->get());
        if (item && item->isVisible() && item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool VxGenGuiPanelMenu::onTouchBegan(engine::Touch* touch) {
    if (!touch) return false;
    const engine::Size window = engine::Director::shared().winSize();
    const engine::Vec2 at = touch->location();
    if (at.x < 0 || at.y < 0 || at.x > window.width || at.y > window.height) return false;
    // A disabled button on top shows where it is: it swallows the touch, which neither
    // activates it nor reaches an item below it.
    engine::MenuItem* top = buttonForTouch(touch);
    if (top && !top->isEnabled()) {
        if (!isEnabled()) return false;
        for (const engine::Node* n = this; n; n = n->parent()) {
            if (!n->isVisible()) return false;
        }
        return true;
    }
    return Menu::onTouchBegan(touch);
}
