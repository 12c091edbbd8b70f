// The congratulations screen of a solved puzzle: the play time, the title and icon above
// the shrunken board, the puzzle's name below it, buttons for the previous and next
// puzzle, and a touch anywhere else that leaves the puzzle.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/Director.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "generic/app/GenericApplication.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/format/VxGenFormatHeader.h"
#include "generic/gui/VxGenGuiBoard.h"
#include "generic/gui/VxGenGuiCongratulationsText.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiUtils.h"

using engine::Color3B;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kRegularFont = "fonts/Arial Narrow.ttf";
constexpr const char* kBoldFont = "fonts/Arial Narrow Bold.ttf";
constexpr Color3B kWhite{255, 255, 255};

// The size test comes first because the subtraction is unsigned and would wrap around for a text
// shorter than the suffix.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Finds the layer by its tag under the parent's first child, the same node that
// showCongratulations() adds it to. The result is null when the board has no parent, the parent
// has no children or no congratulations are showing.
Node* VxGenGuiBoard::congratulationsLayer() const {
    Node* p = parent();
    if (!p || p->children().empty()) return nullptr;
    return p->children().front()->childByTag(kVxGenCongratulationsTag);
}

// Touch is switched back on even if there was no layer to remove, so this also undoes the
// setTouchEnabled(false) of showCongratulations().
void VxGenGuiBoard::clearCongratulations() {
    Node* p = parent();
    if (p && !p->children().empty()) p->children().front()->removeChildByTag(kVxGenCongratulationsTag);
    setTouchEnabled(true);
}

void VxGenGuiBoard::showCongratulations(VxGenPuzzle* puzzle) {
    if (!puzzle || puzzle != VxGenPuzzle::mainPuzzle()) return;
    clearCongratulations();
    setTouchEnabled(false);
    Node* p = parent();
    if (!p || p->children().empty()) return;
    Node* holder = p->children().front().get();

    const Size win = engine::Director::shared().winSize();
    const float u = 0.5f * VxAppUtils::getDeviceDensity();
    const float f = 32 * u;
    // The layer's origin is the window centre.
    RefPtr<engine::Layer> layer = engine::Layer::create();
    if (!layer) return;
    layer->setContentSize(Size(0, 0));
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setPosition(Vec2(win.width / 2, win.height / 2));
    holder->addChild(layer.get(), 1, kVxGenCongratulationsTag);

    const Rect board = getBoardFrame();
    const Vec2 low = layer->convertToNodeSpace(board.origin);
    const Rect frame(low, board.size);
    const Vec2 c(frame.midX(), frame.midY());

    // Above the board, bottom to top: the play time, the title, the icon.
    const int64_t t = puzzle->getPlayTime();
    const std::string text = VxGenGuiCongratulationsText::formatTime(
        activityLocalizedString("AllCongratulationsTimerMessage"), t);
    float top = frame.maxY();
    if (RefPtr<engine::Label> label = engine::Label::create(text, kRegularFont, f)) {
        label->setColor(palette().congratulationsText);
        label->setAnchorPoint(Vec2(0.5f, 0));
        label->setPosition(Vec2(c.x, top + 10 * u));
        label->setVisible(showTime_ && t >= 1);
        layer->addChild(label.get(), 0, kVxGenCongratulationsTimeTag);
        top = label->position().y + label->contentSize().height;
    }
    float iconTop = top;
    for (const char* name : {"title_puzzlesolved", "icon_puzzlesolved"}) {
        RefPtr<Node> image = congratulationsImage(name);
        if (!image) continue;
        image->setColor(familyColor3B());
        image->setAnchorPoint(Vec2(0.5f, 0));
        image->setPosition(Vec2(c.x, top + 10 * u));
        layer->addChild(image.get());
        top = image->position().y + image->contentSize().height;
        iconTop = top;
    }

    RefPtr<engine::Menu> menu = VxGenGuiPanelMenu::create();
    if (!menu) return;
    menu->setPosition(Vec2(0, 0));
    // Touching anywhere but a button leaves the puzzle; the buttons lie above this item.
    RefPtr<VxGenGuiBoard> keep(this);
    RefPtr<engine::MenuItem> everywhere = engine::MenuItem::create([keep](engine::MenuItem*) {
        keep->onSolvedPuzzleClicked();
    });
    everywhere->setContentSize(win);
    everywhere->setPosition(Vec2(0, 0));
    everywhere->setTag(kVxGenCongratulationsBackgroundTag);
    menu->addChild(everywhere.get());

    float buttonsWidth = 0;
    if (!endsWith(puzzle->getVolumeId(), "WeeklyBonus")) {
        const int32_t index = puzzle->getPuzzleIndex();
        const int32_t size = puzzle->getVolumeSize();
        float y = 28 * u;
        if (VxAppUtils::isDeviceTablet()) y = std::min(y, win.height / 2 - iconTop);
        buttonsWidth = addCongratulationsButtons(menu.get(), c.x, 2 * y - win.height / 2, index >= 1 && index < size,
                                                 index >= 0 && index < size - 1);
    }
    layer->addChild(menu.get());

    VxGenFormatHeader* header = puzzle->getHeader();
    const std::string name = header ? header->getName() : std::string();
    if (!name.empty()) {
        const float width = buttonsWidth > 0 ? 2 * (buttonsWidth + 6.5f * u) : win.width;
        if (RefPtr<engine::Label> label = engine::Label::create(name, kBoldFont, 1.1f * f, Size(width, 0))) {
            label->setColor(palette().congratulationsText);
            label->setAnchorPoint(Vec2(0.5f, 1));
            label->setPosition(Vec2(c.x, frame.minY() - 10 * u));
            layer->addChild(label.get());
        }
    }
}

