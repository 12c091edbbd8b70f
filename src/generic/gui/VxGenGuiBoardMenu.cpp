/*
 * Adds an optional long press to the engine's menu. If a handler is set, a touch the menu takes
 * starts a timer, and when that fires the handler receives the selected item. longPressRunning_
 * carries the outcome to the end of the touch: while it is still true the press was short and
 * activates the item as usual.
 */
#include "generic/gui/VxGenGuiBoardMenu.h"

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
