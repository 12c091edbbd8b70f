/*
 * Lays out and slides in a hint panel whose text runs from the top down towards a row of two
 * buttons at the bottom. Everything passes through showHint: it stores the texts, lets
 * repositionPanel settle size, position and orientation, drops the old children, and has
 * addButtons build the new menu. The buttons come before the text because the title, words and
 * formula share the room above the Cancel button's top edge. A tap on a button ends in a
 * notification posted under a name set from outside. Sizes, positions and the flow of the formula
 * all branch on vertical_, so it must be settled first.
 */
#include "sudoku/gui/VxInformationPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/action/Action.h"
#include "engine/app/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/touch/Touch.h"
#include "generic/app/VxAppUtils.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiUtils.h"

namespace {

constexpr const char* kTextFont = "Helvetica";
constexpr const char* kButtonFont = "fonts/Arial Bold.ttf";
// Nothing fits into less.
constexpr float kMinimumRoom = 10;

// A sprite of a text rendered into width x height (height 0: as high as the text needs).
engine::RefPtr<engine::Sprite> textSprite(const std::string& text, float fontSize, engine::TextAlignment alignment,
                                          float width, float height) {
    // Opaque black text without an outline.
    auto texture = VxGenGuiUtils::textureTextInRect(text, kTextFont, fontSize, alignment, width, height,
                                                    {0, 0, 0, 1}, {0, 0, 0, 0});
    // Callers must expect null: they then leave that text out and give it no height, so what
    // follows moves up.
    return texture ? VxGenGuiUtils::spriteWithTexture(texture.get()) : nullptr;
}

}  // namespace

std::string VxInformationPanel::localized(const std::string& key) {
    // An empty translation counts as missing, so the key itself is shown rather than a blank
    // label.
    std::optional<std::string> text = VxAppUtils::getLocalizedString(key);
    return text && !text->empty() ? *text : key;
}

engine::RefPtr<VxInformationPanel> VxInformationPanel::create(engine::Rect rect) {
    return engine::createNode<VxInformationPanel>(rect);
}

bool VxInformationPanel::init(engine::Rect rect) { return VxSudSumCombinationsPanel::init(rect); }

// Works out the panel's frame from the window. On a tablet it also decides vertical_: a portrait
// window gives a bottom panel, any other a side panel. On a phone vertical_ keeps the value it
// had.
void VxInformationPanel::repositionPanel() {
    engine::Size win = engine::Director::shared().winSize();
    if (VxAppUtils::isDeviceTablet()) {
        vertical_ = win.width < win.height;
        // The same number is the panel's height at the bottom and its width at the side; a
        // panelHeight_ below 1 selects the default.
        float extent = panelHeight_ < 1 ? 280 * VxGenGuiUtils::getZoomFactor() : float(panelHeight_);
        setContentSize(vertical_ ? engine::Size(win.width, extent) : engine::Size(extent, win.height));
        setAnchorPoint({0, 0});
        // Needs the new content size, so it comes after setContentSize. On a bottom panel the
        // width equals the window's, which makes x 0 for either hand.
        setPosition(leftHanded_ ? 0 : win.width - contentSize_.width, 0);
    } else {
        setPosition(0, 0);
        if (panelHeight_ > 0) setContentSize({win.width, float(panelHeight_)});
    }
    if (visible_) addDraggingTipNodeDelayed();
}

engine::Color4B VxInformationPanel::drawBackgroundColor() { return backgroundColour_; }

bool VxInformationPanel::isPanelTouched(engine::Touch* touch) {
    // A panel that is still sliding takes no touches, since its slide counts as a running action.
    if (!visible_ || numberOfRunningActions() > 0) return false;
    if (buttonsMenu_ && buttonsMenu_->itemForTouch(touch)) return false;
    return engine::Rect({0, 0}, contentSize_).containsPoint(convertTouchToNodeSpace(touch));
}

void VxInformationPanel::onAcceptClicked() {
    // An empty name means nobody is to be told, so nothing is posted.
    if (!acceptNotification_.empty()) engine::NotificationCenter::shared().post(acceptNotification_);
}

void VxInformationPanel::onCancelClicked() {
    if (!cancelNotification_.empty()) engine::NotificationCenter::shared().post(cancelNotification_);
}

void VxInformationPanel::onMoreClicked() {
    if (!moreNotification_.empty()) engine::NotificationCenter::shared().post(moreNotification_);
}

bool VxInformationPanel::showHintAgain(std::optional<engine::Rect> boardFrame) {
    // The members are passed by reference and showHint assigns them back to themselves, so
    // showHint must not clear hintText_ or formulaText_ before it has read its parameters.
    return showHint(hintText_, formulaText_, false, boardFrame);
}

