// The number pad of the Sudoku board: its phone and tablet layouts, its state (available
// digits, the locked item, pencil mode) and what its buttons do to the model.
#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Resources.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/gui/VxInformationPanel.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::MenuItem;
using engine::MenuItemSprite;
using engine::MenuItemToggle;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kButtonNormal = "menubutton_normal.png";
constexpr const char* kButtonPush = "menubutton_push.png";
constexpr const char* kPencilNormal = "menubutton_pencil_normal.png";
constexpr const char* kPencilPush = "menubutton_pencil_push.png";
constexpr const char* kPencilIcon = "menubutton_pencil.png";
// Both lock images are drawn over a button's normal image by updateMenu. The second is loaded only
// when installMenu is asked for a tall pencil lock.
constexpr const char* kLockImage = "menubutton_lock.png";
constexpr const char* kPencilLockImage = "menubutton_pencil_lock.png";
// The pad atlas's keys: the images by their place in this list, then the faces ("X" at 0)
// and the digits of the pencil grids.
constexpr const char* kPadImages[] = {kButtonNormal, kButtonPush,  kPencilNormal,   kPencilPush,
                                      kPencilIcon,   kLockImage, kPencilLockImage};
// Three key ranges share one atlas: the images take 0 to 6, their places in kPadImages, the big
// faces 1000 plus the digit, and the small grid digits 2000 plus the digit. The ranges must not
// overlap, or one picture would replace another in the map.
constexpr int32_t kPadFaceKey = 1000;
constexpr int32_t kPadGridKey = 2000;
// Every item is designed on a 96 x 96 button.
constexpr float kButton = 96;
constexpr float kMenuLongPress = 0.5f;
// The pencil grid of a tablet's pencil digit by the model's values count: font, insets
// and the grid's offset inside the button.
struct PadGrid {
    // The insets are the parts of the 96-unit button that the slots leave free. With three columns
    // an inset of 24 gives slots (96 - 24) / 3 = 24 wide.
    float font, inset, verticalInset;
    Vec2 offset;
};

PadGrid tabletGrid(int32_t values) {
    switch (values) {
    case 7: return {24, 24, 43.2f, {12, -21.6f}};
    case 10: return {24, 24, 24, {12, -12}};
    case 13: return {17, 14.4f, 14.4f, {7.2f, -5.76f}};
    default: return {16, 4.8f, 14.4f, {0, -7.92f}};
    }
}

// Holds the scale between 1 and 1.5 for the size estimate in getOptimalMenuSize. repositionMenu
// has the same ceiling but no floor, so the pad it lays out can shrink below this estimate in a
// tight window.
float clampScale(float s) { return std::min(1.5f, std::max(1.0f, s)); }

}  // namespace

// Null until a pad is installed, and again while rebuildPad swaps it, so callers test the result
// before using it.
VxGenGuiBoardMenu* VxSudGuiBoard::getPadMenu() const { return dynamic_cast<VxGenGuiBoardMenu*>(inputMenu_.get()); }

float VxSudGuiBoard::getMinimumMargin() const { return boardMargin_; }

// Draws every picture the pad needs into one atlas. Text is rasterised at the content scale c, so
// the sprites made from it are scaled back by 1 / c. The insets and font must be the ones the
// builder passes on to addGrid, and this has to run before any item is made, because padSprite
// finds nothing otherwise.
void VxSudGuiBoard::preparePadAtlas(float gridInset, float gridVerticalInset, float gridFontSize) {
    const float c = engine::Director::shared().contentScaleFactor();
    engine::OrderedMap<int32_t, RefPtr<engine::Image>> images;
    auto add = [&](int32_t key, const RefPtr<engine::Texture2D>& texture) {
        // A texture that failed to build or has no source image is left out, and its key then
        // yields a null sprite rather than an empty one.
        if (engine::Image* image = texture ? texture->sourceImage() : nullptr) images[key] = RefPtr<engine::Image>(image);
    };
    for (size_t i = 0; i < std::size(kPadImages); ++i) {
        const std::string path = engine::Resources::fullPath(kPadImages[i]);
        if (auto image = path.empty() ? nullptr : engine::Image::createWithPngFile(path)) images[int32_t(i)] = image;
    }
    const Size faceBox(kButton * c, 105.6f * c);
    add(kPadFaceKey, VxGenGuiUtils::textureTextCenteredInRect("X", "Arial", faceBox.width, faceBox.height,
                                                              engine::Color4F{1, 1, 1, 1}, engine::Color4F{0, 0, 0, 0},
                                                              56 * c));
    for (int32_t d = 1; d <= valuesPerCell_; ++d) {
        add(kPadFaceKey + d, textureForValue(unsigned(d), faceBox, "Arial", 70 * c, true));
    }
    // The same slot arithmetic as in addGrid, so that each digit is drawn for the slot it lands
    // in. At c = 1 with three columns and rows, insets of 24 and 19.2 give slots of 24 by 25.6.
    const float slotWidth = (kButton * c - gridInset * c) / float(markColumns_);
    const float slotHeight = (kButton * c - gridVerticalInset * c) / float(markRows_);
    for (int32_t e = 1; e <= valuesPerCell_; ++e) {
        add(kPadGridKey + e,
            textureForValue(unsigned(e), Size(slotWidth, 1.1f * slotHeight), "Arial Bold", gridFontSize * c, false));
    }
    padAtlas_.build(images);
}