void VxGenGuiBoard::onSolvedPuzzleClicked() { exitPuzzle(); }

void VxGenGuiBoard::onNextPuzzleClicked() {
    VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
    if (!puzzle) return;
    const int32_t index = puzzle->getPuzzleIndex();
    // The range is tested again against the current main puzzle, not against the values the
    // buttons were built with.
    if (index >= 0 && index < puzzle->getVolumeSize() - 1) playNextPuzzle();
}

void VxGenGuiBoard::onPrevPuzzleClicked() {
    VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
    if (!puzzle) return;
    const int32_t index = puzzle->getPuzzleIndex();
    if (index > 0 && index < puzzle->getVolumeSize()) playPrevPuzzle();
}

RefPtr<Node> VxGenGuiBoard::congratulationsImage(const std::string& name) const {
    RefPtr<engine::Texture2D> texture = VxGenGuiUtils::textureFromDrawable(name, true);
    if (!texture) return nullptr;
    return VxGenGuiUtils::spriteWithTexture(texture.get());
}

namespace {

// A packed family colour of the application (0 when there is none, as before its launch).
Color3B familyColorOf(uint32_t (GenericApplication::*colour)() const) {
    GenericApplication* app = GenericApplication::shared();
    const engine::Color4B c = GenericApplication::colorFromPacked(app ? (app->*colour)() : 0);
    // The alpha of the packed colour is dropped.
    return {c.r, c.g, c.b};
}

}  // namespace

Color3B VxGenGuiBoard::familyColor3B() const { return familyColorOf(&GenericApplication::getFamilyColor); }

Color3B VxGenGuiBoard::familyColorMid3B() const { return familyColorOf(&GenericApplication::getFamilyColorMid); }

float VxGenGuiBoard::addCongratulationsButtons(engine::Menu* menu, float x, float y, bool prevEnabled,
                                               bool nextEnabled) {
    const float u = 0.5f * VxAppUtils::getDeviceDensity();
    const float f = 32 * u;
    const float height = 72 * u;
    struct Button {
        const char* key;
        const char* image;
        bool imageFirst;
        bool enabled;
        RefPtr<engine::Label> label;
        RefPtr<Node> icon;
        float inner = 0;
    };
    Button buttons[2] = {{"AllCongratulationsButtonPrev", "barbutton_prev", true, prevEnabled, nullptr, nullptr},
                         {"AllCongratulationsButtonNext", "barbutton_next", false, nextEnabled, nullptr, nullptr}};
    float width = 0;
    for (Button& b : buttons) {
        b.label = engine::Label::create(activityLocalizedString(b.key), kBoldFont, f);
        b.icon = congratulationsImage(b.image);
        const float labelWidth = b.label ? b.label->contentSize().width : 0;
        const float iconWidth = b.icon ? b.icon->contentSize().width : 0;
        b.inner = labelWidth + iconWidth + (b.label && b.icon ? 15 * u : 0);
        width = std::max(width, b.inner + 2 * 25 * u);
    }
    // One white rounded rectangle for both buttons and all their states, tinted per state.
    const engine::Color4F white{1, 1, 1, 1};
    RefPtr<engine::Texture2D> background =
        VxGenGuiUtils::textureRoundedRect(width, height, 16 * u, 16 * u, white, white, 0);
    const Color3B family = familyColor3B();
    auto face = [&](Color3B tint) -> RefPtr<Node> {
        RefPtr<Node> node;
        if (background) {
            node = VxGenGuiUtils::spriteWithTexture(background.get());
        } else {
            node = Node::create();
            node->setContentSize(Size(width, height));
        }
        node->setColor(tint);
        return node;
    };
    RefPtr<VxGenGuiBoard> keep(this);
    for (size_t i = 0; i < 2; ++i) {
        Button& b = buttons[i];
        RefPtr<Node> normal = face(family);
        RefPtr<Node> selected = face(VxGenGuiUtils::getColorWithOpacity(family, 110));
        RefPtr<Node> disabled = face(VxGenGuiUtils::getInterpolatedColor(family, familyColorMid3B(), 0.75f));
        RefPtr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
            normal.get(), selected.get(), disabled.get(), [keep, i](engine::MenuItem*) {
                if (i == 0) {
                    keep->onPrevPuzzleClicked();
                } else {
                    keep->onNextPuzzleClicked();
                }
            });
        if (!item) continue;
        const Color3B ink = b.enabled ? kWhite : VxGenGuiUtils::getColorWithOpacity(family, 51);
        const float left = (width - b.inner) / 2;
        Node* first = b.imageFirst ? b.icon.get() : b.label.get();
        Node* second = b.imageFirst ? b.label.get() : b.icon.get();
        if (first) {
            first->setAnchorPoint(Vec2(0, 0.5f));
            first->setPosition(Vec2(left, height / 2));
        }
        if (second) {
            second->setAnchorPoint(Vec2(1, 0.5f));
            second->setPosition(Vec2(left + b.inner, height / 2));
        }
        for (Node* n : {first, second}) {
            if (!n) continue;
            n->setColor(ink);
            item->addChild(n, 1);
        }
        item->setEnabled(b.enabled);
        item->setTag(int(i) + 1);
        item->setAnchorPoint(Vec2(i == 0 ? 1.0f : 0.0f, 0));
        item->setPosition(Vec2(i == 0 ? x - 6.5f * u : x + 6.5f * u, y));
        menu->addChild(item.get());
    }
    return width;
}