bool VxInformationPanel::showHint(const std::string& text, const std::string& formula, bool animated,
                                  std::optional<engine::Rect> boardFrame) {
    // Returns before the kept texts change, so showHintAgain still has the last hint that was not
    // empty.
    if (text.empty()) {
        setVisible(false);
        return false;
    }
    repositionPanel();
    hintText_ = text;
    formulaText_ = formula;
    // Collected first because removeChild changes children_, which must not happen while it is
    // being walked. The old button menu goes too, but buttonsMenu_ holds it until addButtons
    // replaces it.
    std::vector<engine::Node*> stale;
    for (const auto& child : children_)
        if (child->tag() != kDraggingTipTag) stale.push_back(child.get());
    for (engine::Node* child : stale) removeChild(child);

    const bool tablet = VxAppUtils::isDeviceTablet();
    const float W = contentSize_.width, H = contentSize_.height;
    // Offsets are given for a panel of this reference size and scaled to the real one. A phone
    // panel of 405 x 246 gives sx = sy = 0.5, so the margin is 15 and top is 246 - 15 = 231.
    engine::Size reference = !tablet ? engine::Size(810, 492) : vertical_ ? engine::Size(1200, 529) : engine::Size(650, 1100);
    const float sx = W / reference.width, sy = H / reference.height;
    const float dd = VxAppUtils::getDeviceDensity() * 0.5f;

    addDraggingTipNode();
    addButtons(boardFrame, sx, sy);

    // Where the panel rests once laid out (a slide in starts outside the window).
    const engine::Vec2 laidOut = position_;
    // Taken before the slide moves the panel away; the board frame below is converted with this
    // value, as position_ may already be the starting point of the slide.
    if (animated) {
        stopAllActions();
        speedUpAnimation();
        // A bottom panel starts one full height below its place, a side panel one full width
        // beyond the window's edge on its own side.
        if (vertical_) setPosition(laidOut.x, -H);
        else setPosition(leftHanded_ ? laidOut.x - W : laidOut.x + W, laidOut.y);
        runAction(engine::Sequence::create({engine::MoveTo::create(kSlideDuration, laidOut),
                                            engine::Call::create([this] { onShowAnimationEnded(); })}));
    }

    float margin = std::ceil(sx * (tablet ? 40 : 30));
    float top = std::ceil(H - sy * (tablet ? 56 : 30));
    const float textFont = std::ceil(dd * (tablet ? 52 : 40));
    const float formulaFont = std::ceil(dd * (tablet ? 40 : 32));
    if (tablet && boardFrame) {
        // The board's frame in the panel's space.
        const engine::Vec2 frameOrigin = boardFrame->origin - laidOut;
        // On a bottom panel the text starts no further left than the board. On a side panel a
        // small frame y raises the text: with H 1000, top 950, frame y 20 and a font of 52, 20 is
        // less than 50, so top becomes ceil(1000 - 20 - 7.8) = 973.
        if (vertical_) margin = std::max(margin, frameOrigin.x);
        else if (frameOrigin.y < H - top) top = std::ceil(H - frameOrigin.y - 0.15f * textFont);
    }
    // The text keeps clear of the swipe grip: below it on a bottom panel, beside it on a
    // side panel.
    const engine::Vec2 grip = draggingTipNodePosition();
    if (vertical_) {
        top = std::min(top, std::floor(grip.y - 0.5f * tipSize_));
    } else {
        margin = std::max(margin, std::ceil(4 * tipSize_));
    }
    // The margin comes off both sides, so widening it for the grip or the board keeps the text
    // block centred in the panel.
    const float textWidth = W - 2 * margin;
    // The menu sits at the panel's origin, so the item's box is already in panel coordinates.
    // Without a Cancel button the text may run down to the bottom edge.
    engine::Node* cancel = buttonsMenu_ ? buttonsMenu_->childByTag(kCancelButtonTag) : nullptr;
    const float buttonsTop = cancel ? cancel->boundingBox().maxY() : 0;
    float room = top - buttonsTop;
    if (room < 0) room = kMinimumRoom;

    // The panel's vertical flag goes to the bitmap service as the alignment code: 1
    // (right) on a bottom panel, 0 (centred) on a side panel.
    const engine::TextAlignment alignment = vertical_ ? engine::TextAlignment::Right : engine::TextAlignment::Center;
    // The first line is the title; the lines after it, the hint's words, follow in the
    // smaller font.
    const size_t newline = text.find('\n');
    // Without a line break the whole text is the heading. "A\nB\nC" gives the heading "A" and the
    // words "B\nC".
    const std::string heading = text.substr(0, newline);
    const std::string words = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    // Rendered at its natural height first. Only a title taller than the room is rendered again
    // with a fixed height: all of the room when it stands alone, about a third when words or a
    // formula follow, so 99 out of 300.
    auto title = textSprite(heading, textFont, alignment, textWidth, 0);
    if (title && title->contentSize().height > room) {
        float limit = formula.empty() && words.empty() ? room : 0.33f * room;
        title = textSprite(heading, textFont, alignment, textWidth, std::max(kMinimumRoom, limit));
    }
    float textHeight = 0;
    if (title) {
        // Anchored at the top left, so the position is the upper edge and textHeight can be
        // subtracted from top to place the next block.
        title->setAnchorPoint({0, 1});
        title->setPosition(margin, top);
        addChild(title.get(), 0, kHintTextTag);
        textHeight = title->contentSize().height;
    }
    if (!words.empty()) {
        // As much room as is left, less what a formula below needs.
        float wordsRoom = top - textHeight - buttonsTop - 1;
        if (!formula.empty()) wordsRoom *= 0.5f;
        auto sprite = textSprite(words, formulaFont, alignment, textWidth, 0);
        if (sprite && sprite->contentSize().height > wordsRoom)
            sprite = textSprite(words, formulaFont, alignment, textWidth, std::max(kMinimumRoom, wordsRoom));
        if (sprite) {
            sprite->setAnchorPoint({0, 1});
            sprite->setPosition(margin, top - textHeight);
            addChild(sprite.get(), 0, kHintWordsTag);
            textHeight += sprite->contentSize().height;
        }
    }

    // Cleared on each layout so that a hint without a formula does not report the previous one.
    formulaShown_.clear();
    if (!formula.empty()) {
        const float gap = std::floor(sy * (tablet ? 43 : 34));
        float formulaRoom = (top - textHeight) - buttonsTop - gap - 1;
        if (formulaRoom < 0) formulaRoom = kMinimumRoom;
        std::string label = localized(formulaLabelKey_);
        std::string reshaped = reshapeFormula(formula, vertical_);
        std::string joined = label + (vertical_ ? ": " : ":\n") + reshaped;
        formulaShown_ = joined;
        // Unlike the title and the words, the formula is given the remaining room as its height at
        // once, without a first measuring pass.
        auto sprite = textSprite(joined, formulaFont, alignment, textWidth, std::max(kMinimumRoom, formulaRoom));
        if (sprite) {
            sprite->setAnchorPoint({0, 1});
            sprite->setPosition(margin, top - textHeight - gap);
            addChild(sprite.get(), 0, kFormulaTag);
        }
    }
    setVisible(true);
    // Reflects the formula passed in, even if no sprite could be made for it.
    return !formula.empty();
}