RefPtr<Sprite> VxSudGuiBoard::padSprite(int32_t key) const {
    if (!padAtlas_.has(key)) return nullptr;
    auto sprite = VxGenGuiUtils::spriteWithTexture(padAtlas_.texture(), padAtlas_.rect(key));
    if (sprite) sprite->setAnchorPoint({0, 0});
    return sprite;
}

// The position of the name in kPadImages is the atlas key, so the order of that list must match
// the keys preparePadAtlas gave out. An unknown name or a picture that did not load gives null.
RefPtr<Sprite> VxSudGuiBoard::padImage(const std::string& name) const {
    const auto* end = std::end(kPadImages);
    const auto* it = std::find_if(std::begin(kPadImages), end, [&](const char* n) { return name == n; });
    auto sprite = it == end ? nullptr : padSprite(int32_t(it - std::begin(kPadImages)));
    // The button images are drawn for the light theme; the palette tints them (the pencil
    // icon keeps its colours).
    if (sprite && name != kPencilIcon) {
        const bool pushed = name == kButtonPush || name == kPencilPush;
        const bool locked = name == kLockImage || name == kPencilLockImage;
        sprite->setColor(locked ? palette().padLockButton : pushed ? palette().padButtonPushed : palette().padButton);
    }
    return sprite;
}

// Replaces an existing pad, for instance one whose colours or digits are out of date, and does
// nothing when none has been built yet. The builders return at once while getPadMenu finds a pad,
// so inputMenu_ has to be cleared before they are called.
void VxSudGuiBoard::rebuildPad() {
    VxGenGuiBoardMenu* old = getPadMenu();
    if (!old) return;
    // Read before the old pad is let go, since the pointer may not outlive the next two lines.
    // Carrying it over keeps a pad hidden by a hint hidden after the rebuild.
    const bool visible = old->isVisible();
    old->removeFromParent();
    inputMenu_ = nullptr;
    // The locks may hang on a button image of the old pad; installMenu makes new ones. On tablets
    // both members can hold the same sprite, which the second round then finds already detached.
    for (auto* lock : {&lockImage_, &pencilLockImage_}) {
        if (*lock) (*lock)->removeFromParent(false);
        *lock = nullptr;
    }
    if (isTablet()) {
        buildMenuForPad();
    } else {
        buildMenuForPhone();
    }
    if (VxGenGuiBoardMenu* menu = getPadMenu()) menu->setVisible(visible);
}

// Without the normal image there is no item, and callers skip that button. The tag carries the
// meaning of the button: the layout finds it by tag and the click handlers read the digit from it.
RefPtr<MenuItemSprite> VxSudGuiBoard::makePadItem(int tag, const std::string& normal, const std::string& pushed) {
    auto normalImage = padImage(normal);
    auto pushedImage = padImage(pushed);
    if (!normalImage) return nullptr;
    auto item = MenuItemSprite::create(normalImage.get(), pushedImage.get(), nullptr);
    if (!item) return nullptr;
    // Anchored at the lower left corner, because repositionMenu places and scales items from that
    // corner.
    item->setAnchorPoint({0, 0});
    item->setTag(tag);
    return item;
}

// Lays out the small digits row by row from the top, with the button's own digit bright and the
// others dimmed. The tag decides how updateMenu finds the grid: phones store it beside the big
// face under the grid tag, tablets in place of the face under the face tag.
void VxSudGuiBoard::addGrid(Node* item, int digit, float inset, float verticalInset, Vec2 offset, int tag, int z) {
    const float c = engine::Director::shared().contentScaleFactor();
    const float slotWidth = (kButton * c - inset * c) / float(markColumns_);
    const float slotHeight = (kButton * c - verticalInset * c) / float(markRows_);
    auto grid = Node::create();
    for (int32_t e = 1; e <= valuesPerCell_; ++e) {
        auto sprite = padSprite(kPadGridKey + e);
        if (!sprite) continue;
        sprite->setAnchorPoint({0, 0});
        const float x = float((e - 1) % markColumns_) * slotWidth;
        // y is measured upwards, so the row number is subtracted from the top edge. At c = 1 with
        // three columns and slots of 24 by 25.6, digit 5 is in column 1 of the second row: x = 24,
        // y = 96 - 0.8 - 51.2 = 44.
        const float y = kButton * c - (slotHeight - slotWidth) / 2 - float((e - 1) / markColumns_ + 1) * slotHeight;
        sprite->setPosition(Vec2(x, y) / c);
        sprite->setScale(1 / c);
        sprite->setColor(e == digit ? palette().padFace : palette().padDimmed);
        // The digit is also the child's tag, which is how colourGrid later tells the own digit
        // from the others.
        grid->addChild(sprite.get(), e, e);
    }
    grid->setPosition(offset);
    item->addChild(grid.get(), z, tag);
}

