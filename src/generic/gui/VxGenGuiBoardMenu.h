#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/menu/Menu.h"

// A menu (the number pad) whose buttons also answer a long press: holding a button for
// longPressTimeout calls the handler with it, and releasing it afterwards does not
// activate it unless activateAfterLongPress is set. Without a handler it is a plain menu.
class VxGenGuiBoardMenu : public engine::Menu {
public:
    static engine::RefPtr<VxGenGuiBoardMenu> create(std::vector<engine::RefPtr<engine::MenuItem>> items = {});
    bool init() override { return init({}); }
    bool init(std::vector<engine::RefPtr<engine::MenuItem>> items);
    ~VxGenGuiBoardMenu() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    virtual bool getActivateAfterLongPress() const { return activateAfterLongPress_; }
    virtual void setActivateAfterLongPress(bool activate) { activateAfterLongPress_ = activate; }

    // Stores the delay and the handler: a member of target called with the selected item.
    template <class T, class U>
    void setLongPressTimeout(float timeout, T* target, void (U::*handler)(engine::Ref*)) {
        static_assert(std::is_base_of_v<U, T>, "the handler must be a member of the target");
        longPressTimeout_ = timeout;
        longPressTarget_ = target;
        if (target && handler) {
            U* receiver = target;
            longPressHandler_ = [receiver, handler](engine::Ref* item) { (receiver->*handler)(item); };
        } else {
            longPressHandler_ = nullptr;
        }
    }
    float getLongPressTimeout() const { return longPressTimeout_; }
    bool getLongPressRunning() const { return longPressRunning_; }
    // The long-press timer fired.
    void longPressFired();

private:
    bool hasLongPressHandler() const { return longPressTarget_ && longPressHandler_; }
    void cancelLongPressTimer();

    bool activateAfterLongPress_ = false;
    bool longPressRunning_ = false;
    float longPressTimeout_ = 0.35f;
    // The receiver is not retained: it owns the menu.
    const void* longPressTarget_ = nullptr;
    std::function<void(engine::Ref*)> longPressHandler_;
};

// The menu of a panel's buttons (the congratulations, the hint panel): it takes a touch
// only on the window and only on a button where the button is drawn at that moment
// (a sliding panel's buttons move with it). A touch on a disabled button is taken and
// does nothing, so it never reaches what lies below.
class VxGenGuiPanelMenu : public engine::Menu {
public:
    static engine::RefPtr<VxGenGuiPanelMenu> create(std::vector<engine::RefPtr<engine::MenuItem>> items = {});
    bool onTouchBegan(engine::Touch* touch) override;
    // The visible button under the touch, enabled or not (topmost first), or null.
    engine::MenuItem* buttonForTouch(const engine::Touch* touch) const;
};