void VxInformationPanel::addButtons(std::optional<engine::Rect> boardFrame, float, float sy) {
    if (buttonsMenu_) buttonsMenu_->removeFromParent();
    buttonsMenu_ = VxGenGuiPanelMenu::create();
    if (!buttonsMenu_) return;
    // Keeps menu coordinates equal to panel coordinates, which showHint relies on when it reads
    // the Cancel button's top.
    buttonsMenu_->setAnchorPoint({0, 0});
    buttonsMenu_->setPosition(0, 0);
    buttonsMenu_->setTouchPriority(std::numeric_limits<int>::min());

    const bool tablet = VxAppUtils::isDeviceTablet();
    const float dd = VxAppUtils::getDeviceDensity() * 0.5f;
    const float fontSize = std::ceil(32 * dd), stroke = std::ceil(2 * dd);
    const float height = std::ceil(72 * dd), gap = std::ceil(13 * dd);
    const float W = contentSize_.width;
    float width = std::ceil(220 * dd);
    // Narrows both buttons until they fit with a gap at each edge and two between them. With W 400
    // and a gap of 13, 2 * 220 + 52 is too wide, so the width becomes 174 and Cancel starts at 200
    // - 174 - 13 = 13.
    if (2 * width + 4 * gap > W) width = std::ceil((W - 4 * gap) / 2);
    // The scale is capped at 1: a short panel lowers the buttons, a tall one does not raise them.
    float y = std::ceil(std::min(sy, 1.0f) * (tablet ? 55 : 52) * dd);
    if (tablet && !vertical_ && boardFrame) {
        const float winHeight = engine::Director::shared().winSize().height;
        // Lifts the buttons to the board where that is higher: a window of 1000 with a frame at y
        // 100 and height 800 gives at least 100.
        y = std::max(y, winHeight - (boardFrame->origin.y + boardFrame->size.height));
    }
    const float radius = std::ceil(0.2f * height);
    const engine::Color4F clear{0, 0, 0, 0}, white{1, 1, 1, 1};

    auto button = [&](const engine::Color4F& fill, const engine::Color4F& pressedFill, const engine::Color4F& outline,
                      const engine::Color4F& pressedOutline, const std::string& key, const engine::Color4F& textColour,
                      engine::Vec2 at, int tag, void (VxInformationPanel::*handler)()) {
        auto normal = VxGenGuiUtils::textureRoundedRectAlt(width, height, radius, radius, fill, outline, stroke);
        auto pressed =
            VxGenGuiUtils::textureRoundedRectAlt(width, height, radius, radius, pressedFill, pressedOutline, stroke);
        // Without the host's pictures a button keeps its size, so it can still be tapped.
        auto face = [&](engine::Texture2D* texture) -> engine::RefPtr<engine::Node> {
            if (texture) return VxGenGuiUtils::spriteWithTexture(texture);
            auto node = engine::Node::create();
            node->setContentSize({width, height});
            return node;
        };
        // The handler is captured by value because the item is tapped long after this lambda's
        // parameters are gone.
        auto item = engine::MenuItemSprite::create(face(normal.get()).get(), face(pressed.get()).get(), nullptr,
                                                   [this, handler](engine::MenuItem*) { (this->*handler)(); });
        if (!item) return;
        item->setAnchorPoint({0, 0});
        item->setPosition(at);
        auto label = VxGenGuiUtils::textureTextCenteredInRect(localized(key), kButtonFont, width, height, textColour,
                                                              clear, fontSize);
        if (label) {
            auto sprite = VxGenGuiUtils::spriteWithTexture(label.get());
            sprite->setPosition(width / 2, height / 2);
            item->addChild(sprite.get(), 1);
        }
        buttonsMenu_->addChild(item.get(), 0, tag);
    };
    const engine::Color4F family = engine::Color4F::from(familyColour_);
    const engine::Color4F faded{family.r, family.g, family.b, 0.44f};
    button(clear, clear, family, faded, "GenButtonTitleCancel", family, {W / 2 - width - gap, y}, kCancelButtonTag,
           &VxInformationPanel::onCancelClicked);
    // More and Accept share one place, so a layout holds just one of them, and a change of
    // showsMore_ shows only once the buttons are rebuilt.
    if (showsMore_)
        button(family, faded, family, faded, "SudAssistantMoreButtonTitle", white, {W / 2 + gap, y}, kMoreButtonTag,
               &VxInformationPanel::onMoreClicked);
    else
        button(family, faded, family, faded, "GenButtonTitleAccept", white, {W / 2 + gap, y}, kAcceptButtonTag,
               &VxInformationPanel::onAcceptClicked);
    addChild(buttonsMenu_.get(), 1);
}