// Accepts a null grid, since updateMenu also calls it for buttons that have none, such as a
// tablet's big digits.
void VxSudGuiBoard::colourGrid(Node* grid, int ownDigit, engine::Color3B own, engine::Color3B others) {
    if (!grid) return;
    for (const auto& child : grid->children()) child->setColor(child->tag() == ownDigit ? own : others);
}

namespace {

// A digit face (the big digit or "X").
RefPtr<Sprite> faceSprite(RefPtr<Sprite> face, Vec2 anchor, engine::Color3B colour) {
    if (!face) return nullptr;
    face->setAnchorPoint(anchor);
    // Undoes the content scale the glyph was rasterised with in preparePadAtlas.
    face->setScale(1 / engine::Director::shared().contentScaleFactor());
    face->setColor(colour);
    return face;
}

}  // namespace

// A phone has one button per digit that holds both the big face and the pencil grid;
// pencilmarksMode_ decides which of the two shows. Clear and the pencil toggle follow the digits.
void VxSudGuiBoard::buildMenuForPhone() {
    const VxSudModelBoard* board = sudBoard();
    if (!board || getPadMenu()) return;
    const int32_t values = board->getValuesCount();
    // The ratio sets both the free height and the downward shift of the grid. With 10 values the
    // inset is 19.2 and the shift 3.84; with 7 they are 38.4 and 15.36.
    const float a = values < 9 ? 0.4f : 0.2f;
    preparePadAtlas(24, kButton * a, 24);
    std::vector<RefPtr<MenuItem>> items;
    for (int32_t d = 1; d <= valuesPerCell_; ++d) {
        auto item = makePadItem(d, kButtonNormal, kButtonPush);
        if (!item) continue;
        addDigitFace(item.get(), d);
        addGrid(item.get(), d, 24, kButton * a, Vec2(12, -kButton * a * a), kVxSudMenuGridTag, 11);
        if (Node* grid = item->childByTag(kVxSudMenuGridTag)) grid->setVisible(pencilmarksMode_);
        item->setCallback([this](MenuItem* i) { onMenuNumPadClicked(i); });
        items.push_back(item);
    }
    // An odd count leaves the clear button no free slot beside the digits, so repositionMenu gives
    // it a column of its own. It then wears the pencil button's picture, and its X is anchored
    // lower to sit higher on it.
    const bool oddValues = values % 2 == 1;
    if (auto clear = makePadItem(kVxSudMenuClearTag, oddValues ? kPencilNormal : kButtonNormal,
                                 oddValues ? kPencilNormal : kButtonPush)) {
        if (auto face = faceSprite(padSprite(kPadFaceKey), oddValues ? Vec2(0, -0.45f) : Vec2(0, 0.04f), palette().padFace)) {
            clear->addChild(face.get(), 10, kVxSudMenuFaceTag);
        }
        clear->setCallback([this](MenuItem* i) { onMenuClearClicked(i); });
        items.push_back(clear);
    }
    // The two states use the same pictures with normal and pushed swapped, so the toggle looks
    // held down while pencil mode is on.
    auto off = makePadItem(0, kPencilNormal, kPencilPush);
    auto on = makePadItem(0, kPencilPush, kPencilNormal);
    if (off && on) {
        auto toggle = MenuItemToggle::create({off, on}, [this](MenuItem* i) { onMenuPencilmarkToggle(i); });
        toggle->setAnchorPoint({0, 0});
        toggle->setContentSize(off->contentSize());
        toggle->setTag(kVxSudMenuPencilToggleTag);
        // Taking the index from the current mode keeps pencil mode across a rebuild. Index 1 means
        // on, which is also how onMenuPencilmarkToggle reads it.
        toggle->setSelectedIndex(pencilmarksMode_ ? 1 : 0);
        if (auto icon = padImage(kPencilIcon)) {
            icon->setAnchorPoint({-0.4f, -0.3f});
            toggle->addChild(icon.get(), 10, kVxSudMenuFaceTag);
        }
        items.push_back(toggle);
    }
    installMenu(items, oddValues);
}

