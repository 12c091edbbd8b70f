#pragma once

#include <vector>

#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer of menu items that follows one touch: the item under the finger is selected
// (and unselected when the finger leaves it), and the item under the finger when it
// lifts is activated; a cancelled touch activates nothing. Touch handling is on, at a
// priority that comes before ordinary layers; the handlers may also be called directly.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -100;

    static RefPtr<Menu> create(std::vector<RefPtr<MenuItem>> items = {});
    bool init() override { return init({}); }
    bool init(std::vector<RefPtr<MenuItem>> items);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // The item the current touch is on, or null.
    MenuItem* selectedItem() const { return selectedItem_.get(); }
    bool isTrackingTouch() const { return tracking_; }
    // The enabled, visible item under the touch (topmost first), or null.
    MenuItem* itemForTouch(const Touch* touch) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;

private:
    bool visibleInTree() const;

    RefPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
