#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(MenuItem* item)>;

// Something a menu can select and activate. The base item is an invisible rectangle of
// its content size (anchored at its centre) that calls its callback when activated.
class MenuItem : public Node {
public:
    static RefPtr<MenuItem> create(MenuCallback callback = nullptr);
    bool init() override { return init(nullptr); }
    bool init(MenuCallback callback);

    // The item's area in the menu's space.
    Rect rect() const { return boundingBox(); }
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    // The finger is over the item.
    virtual void selected();
    virtual void unselected();
    // Runs the callback when enabled.
    virtual void activate();
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }

protected:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by one of three nodes: normal, selected (while pressed) and disabled;
// missing selected or disabled images fall back to the normal one. The item takes the
// normal image's size; other children (faces, icons) may be added freely.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selectedImage, Node* disabled,
                                         MenuCallback callback = nullptr);
    bool init() override { return init(nullptr, nullptr, nullptr, nullptr); }
    bool init(Node* normal, Node* selectedImage, Node* disabled, MenuCallback callback);

    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selected_image_.get(); }
    Node* disabledImage() const { return disabled_.get(); }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImages();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_image_;
    RefPtr<Node> disabled_;
};

// MenuItemSprite with sprites of image files ("" for none).
class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal image cannot be loaded.
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        const std::string& disabled = "", MenuCallback callback = nullptr);
};

// An item that switches between sub-items on each activation, then calls its callback.
class MenuItemToggle : public MenuItem {
public:
    static RefPtr<MenuItemToggle> create(std::vector<RefPtr<MenuItem>> items, MenuCallback callback = nullptr);
    bool init() override { return init({}, nullptr); }
    bool init(std::vector<RefPtr<MenuItem>> items, MenuCallback callback);

    size_t selectedIndex() const { return index_; }
    void setSelectedIndex(size_t index);
    MenuItem* selectedItem() const;
    const std::vector<RefPtr<MenuItem>>& subItems() const { return items_; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void activate() override;

private:
    std::vector<RefPtr<MenuItem>> items_;
    size_t index_ = 0;
};

}  // namespace engine