// A tablet shows two keypads at once: digit d has tag d and its pencil twin tag 100 + d. The
// remainder by 100 gives the digit for both, so there is no pencil toggle here.
void VxSudGuiBoard::buildMenuForPad() {
    const VxSudModelBoard* board = sudBoard();
    if (!board || getPadMenu()) return;
    const int32_t values = board->getValuesCount();
    const PadGrid grid = tabletGrid(values);
    preparePadAtlas(grid.inset, grid.verticalInset, grid.font);
    std::vector<RefPtr<MenuItem>> items;
    for (int32_t d = 1; d <= valuesPerCell_; ++d) {
        auto item = makePadItem(d, kButtonNormal, kButtonPush);
        if (item) {
            addDigitFace(item.get(), d);
            item->setCallback([this](MenuItem* i) { onMenuNumPadClicked(i); });
            items.push_back(item);
        }
        auto pencil = makePadItem(100 + d, kButtonNormal, kButtonPush);
        if (pencil) {
            addGrid(pencil.get(), d, grid.inset, grid.verticalInset, grid.offset, kVxSudMenuFaceTag, 11);
            pencil->setCallback([this](MenuItem* i) { onMenuPencilmarkClicked(i); });
            items.push_back(pencil);
        }
    }
    if (auto clear = makePadItem(kVxSudMenuClearTag, kButtonNormal, kButtonPush)) {
        if (auto face = faceSprite(padSprite(kPadFaceKey), {0, 0.04f}, palette().padFace)) clear->addChild(face.get(), 10, kVxSudMenuFaceTag);
        clear->setCallback([this](MenuItem* i) { onMenuClearClicked(i); });
        items.push_back(clear);
    }
    installMenu(items, false);
}

// The last step of both builders: it makes the locks, creates the menu, lays it out and brings its
// state up to date.
void VxSudGuiBoard::installMenu(const std::vector<RefPtr<MenuItem>>& items, bool tallPencilLock) {
    lockImage_ = padImage(kLockImage);
    // Unless a tall lock is wanted and loads, both members share one sprite. That works because
    // updateMenu detaches the locks before it attaches one.
    pencilLockImage_ = tallPencilLock ? padImage(kPencilLockImage) : lockImage_;
    if (!pencilLockImage_) pencilLockImage_ = lockImage_;
    auto menu = VxGenGuiBoardMenu::create(items);
    if (!menu) return;
    menu->setAnchorPoint({0, 0});
    menu->setLongPressTimeout(kMenuLongPress, this, &VxSudGuiBoard::onMenuLongPress);
    // Must be set before the two calls below that lay out and refresh the pad, as both look it up
    // through getPadMenu.
    inputMenu_ = menu;
    repositionMenu(engine::Director::shared().winSize(), scale(), position());
    if (parent()) parent()->addChild(menu.get(), 100, VxSudTagMenu);
    updateMenu();
}

void VxSudGuiBoard::addDigitFace(Node* item, int digit) {
    if (auto face = faceSprite(padSprite(kPadFaceKey + digit), {0, 0.02f}, palette().padFace)) {
        face->setVisible(!pencilmarksMode_);
        item->addChild(face.get(), 10, kVxSudMenuFaceTag);
    }
}

// ---- Layout.

Size VxSudGuiBoard::getOptimalMenuSize() const {
    const VxSudModelBoard* board = sudBoard();
    if (!board) return {};
    const Size win = VxGenGuiBoard::getWinSize();
    const Size b = getBoardSize();
    const float m = boardMargin_;
    const int32_t v = board->getValuesCount();
    // The largest scale at which the board still fits the window with its margin on every side.
    // The pad is then measured against the space such a board leaves free.
    const float f = std::min((win.width - 2 * m) / b.width, (win.height - 2 * m) / b.height);
    if (!isTablet()) {
        // Two rows of buttons plus one more column. With 10 values k is 5; at scale 1 the step is
        // 104, giving 6 * 104 - 8 = 616 wide and 2 * 104 - 8 = 200 high.
        const float k = std::ceil(float(v) / 2);
        const float s = clampScale(std::min((win.width - (8 * k + 16)) / (96 * k + 96),
                                            (win.height - f * b.height - 8) / 192));
        const float step = std::floor(96 * s) + 8;
        return {float(v / 2 + v % 2 + 1) * step - 8, 2 * step - 8};
    }
    // The gap g and the column and row counts have to agree with those in repositionMenu. Ten
    // values give 3 columns and 3 rows, thirteen give 4 columns and 3 rows.
    const float g = v < 12 ? 44.0f : 33.0f;
    const float cols = v < 11 ? 3.0f : 4.0f;
    const float rows = float(int32_t(v) / int32_t(cols));
    const float aspect = std::max(win.width, win.height) / std::min(win.width, win.height);
    // Nearly square windows with more than ten values get a larger estimate. The factor is applied
    // after the clamp, so the scale may end above 1.5.
    const float extra = aspect < 1.4f && v > 10 ? 1.5f : 1.0f;
    // In landscape the two keypads are stacked with the clear button between them. For 10 values
    // at scale 1 that is 3 * 104 + 8 = 320 wide and 6 * 104 - 16 + 96 + 88 = 792 high; in portrait
    // they stand side by side and the two figures change places.
    if (win.width > win.height) {
        float s = clampScale(std::min((win.width - f * b.width - 8 * (cols - 1)) / (96 * cols),
                                      (win.height - 16 * (rows - 1) - 2 * g) / (192 * rows + 96)));
        s *= extra;
        const float step = std::floor(96 * s) + 8;
        return {cols * step + 8, 2 * rows * step - 16 + std::floor(96 * s) + 2 * g};
    }
    float s = clampScale(std::min((win.width - 16 * (cols - 1) - 2 * g) / (192 * cols + 96),
                                  (win.height - f * b.height - 8 * (rows - 1)) / (96 * rows)));
    s *= extra;
    const float step = std::floor(96 * s) + 8;
    return {2 * cols * step - 16 + std::floor(96 * s) + 2 * g, rows * step + 8};
}