// Only adds spaces and line breaks. On a side panel a candidate runs from a '-' or '+' to the next
// ']', and text outside candidates is copied, with a break after each ':'. For example
// "-4[a]+4[b]-4[c,d]" becomes " -4[a] +4[b]", then " -4[c,d]" on the next line.
std::string VxInformationPanel::reshapeFormula(const std::string& formula, bool vertical) {
    std::string out;
    if (vertical) {
        for (char c : formula) {
            out += c;
            if (c == ']') out += ' ';
        }
        return out;
    }
    // Single candidates two to a line, groups (several cells) on lines of their own.
    std::string token;
    bool inToken = false;
    int singles = 0;
    for (char c : formula) {
        if (!inToken) {
            if (c == '-' || c == '+') {
                inToken = true;
                token = std::string(" ") + c;
                continue;
            }
            out += c;
            if (c == ':') out += '\n';
            continue;
        }
        // Signs inside a candidate are plain characters here; only ']' ends it.
        token += c;
        if (c != ']') continue;
        inToken = false;
        // A comma or a dot marks a group of cells.
        if (token.find_first_of(",.") == std::string::npos) {
            out += token;
            if (++singles == 2) {
                out += '\n';
                singles = 0;
            }
        } else {
            // Ends a line holding one single candidate, so that the group starts on a fresh one.
            // After a pair the break is already there and singles is 0.
            if (singles != 0) out += '\n';
            out += token + '\n';
            singles = 0;
        }
    }
    // A last candidate without its ']' is still kept, so no character of the formula is lost.
    if (inToken) out += token;
    return out;
}