// Works from the window, scale and position it is handed rather than the board's own. It picks one
// button scale, places every item by tag in the menu's own space, then moves the menu as a whole.
void VxSudGuiBoard::repositionMenu(Size window, float boardScale, Vec2 boardPosition) {
    VxGenGuiBoardMenu* menu = getPadMenu();
    const VxSudModelBoard* board = sudBoard();
    if (!menu || !board) return;
    const float W = window.width, H = window.height;
    const Size b = getBoardSize() * boardScale;
    const float px = boardPosition.x, py = boardPosition.y;
    const int32_t v = board->getValuesCount();
    float s = 1;
    Vec2 origin;
    // Reads s by reference, so each branch has to settle the scale before its first call. A tag
    // with no item is skipped.
    auto place = [&](int tag, Vec2 p) {
        if (Node* item = menu->childByTag(tag)) {
            item->setPosition(p);
            item->setScale(s);
        }
    };
    if (!isTablet()) {
        const float k = std::ceil(float(v) / 2);
        s = std::min({1.5f, (W - 2 * px - (8 * k + 16)) / (96 * k + 96), (H - b.height - 8) / 192});
        const float step = std::floor(96 * s) + 8;
        const int32_t h = v / 2;
        // The digits fill two rows of h, the upper one first. With v = 10, h is 5: digit 7 lands
        // in column 6 % 5 = 1 of the lower row. Clear then takes column 4 of that row and the
        // toggle column 5. With v = 7 six digits fill three columns, and clear moves out to column
        // 3.
        for (int32_t d = 1; d <= valuesPerCell_; ++d) {
            place(d, Vec2(float((d - 1) % h) * step, float(1 - (d - 1) / h) * step));
        }
        place(kVxSudMenuClearTag, Vec2(float(h + v % 2 - 1) * step, 0));
        place(kVxSudMenuPencilToggleTag, Vec2(float(h + v % 2) * step, 0));
        origin = Vec2((W - float(h + v % 2 + 1) * step + 8) / 2, (py - 2 * step - 8) / 2);
    } else {
        const float g = v < 12 ? 44.0f : 33.0f;
        const int32_t c = v < 11 ? 3 : 4;
        const int32_t r = v / c;
        if (W > H) {
            s = std::min({1.5f, (H - 2 * py - 16 * float(r - 1) - 2 * g) / float(192 * r + 96),
                          (W - b.width - 8 * float(c - 1)) / float(96 * c)});
            const float step = std::floor(96 * s) + 8;
            // Columns run from -c to -1, so the menu's origin is the right edge of the keypads.
            // The pencil keypad lies above the digits: for v = 10 at step 104 and g = 44 the digit
            // rows start at 208, 104 and 0, clear at 348, and the pencil rows at 696, 592 and 488,
            // which leaves the gap of 44 on both sides of clear.
            for (int32_t u = 0; u < valuesPerCell_; ++u) {
                place(u + 1, Vec2(float(u % c - c) * step, float(r - 1 - u / c) * step));
                place(101 + u, Vec2(float(u % c - c) * step, 2 * (float(r) * step + g - 8) - float(u / c) * step));
            }
            place(kVxSudMenuClearTag, Vec2(-float(c + 1) * step / 2, float(r) * step + g - 8));
            const float y = (H - 2 * (float(r) * step + g - 8) - (step - 8)) / 2;
            // The pad stands left of the board for a left-handed player and right of it otherwise.
            const float x = leftHanded_ ? (px + float(c) * step + 8) / 2
                                        : W - (W - b.width - float(c) * step - px - 8) / 2;
            origin = Vec2(x, y);
        } else {
            // Keeps at least 12 units free at each side, even when the board touches the window's
            // edge.
            const float e = std::trunc(std::max(px, 12.0f));
            s = std::min({1.5f, (W - 16 * float(c - 1) - 2 * g - 2 * e) / float(192 * c + 96),
                          (H - b.height - 8 * float(r - 1)) / float(96 * r)});
            const float step = std::floor(96 * s) + 8;
            for (int32_t u = 0; u < valuesPerCell_; ++u) {
                const float y = float(r - 1 - u / c) * step;
                // The digit keypad lies on the side of the player's hand and the pencil keypad on
                // the other; swapping the two positions is all that left-handed play changes here.
                // Clear stays between them, level with the middle of the rows.
                const Vec2 pencil(float(u % c) * step - 4, y);
                const Vec2 digit(float(u % c) * step + float(c + 1) * step + 2 * g - 4, y);
                place(u + 1, leftHanded_ ? pencil : digit);
                place(101 + u, leftHanded_ ? digit : pencil);
            }
            place(kVxSudMenuClearTag, Vec2(float(c) * step + g - 4, float(r - 1) * step / 2));
            origin = Vec2((W - (2 * float(c) * step - 16 + std::floor(96 * s) + 2 * g + 8)) / 2,
                          (py - float(r) * step + 8) / 2);
        }
    }
    // The legend and the hint panel both convert item positions to window space through the menu,
    // so the items and the menu must be in place before the next two calls.
    menu->setPosition(origin);
    placeLegend(window, boardScale, boardPosition);
    repositionInformationPanel(window, std::floor(96 * s));
}

// Measures how far the pad reaches into the window, so the hint panel can cover the same strip.
// The button argument is the scaled side of a button, added because item positions are lower left
// corners.
void VxSudGuiBoard::repositionInformationPanel(Size window, float button) {
    VxGenGuiBoardMenu* menu = getPadMenu();
    if (!menu || !infoPanel_) return;
    float highest = 0, xMin = window.width, xMax = 0;
    for (const auto& item : menu->children()) {
        const Vec2 corner = menu->convertToWorldSpace(item->position());
        highest = std::max(highest, corner.y);
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
    }
    int32_t height;
    // Along the bottom edge the strip reaches up to the top of the highest button. Beside the
    // board in landscape it is measured across: from the left edge to the pad's right side for a
    // left-handed player, otherwise from the pad's left side to the right edge. In a window 1000
    // wide with the leftmost button at 700 that is 300.
    if (!isTablet() || window.width <= window.height) {
        height = int32_t(std::floor(highest + button));
    } else {
        height = leftHanded_ ? int32_t(std::floor(xMax + button)) : int32_t(std::floor(window.width - xMin));
    }
    placeHintPanel(height);
}

// ---- State.

void VxSudGuiBoard::countDigitTotals() {
    const VxSudModelBoard* board = sudBoard();
    // Indexed by the digit itself, with slot 0 unused. Without a board the totals stay at zero,
    // and isDigitComplete falls back to valuesPerCell_.
    digitTotals_.assign(size_t(valuesPerCell_) + 1, 0);
    if (!board) return;
    for (int32_t cell = 0; cell < board->getCellsCount(); ++cell) {
        // The sign is dropped so that a value stored negative counts for the same digit.
        const int32_t digit = std::abs(board->getCellSolution(cell));
        if (digit >= 1 && digit <= valuesPerCell_) ++digitTotals_[size_t(digit)];
    }
}

bool VxSudGuiBoard::isDigitComplete(int32_t digit) const {
    const VxSudModelBoard* board = sudBoard();
    // Anything outside 1 to valuesPerCell_ is never complete, so the clear button's 0 stays
    // available.
    if (!board || digit < 1 || digit > valuesPerCell_) return false;
    // A board of several grids holds each digit more than N times: the solution says how often.
    const int32_t total = size_t(digit) < digitTotals_.size() && digitTotals_[size_t(digit)] > 0
                              ? digitTotals_[size_t(digit)]
                              : valuesPerCell_;
    // At least rather than exactly: a digit entered once too often also counts as complete.
    return board->cellsWithCurrentValue(digit)->count() >= total;
}

// Redraws every button from the model, pencilmarksMode_ and the locked tag, so it has to follow
// any change to one of them. It also decides whether the lock still holds, and drops it if not.
void VxSudGuiBoard::updateMenu() {
    VxGenGuiBoardMenu* menu = getPadMenu();
    const VxSudModelBoard* board = sudBoard();
    if (!menu || !board) return;
    auto* locked = dynamic_cast<MenuItemSprite*>(menu->childByTag(lockedMenuItemTag_));
    const bool lockActive = locked && lockedMenuItemTag_ != kVxSudNoLockedItem && !isDigitComplete(lockedMenuItemTag_);
    const bool phoneOdd = !isTablet() && board->getValuesCount() % 2 == 1;
    for (const auto& child : menu->children()) {
        auto* item = dynamic_cast<MenuItemSprite*>(child.get());
        if (!item) continue;
        const int t = item->tag();
        const bool available = !(t >= 1 && isDigitComplete(t % 100));
        Node* face = item->childByTag(kVxSudMenuFaceTag);
        Node* grid = item->childByTag(kVxSudMenuGridTag);
        // A tablet's pencil digit shows its grid as its face.
        Node* ownGrid = t > 100 ? face : grid;
        // An item being pressed keeps its picture until a later update. A digit that is used up
        // gets its normal picture as the pushed one, so pressing it shows no reaction.
        if (!item->isSelected()) {
            const char* pushed = available ? (t == kVxSudMenuClearTag && phoneOdd ? kPencilPush : kButtonPush)
                                           : (t == kVxSudMenuClearTag && phoneOdd ? kPencilNormal : kButtonNormal);
            if (auto image = padImage(pushed)) item->setSelectedImage(image.get());
        }
        if (available) {
            if (t < 100 && face) face->setColor(palette().padFace);
            colourGrid(ownGrid, t % 100, palette().padFace, palette().padDimmed);
        } else {
            if (face) face->setColor(palette().padDimmed);
            colourGrid(ownGrid, t % 100, palette().padDimmed, palette().padDimmed);
        }
        // While a lock holds, the other buttons go blank, but those of the locked digit keep their
        // faces: with 5 locked, a tablet's 105 stays readable.
        const bool sameDigitAsLock = lockActive && t % 100 == lockedMenuItemTag_ % 100;
        if (!sameDigitAsLock) {
            if (face && t <= 100) face->setVisible(!lockActive && (!grid || !pencilmarksMode_));
            if (face && t > 100) face->setVisible(!lockActive);
            if (grid) grid->setVisible(!lockActive && pencilmarksMode_);
        }
    }
    // Detached before either is attached again, because a node can have only one parent and the
    // lock may move to another button. Passing false leaves the sprites fit for reuse.
    if (lockImage_) lockImage_->removeFromParent(false);
    if (pencilLockImage_) pencilLockImage_->removeFromParent(false);
    if (lockActive) {
        Sprite* lock = (lockedMenuItemTag_ >= 1 ? lockImage_ : pencilLockImage_).get();
        if (lock && locked->normalImage()) locked->normalImage()->addChild(lock, 1);
        Node* face = locked->childByTag(kVxSudMenuFaceTag);
        Node* grid = lockedMenuItemTag_ > 100 ? face : locked->childByTag(kVxSudMenuGridTag);
        if (face && lockedMenuItemTag_ <= 100) face->setColor(palette().padLockedFace);
        colourGrid(grid, lockedMenuItemTag_ % 100, palette().padLockedFace, palette().padLockedOther);
        const bool hasGrid = locked->childByTag(kVxSudMenuGridTag) != nullptr;
        if (face && lockedMenuItemTag_ <= 100) face->setVisible(!(hasGrid && pencilmarksMode_));
        if (face && lockedMenuItemTag_ > 100) face->setVisible(true);
        if (Node* phoneGrid = locked->childByTag(kVxSudMenuGridTag)) phoneGrid->setVisible(pencilmarksMode_);
    } else {
        // Ends a lock whose digit has just been completed, so the click handlers no longer see it.
        lockedMenuItemTag_ = kVxSudNoLockedItem;
    }
}

// ---- Buttons.

void VxSudGuiBoard::onMenuNumPadClicked(MenuItem* item) {
    VxSudModelBoard* board = sudBoard();
    if (!board || !item || !cursor_) return;
    const int32_t value = item->tag() % 100;
    if (visualEnhancements_ && excludedValue_ > 0) applyLongPressShading(getCellIndexAt(cursor_->position()));
    if (lockedMenuItemTag_ != kVxSudNoLockedItem && clickFromMenu_) {
        // With a lock on, a press on the pad changes only the lock. Another digit or the locked
        // button itself releases it. The twin of the locked digit takes it over: with 5 locked,
        // pressing 105 moves the lock there and turns pencil mode on.
        if (value != lockedMenuItemTag_ % 100 || item->tag() == lockedMenuItemTag_) {
            lockedMenuItemTag_ = kVxSudNoLockedItem;
        } else {
            lockedMenuItemTag_ = lockedMenuItemTag_ < 101 ? value + 100 : value;
            pencilmarksMode_ = lockedMenuItemTag_ > 100;
        }
        updateMenu();
        return;
    }
    // A caller that cleared the flag gets past the lock for this one entry; from here on presses
    // count as coming from the pad again.
    clickFromMenu_ = true;
    const int32_t cell = getCellIndexAt(cursor_->position());
    if (cell < 0) return;
    const int32_t current = board->getCellCurrent(cell);
    // Givens are stored negative and must not be changed.
    if (current < 0) return;
    // Applies to pencil marks too, and means that pressing a completed digit on a cell that holds
    // it does not remove it.
    if (isDigitComplete(value)) return;
    const bool empty = current == board->emptyValue();
    if (pencilmarksMode_) {
        if (empty && value == 0) {
            // With no marks to remove and no automatic marks to suppress, leaving here avoids an
            // empty undo step.
            if (board->pencilMarksCountForCell(cell) == 0 && !autoPencilmarksMode_) return;
            board->startHistoryGroup();
            const auto marks = board->pencilMarksForCell(cell);
            for (int32_t mark : *marks) board->removePencilMark(mark, cell, true);
            // With automatic marks on, the player's exclusions are changed along with the marks
            // and inside the same history group, so undo takes both back together.
            if (autoPencilmarksMode_) board->userRemovedExcludedPencilMarksForCell(cell);
            board->endHistoryGroup();
        } else if (empty && board->hasPencilMark(value, cell)) {
            board->startHistoryGroup();
            board->removePencilMark(value, cell, true);
            if (autoPencilmarksMode_) board->userExcludedPencilMark(value, cell, true);
            board->endHistoryGroup();
        } else if (value != 0) {
            board->startHistoryGroup();
            // A digit the player entered gives way to the mark, as both cannot stand in one cell.
            if (!empty) board->setCellCurrent(cell, board->emptyValue(), true, nullptr);
            board->addPencilMark(value, cell, true);
            if (autoPencilmarksMode_) board->userRemovedExcludedPencilMark(value, cell);
            board->endHistoryGroup();
        }
        updateMenu();
        return;
    }
    // Entering the digit the cell already holds takes it out again. An erase on an empty cell ends
    // here too when the value equals the empty one, and records nothing.
    if (value == current) {
        if (!empty) {
            board->startHistoryGroup();
            board->setCellCurrent(cell, board->emptyValue(), true, nullptr);
            board->endHistoryGroup();
        }
    } else {
        // One group covers the cell's own marks, the same mark in every block through the cell,
        // and the digit, so a single undo brings them all back. Erasing leaves the marks of other
        // cells alone.
        board->startHistoryGroup();
        const auto marks = board->pencilMarksForCell(cell);
        for (int32_t mark : *marks) board->removePencilMark(mark, cell, true);
        if (value > 0) {
            if (const auto* blocks = board->blocksForCell(cell)) {
                for (const auto& block : *blocks) {
                    for (int32_t other : *block) {
                        // Blocks can overlap, so a cell may come up more than once; the test keeps
                        // a mark from being removed twice.
                        if (board->hasPencilMark(value, other)) board->removePencilMark(value, other, true);
                    }
                }
            }
        }
        board->setCellCurrent(cell, value, true, nullptr);
        board->endHistoryGroup();
    }
    updateMenu();
}

void VxSudGuiBoard::onMenuPencilmarkClicked(MenuItem* item) {
    pencilmarksMode_ = true;
    onMenuNumPadClicked(item);
    // Pencil mode lasts for this one press, unless a lock is still in place afterwards.
    pencilmarksMode_ = lockedMenuItemTag_ != kVxSudNoLockedItem;
}

// Runs the number handler twice, once in each mode, so that both the digit and the marks go
// whichever mode is on. The outer group joins the two passes and the refilled marks into one step.
void VxSudGuiBoard::onMenuClearClicked(MenuItem* item) {
    VxSudModelBoard* board = sudBoard();
    if (!board) return;
    const bool fromMenu = clickFromMenu_;
    board->startHistoryGroup();
    onMenuNumPadClicked(item);
    pencilmarksMode_ = !pencilmarksMode_;
    // The first pass may have set the flag; restoring it lets the second pass treat the lock as
    // the first did.
    clickFromMenu_ = fromMenu;
    onMenuNumPadClicked(item);
    if (autoPencilmarksMode_) board->autofilMarks();
    board->endHistoryGroup();
    pencilmarksMode_ = !pencilmarksMode_;
    // The passes refreshed the pad while the mode was flipped, so it is redrawn once the player's
    // mode is back.
    updateMenu();
}

void VxSudGuiBoard::onMenuPencilmarkToggle(MenuItem* item) {
    if (visualEnhancements_ && excludedValue_ > 0 && cursor_) {
        applyLongPressShading(getCellIndexAt(cursor_->position()));
    }
    auto* toggle = dynamic_cast<MenuItemToggle*>(item);
    // Without a lock the mode follows the state the toggle has just switched to. With a lock the
    // mode itself is flipped and the toggle is set to match, so the two cannot drift apart.
    if (lockedMenuItemTag_ == kVxSudNoLockedItem) {
        pencilmarksMode_ = toggle ? toggle->selectedIndex() == 1 : !pencilmarksMode_;
    } else {
        pencilmarksMode_ = !pencilmarksMode_;
        if (toggle) toggle->setSelectedIndex(pencilmarksMode_ ? 1 : 0);
    }
    updateMenu();
}

// Holding a button locks it, and holding any button while a lock is on releases it. If a value is
// being shown as excluded, the press deals with that shading alone and leaves the lock as it was.
void VxSudGuiBoard::onMenuLongPress(engine::Ref* object) {
    auto* item = dynamic_cast<MenuItem*>(object);
    if (visualEnhancements_ && excludedValue_ > 0) {
        if (cursor_) applyLongPressShading(getCellIndexAt(cursor_->position()));
        return;
    }
    if (!item || item->tag() < 0) return;
    clickFromMenu_ = true;
    lockedMenuItemTag_ = lockedMenuItemTag_ == kVxSudNoLockedItem ? item->tag() : kVxSudNoLockedItem;
    // A digit that is already complete loses its new lock again right here.
    updateMenu();
    if (visualEnhancements_) {
        // The old value's highlight has to go before highlightedValue_ is overwritten, since that
        // field is the only record here of what was lit. Tag 105 lights the digit 5, just as tag 5
        // does.
        unhighlightValue(highlightedValue_);
        highlightedValue_ = item->tag() % 100;
        highlightValue(highlightedValue_);
    }
}
