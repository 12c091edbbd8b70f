/*
 * Keeps the Sudoku view in step with its model and turns host actions into model calls. Model
 * changes arrive as notifications; their handlers redraw the affected cell, or the whole board
 * after a solve or clear, from the model's current values. Highlighting, exclusion shading and
 * hints share the same cell sprites, so highlightedValue_, excludedValue_ and currentHint_ decide
 * what those sprites show, and handlers put one aside before another takes over. init needs a
 * model board already attached, because the cell size comes from it, and the refresh methods do
 * nothing until the cell nodes are built.
 */
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/gui/VxSudGuiBoard.h"

#include <cmath>
#include <cstdlib>

#include "engine/action/Action.h"
#include "engine/app/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefaults.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/model/VxGenModelUpdateNotification.h"
#include "sudoku/gui/VxInformationPanel.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

using engine::Director;
using engine::NotificationCenter;
using engine::Ref;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// Notifications of the hint panel's buttons and of the panels' background.
constexpr const char* kAcceptEvent = "ACCEPT_EVENT_NAME";
constexpr const char* kCancelEvent = "CANCEL_EVENT_NAME";
constexpr const char* kMoreEvent = "MORE_EVENT_NAME";
constexpr const char* kTapOnPanel = "tapOnSumCombinationPanel";
// Must stay equal to NOTIFY_TAP_ON_SUM_BACKGROUND_NODE, the name declared for the touch-catching
// layer, or taps outside the panel no longer close a hint.
constexpr const char* kTapOnBackground = "tapOnSumBackgroundNode";

// The update record of a model notification, or null for any other payload.
const VxGenModelUpdateNotification* updateOf(Ref* payload) {
    // A null payload also gives null, so handlers can be called directly without a record, as
    // onCellChanged does with onDataUpdated(nullptr).
    return dynamic_cast<const VxGenModelUpdateNotification*>(payload);
}

// An optional boolean payload.
bool boolOf(Ref* payload, bool absent) {
    const auto* b = dynamic_cast<const engine::Bool*>(payload);
    return b ? b->value() : absent;
}

// Reads element/"value" of the view-state file; false when it is missing.
bool readInt(pugi::xml_node root, const char* name, int32_t& out) {
    // pugixml returns empty handles for missing nodes, so a missing element and a missing
    // attribute both end here as false, with out left unchanged.
    pugi::xml_attribute a = root.child(name).attribute("value");
    if (!a) return false;
    out = a.as_int();
    return true;
}

bool readBool(pugi::xml_node root, const char* name, bool& out) {
    pugi::xml_attribute a = root.child(name).attribute("value");
    if (!a) return false;
    out = a.as_bool();
    return true;
}

void writeValue(pugi::xml_node root, const char* name, int32_t value) {
    root.append_child(name).append_attribute("value") = value;
}

// Without this overload a bool would convert to the int32_t one and be saved as 1 or 0 instead of
// true or false.
void writeValue(pugi::xml_node root, const char* name, bool value) {
    root.append_child(name).append_attribute("value") = value;
}

}  // namespace

RefPtr<VxSudGuiBoard> VxSudGuiBoard::create() {
    // When init fails the RefPtr is dropped, so the destructor also runs on a partly initialised
    // board.
    auto board = RefPtr<VxSudGuiBoard>::adopt(new VxSudGuiBoard());
    return board->init() ? board : nullptr;
}

VxSudGuiBoard::~VxSudGuiBoard() {
    // The observers and the model's query hold a raw pointer to this board, so both must be gone
    // before its memory is.
    NotificationCenter::shared().removeAllObservers(observerKey());
    VxSudModelBoard::setAutoPencilmarksModeQuery(nullptr);
}

bool VxSudGuiBoard::init() {
    if (!VxGenGuiBoard::init()) return false;
    // Must come before getCellSize, which picks its formula by isTablet() and then caches the
    // result.
    tablet_ = VxAppUtils::isDeviceTablet();
    const int32_t cs = getCellSize();
    // A size of 0 means there is no Sudoku model, or no room for a cell; the board can't be laid
    // out, so creation fails.
    if (cs <= 0) return false;
    const int32_t values = sudBoard() ? sudBoard()->getValuesCount() : 0;
    // The value count includes the empty value, so a 9x9 board has 10. Small boards take the spare
    // room that getCellSize leaves: two cells on a tablet, one per side, and one cell on a phone,
    // half per side. The divisions are on whole numbers: 116 / 5 gives 23.
    if (tablet_) {
        boardMargin_ = values > 10 ? float(cs / 8) : float(cs);
    } else {
        boardMargin_ = values > 7 ? float(cs / 5) : float(cs / 2);
    }
    minCellPhone_ = 48;
    minCellTablet_ = 48;
    const float density = VxAppUtils::getDeviceDensity();
    dragRadius_ = 40 * density;
    tapRadius_ = 40 * density;
    longPressDelay_ = 0.5f;
    tapTimeout_ = 0.49f;
    jumpsCursorToTouch_ = true;
    showCursorTip_ = false;
    // Both sets are made before the observers are registered, so no handler can run without them.
    hintGroup_ = VxGenModelIntSet::create();
    errorCells_ = VxGenModelIntSet::create();
    if (!hintGroup_ || !errorCells_) return false;
    updatePreferences();
    registerObservers();
    // The model counts pencil-mark errors only while the view fills marks by itself.
    VxSudModelBoard::setAutoPencilmarksModeQuery([this] { return autoPencilmarksMode_; });
    return true;
}

// Null when no model is attached or it is of another kind; callers test for it.
VxSudModelBoard* VxSudGuiBoard::sudBoard() const { return dynamic_cast<VxSudModelBoard*>(getModelBoard()); }

bool VxSudGuiBoard::isTablet() const { return tablet_; }

Size VxSudGuiBoard::getWinSize() const { return VxGenGuiBoard::getWinSize(); }

// The first positive result is cached and returned as long as cachedCellSize_ stays positive.
// Computing it also sets boardLineWidth_, so the line width holds its real value only after this
// has run once with a model.
int32_t VxSudGuiBoard::getCellSize() const {
    if (cachedCellSize_ > 0) return cachedCellSize_;
    const VxSudModelBoard* board = sudBoard();
    if (!board) return 0;
    const Size win = getWinSize();
    const int32_t values = board->getValuesCount();
    // The number of digits, which is also the number of cells along the side of a single grid: 10
    // values give 9.
    const float n = float(values - 1);
    float side, divisor;
    if (isTablet()) {
        side = std::min(win.width, win.height);
        divisor = values > 10 ? n + 0.25f : n + 2.0f;
        boardLineWidth_ = side / 200;
    } else {
        side = win.width;
        divisor = values > 7 ? n + 0.25f : n + 1.0f;
        boardLineWidth_ = side / 120;
    }
    cachedCellSize_ = divisor > 0 ? int32_t(side / divisor) : 0;
    return cachedCellSize_;
}

int32_t VxSudGuiBoard::digitOf(int32_t cell) const {
    const VxSudModelBoard* board = sudBoard();
    return board ? board->getCellDigit(cell) : 0;
}

// The handler runs on a raw this, so each registration made here relies on removeAllObservers or
// the destructor to end it.
void VxSudGuiBoard::observe(const char* name, void (VxSudGuiBoard::*handler)(Ref*)) {
    NotificationCenter::shared().addObserver(observerKey(), name,
                                             [this, handler](Ref* payload) { (this->*handler)(payload); });
}

void VxSudGuiBoard::removeAllObservers() {
    // The generic board registers under its own key, so both removals are needed to silence the
    // view completely.
    VxGenGuiBoard::removeAllObservers();
    NotificationCenter::shared().removeAllObservers(observerKey());
}

void VxSudGuiBoard::registerObservers() {
    // Solving and clearing share one handler, which tells them apart by the name in the update
    // record.
    observe(NOTIFY_SOLVED, &VxSudGuiBoard::onDataUpdated);
    observe(NOTIFY_CLEARED, &VxSudGuiBoard::onDataUpdated);
    observe(NOTIFY_CELL_CHANGED, &VxSudGuiBoard::onCellChanged);
    observe(NOTIFY_PENCIL_MARKS, &VxSudGuiBoard::onPencilmarksChanged);
    observe(NOTIFY_CONFLICTS, &VxSudGuiBoard::onConflictsChanged);
    observe(NOTIFY_SELECTED_CHANGED, &VxSudGuiBoard::onSelectedCellChanged);
    observe(kTapOnPanel, &VxSudGuiBoard::onTapOnPanel);
    observe(kTapOnBackground, &VxSudGuiBoard::onTapOnBGNode);
    observe(kAcceptEvent, &VxSudGuiBoard::onAcceptInfoTapped);
    observe(kCancelEvent, &VxSudGuiBoard::onCancelInfoTapped);
    observe(kMoreEvent, &VxSudGuiBoard::onMoreInfoTapped);
    observe(NOTIFY_ACTION_UNDO, &VxSudGuiBoard::onActionUndo);
    observe(NOTIFY_ACTION_REDO, &VxSudGuiBoard::onActionRedo);
    observe(NOTIFY_ACTION_CLEAR_PENCILMARKS, &VxSudGuiBoard::onActionClearMarks);
    observe(NOTIFY_AUTOFILL_PENCILMARKS, &VxSudGuiBoard::onActionAutofill);
    observe(NOTIFY_ACTION_RESTART, &VxSudGuiBoard::onActionRestart);
    observe(NOTIFY_ACTION_CHECK_PUZZLE, &VxSudGuiBoard::onActionCheckPuzzle);
    observe(NOTIFY_ACTION_FIX_PUZZLE, &VxSudGuiBoard::onActionFixPuzzle);
    observe(NOTIFY_ACTION_SHOW_ASSISTANT, &VxSudGuiBoard::onActionShowAssistant);
    observe(NOTIFY_ACTIONS_SHOWED, &VxSudGuiBoard::onActionsShowed);
}

// ---- Preferences and view state.

void VxSudGuiBoard::updatePreferences() {
    zoomEnabled_ = false;
    const engine::UserDefaults& defaults = engine::UserDefaults::shared();
    visualEnhancements_ = defaults.getBool("Settings-VisualEnhancements", true);
    showConflicts_ = defaults.getBool("Settings-ShowErrors", false);
    leftHanded_ = defaults.getBool("Settings-LeftHanded", false);
    // Palettes are compared by address: the full repaint happens only when the base class picked
    // another one.
    const VxGenGuiPalette* before = palette_;
    VxGenGuiBoard::updatePreferences();
    if (palette_ != before) repaint();
    if (visualEnhancements_) {
        highlightValue(highlightedValue_);
    } else {
        // Switching the enhancements off hides the sprites but keeps highlightedValue_, so
        // switching them on again restores the same highlight. Passing 0 to highlightExcludedValue
        // hides the remaining cell highlights.
        unhighlightValue(highlightedValue_);
        highlightExcludedValue(0);
    }
    updateHintPanelHand();
    // Only the layer is hidden. The rings inside it are still updated, so they are right as soon
    // as the layer is shown.
    if (engine::Node* conflicts = layerNode(VxSudTagConflicts)) conflicts->setVisible(showConflicts_);
    // init runs this too, when there may be no cells to pan yet.
    if (hasCells()) pan(Vec2(0, 0), nullptr);
}

void VxSudGuiBoard::loadGuiData(pugi::xml_node root) {
    VxGenGuiBoard::loadGuiData(root);
    // A value missing from the file keeps what the field already held; only autoPencilmarksMode
    // falls back to off.
    readInt(root, "highlightValue", highlightedValue_);
    readInt(root, "excludedValue", excludedValue_);
    readInt(root, "lockedMenuItemTag", lockedMenuItemTag_);
    readBool(root, "pencilmarksMode", pencilmarksMode_);
    readBool(root, "refreshVisual", refreshVisual_);
    if (!readBool(root, "autoPencilmarksMode", autoPencilmarksMode_)) autoPencilmarksMode_ = false;
    // A file whose values name no digit of the board, or whose cursor lies off the
    // cells, is not this view's state: the view starts afresh instead.
    const int32_t values = sudBoard() ? sudBoard()->getValuesCount() : 0;
    // Valid values run from 0, meaning none, to the highest digit: with 10 values, 9 passes and 10
    // is rejected. Without a model the count is 0, nothing passes and the state is reset.
    const bool digitsValid = highlightedValue_ >= 0 && highlightedValue_ < values && excludedValue_ >= 0 &&
                             excludedValue_ < values;
    const bool cursorValid = !cursor_ || getCellIndexAt(cursor_->position()) >= 0;
    if (!digitsValid || !cursorValid) {
        highlightedValue_ = 0;
        excludedValue_ = 0;
        lockedMenuItemTag_ = kVxSudNoLockedItem;
        pencilmarksMode_ = false;
        refreshVisual_ = false;
        resetGuiData();
        // Checked again because resetGuiData may already have brought the cursor back onto a cell.
        if (cursor_ && getCellIndexAt(cursor_->position()) < 0) moveCursorToInitialCell();
    }
}

void VxSudGuiBoard::saveGuiData(pugi::xml_node root) {
    VxGenGuiBoard::saveGuiData(root);
    // The element names must match those read in loadGuiData; a name changed on one side only
    // loses that setting without an error.
    writeValue(root, "highlightValue", highlightedValue_);
    writeValue(root, "excludedValue", excludedValue_);
    writeValue(root, "lockedMenuItemTag", lockedMenuItemTag_);
    writeValue(root, "pencilmarksMode", pencilmarksMode_);
    writeValue(root, "refreshVisual", refreshVisual_);
    writeValue(root, "autoPencilmarksMode", autoPencilmarksMode_);
}

void VxSudGuiBoard::resetGuiData() {
    autoPencilmarksMode_ = false;
    VxGenGuiBoard::resetGuiData();
}

// ---- Refreshing cells.

void VxSudGuiBoard::updateAll() {
    VxSudModelBoard* board = sudBoard();
    VxGenGuiBoardMenu* menu = getPadMenu();
    // May be called before the cells, the pad and the cursor exist; then nothing is refreshed.
    if (!hasCells() || !board || !menu || !cursor_) return;
    for (int32_t cell = 0; cell < int32_t(cellNodes_.size()); ++cell) {
        updateCell(cell);
        updatePencilMarksForCell(cell);
        updateConflictForCell(cell);
    }
    const bool solved = board->getIsSolved();
    menu->setVisible(!solved);
    cursor_->setVisible(!solved);
    // highlightedValue_ must still hold the old digit here. The loop above has just lit that
    // digit's marks again, and unhighlightValue(0) would return without hiding them.
    unhighlightValue(highlightedValue_);
    highlightExcludedValue(0);
    highlightedValue_ = 0;
    excludedValue_ = 0;
    snapCursor();
    // A digit locked on the pad belongs to the game just finished or wiped, so the lock is dropped
    // before updateMenu redraws the pad.
    if (solved || board->getIsCleared()) lockedMenuItemTag_ = kVxSudNoLockedItem;
    updateMenu();
}

engine::Color3B VxSudGuiBoard::restingDigitColor(int32_t value) const {
    const VxSudModelBoard* board = sudBoard();
    const bool solved = board && board->getIsSolved();
    // Givens are stored as negative values, so -5 takes the grid colour and 5 the player's colour.
    // On a solved board, or without enhancements, both look the same.
    return value < 0 || !visualEnhancements_ || solved ? palette().grid : palette().userDigit;
}

void VxSudGuiBoard::updateCell(int32_t cell) {
    const VxSudModelBoard* board = sudBoard();
    if (!board || !isCell(cell)) return;
    updateCellWithValue(cell, board->getCellCurrent(cell));
}

// Draws the value passed in, not the model's, so the caller decides what the cell shows. The sign
// affects only the colour.
void VxSudGuiBoard::updateCellWithValue(int32_t cell, int32_t value) {
    if (!isCell(cell) || !valueAtlas_.texture()) return;
    engine::Sprite* node = cellNodes_[cell].get();
    // Removed before the checks below, so a value with no picture leaves the cell without a digit
    // instead of with the old one.
    node->removeChildByTag(VxSudTagDigits);
    const int32_t digit = std::abs(value);
    if (value == VxGenModelBoard::kNullValue || !valueAtlas_.has(digit)) return;
    auto sprite = VxGenGuiUtils::spriteWithTexture(valueAtlas_.texture(), valueAtlas_.rect(digit));
    if (!sprite) return;
    sprite->setAnchorPoint(isTablet() ? Vec2(0, 0.02f) : Vec2(0, -0.06f));
    // Undoes the scale at which the atlas was rendered: with a content factor of 2 and a texture
    // scale of 4, the sprite is drawn at 0.5.
    const float scale = Director::shared().contentScaleFactor() / valueTextureScale_;
    if (cageLabelBoxes_.count(cell)) {
        // A cage total holds the top-left corner: the digit shrinks into the lower-right one.
        const float cs = float(getCellSize());
        sprite->setScale(scale * kCageDigitScale);
        // With a cell size of 100 the digit moves right by 100 * 0.3 * 0.92 = 27.6 and stays on
        // the bottom edge.
        sprite->setPosition({cs * (1 - kCageDigitScale) * 0.92f, 0});
    } else {
        sprite->setScale(scale);
    }
    sprite->setColor(restingDigitColor(value));
    node->addChild(sprite.get(), 1, VxSudTagDigits);
}

engine::Sprite* VxSudGuiBoard::digitSpriteForCell(int32_t cell) const {
    if (!isCell(cell)) return nullptr;
    return dynamic_cast<engine::Sprite*>(cellNodes_[cell]->childByTag(VxSudTagDigits));
}

void VxSudGuiBoard::tintDigit(int32_t cell, engine::Color3B color) {
    if (engine::Sprite* digit = digitSpriteForCell(cell)) digit->setColor(color);
}

// Marks lie in one flat array, cell after cell, with digit 1 first. With 9 digits, digit 5 of cell
// 2 is at 2 * 9 + 5 - 1 = 22. The highlights use the same index.
engine::Sprite* VxSudGuiBoard::markSprite(int32_t cell, int32_t digit) const {
    if (!isCell(cell) || digit < 1 || digit > valuesPerCell_) return nullptr;
    return markSprites_[size_t(cell) * valuesPerCell_ + digit - 1].get();
}

engine::Sprite* VxSudGuiBoard::markHighlight(int32_t cell, int32_t digit) const {
    if (!isCell(cell) || digit < 1 || digit > valuesPerCell_) return nullptr;
    return markHighlights_[size_t(cell) * valuesPerCell_ + digit - 1].get();
}

engine::Sprite* VxSudGuiBoard::cellHighlight(int32_t cell) const {
    // isCell checks against cellNodes_, so the other per-cell arrays must be built to the same
    // length.
    return isCell(cell) ? cellHighlights_[cell].get() : nullptr;
}

engine::Sprite* VxSudGuiBoard::conflictSprite(int32_t cell) const {
    return isCell(cell) ? conflictSprites_[cell].get() : nullptr;
}

void VxSudGuiBoard::updatePencilMarksForCell(int32_t cell) {
    const VxSudModelBoard* board = sudBoard();
    if (!board || !isCell(cell) || markSprites_.empty()) return;
    const auto marks = board->pencilMarksForCell(cell);
    // Marks the model still holds under a digit stay hidden, and come back when the cell is empty
    // again.
    const bool empty = board->getCellCurrent(cell) == board->emptyValue();
    for (int32_t d = 1; d <= valuesPerCell_; ++d) {
        engine::Sprite* mark = markSprite(cell, d);
        engine::Sprite* highlight = markHighlight(cell, d);
        if (!mark || !highlight) continue;
        const bool shown = empty && marks->containsValue(d);
        mark->setVisible(shown);
        // Colour and opacity are reset along with visibility, so this also returns a mark
        // recoloured for a hint or an error to its normal look.
        mark->setColor(palette().mark);
        highlight->setOpacity(255);
        highlight->setVisible(shown && d == highlightedValue_ && visualEnhancements_);
    }
}

void VxSudGuiBoard::updateConflictForCell(int32_t cell) {
    const VxSudModelBoard* board = sudBoard();
    if (!board || !isCell(cell)) return;
    conflictSprites_[cell]->setVisible(board->hasConflictsForCell(cell));
}

// ---- Highlights and shading.

void VxSudGuiBoard::highlightValue(int32_t value) {
    const VxSudModelBoard* board = sudBoard();
    if (!board || !hasCells() || value <= 0 || value >= board->getValuesCount()) return;
    const auto holding = board->cellsWithCurrentValue(value);
    for (int32_t cell : *holding) {
        if (!isCell(cell)) continue;
        cellHighlights_[cell]->setColor(palette().highlight);
        cellHighlights_[cell]->setVisible(true);
    }
    const auto marking = board->cellsWithPencilMarkValue(value);
    for (int32_t cell : *marking) {
        if (engine::Sprite* h = markHighlight(cell, value)) {
            h->setColor(palette().highlight);
            h->setOpacity(255);
            h->setVisible(true);
        }
    }
}

// Finds the cells through the model's current values, so a cell that has just lost the digit is
// not reached; onCellChanged hides that one itself.
void VxSudGuiBoard::unhighlightValue(int32_t value) {
    const VxSudModelBoard* board = sudBoard();
    if (!board || !hasCells() || value <= 0 || value >= board->getValuesCount()) return;
    const auto holding = board->cellsWithCurrentValue(value);
    for (int32_t cell : *holding) {
        if (isCell(cell)) cellHighlights_[cell]->setVisible(false);
    }
    const auto marking = board->cellsWithPencilMarkValue(value);
    for (int32_t cell : *marking) {
        if (engine::Sprite* h = markHighlight(cell, value)) h->setVisible(false);
    }
}

// Shades every cell that shares a block with the digit, plus all filled cells, so the unshaded
// ones are where it could still go. It sets the colour and visibility of every cell highlight,
// overwriting what highlightValue showed. With 0, or a digit not on the board yet, the area is
// empty and all cell highlights are hidden.
void VxSudGuiBoard::highlightExcludedValue(int32_t value) {
    const VxSudModelBoard* board = sudBoard();
    if (!board || cellHighlights_.empty() || value < 0 || value >= board->getValuesCount()) return;
    auto area = VxGenModelIntSet::create();
    if (value > 0) {
        const auto holding = board->cellsWithCurrentValue(value);
        for (int32_t cell : *holding) {
            if (const auto* blocks = board->blocksForCell(cell)) {
                for (const auto& block : *blocks) block->copyIndexesToSet(area.get());
            }
        }
    }
    const bool any = !area->empty();
    for (int32_t cell = 0; cell < int32_t(cellHighlights_.size()); ++cell) {
        engine::Sprite* h = cellHighlights_[cell].get();
        h->setColor(palette().excluded);
        h->setVisible(any && (area->containsValue(cell) || board->getCellCurrent(cell) != 0));
    }
}

void VxSudGuiBoard::leaveShading() {
    if (excludedValue_ > 0) {
        excludedValue_ = 0;
        highlightExcludedValue(0);
    }
    // Clearing the shading hid the digit's cell highlights too, so they are shown again last.
    highlightValue(highlightedValue_);
}

void VxSudGuiBoard::applyTapHighlight(int32_t cell) {
    if (!visualEnhancements_ || !isCell(cell)) return;
    const int32_t a = digitOf(cell);
    // While digit 5 is shaded, a tap on an empty cell ends the shading and a tap on a 7 moves it
    // to 7. Another tap on a 5 ends it, unless refreshVisual_ says the selection has changed.
    if (excludedValue_ > 0) {
        if (a == 0) {
            leaveShading();
        } else if (a != excludedValue_) {
            excludedValue_ = a;
            highlightExcludedValue(a);
            // An existing highlight follows the shading, so leaveShading later lights the digit
            // last shaded; with no highlight, none is started.
            if (highlightedValue_ != 0) highlightedValue_ = a;
        } else if (!refreshVisual_) {
            leaveShading();
        }
    } else if (lockedMenuItemTag_ == kVxSudNoLockedItem && a != 0) {
        // Without shading, and with no pad item locked, a tap toggles: the first tap on a 5
        // highlights all fives, a second clears them, and a tap on a 7 switches over.
        if (a != highlightedValue_) {
            unhighlightValue(highlightedValue_);
            highlightValue(a);
            highlightedValue_ = a;
        } else {
            unhighlightValue(highlightedValue_);
            highlightedValue_ = 0;
        }
    }
}

void VxSudGuiBoard::applyLongPressShading(int32_t cell) {
    if (!visualEnhancements_) return;
    // A long press during shading ends it wherever it lands, as does one outside the cells.
    if (excludedValue_ > 0 || !isCell(cell)) {
        leaveShading();
        return;
    }
    // On an empty cell this is 0, so no shading starts and any current highlight is cleared as
    // well.
    excludedValue_ = digitOf(cell);
    unhighlightValue(highlightedValue_);
    highlightExcludedValue(excludedValue_);
    if (highlightedValue_ != 0) highlightedValue_ = excludedValue_;
}

// ---- Model notifications.

void VxSudGuiBoard::onDataUpdated(Ref* payload) {
    VxSudModelBoard* board = sudBoard();
    if (!board) return;
    updateAll();
    if (currentHint_) hideMoveHint(false);
    const auto* update = updateOf(payload);
    // Without a record the model's own cleared state decides.
    const bool cleared = update ? update->getName() == NOTIFY_CLEARED : board->getIsCleared();
    if (board->getIsSolved() && !cleared) {
        autoPencilmarksMode_ = false;
        // An animation already under way is left to finish instead of starting a second one on
        // top.
        if (numberOfRunningActions() > 0) return;
        VxGenGuiActionList actions;
        zoom(getMinZoom(), Vec2(0, 0), &actions);
        std::vector<RefPtr<engine::Action>> all(actions.begin(), actions.end());
        // The closure holds a reference, so the board stays alive until the zoom has ended and the
        // callback has run.
        RefPtr<VxSudGuiBoard> keep(this);
        runAction(engine::Sequence::create(
            {engine::Spawn::create(std::move(all)), engine::Call::create([keep] { keep->onSolvedAnimationEnded(); })}));
    } else if (cleared) {
        moveCursorToInitialCell();
        clearCongratulations();
        zoom(getInitialZoom(), Vec2(0, 0), nullptr);
    } else {
        clearCongratulations();
        // Zooms are floats, so a tiny difference counts as equal and causes no needless zoom.
        if (std::fabs(scale() - getInitialZoom()) > 1e-6f) zoom(getInitialZoom(), Vec2(0, 0), nullptr);
    }
}

void VxSudGuiBoard::onSolvedAnimationEnded() {
    stopAllActions();
    const VxSudModelBoard* board = sudBoard();
    // Checked again because the puzzle may have been undone or restarted during the animation.
    if (board && board->getIsSolved()) showCongratulations(VxGenPuzzle::mainPuzzle());
}

void VxSudGuiBoard::onCellChanged(Ref* payload) {
    const auto* update = updateOf(payload);
    VxSudModelBoard* board = sudBoard();
    if (!update || !board) return;
    const int32_t cell = update->getCellIndex();
    if (!isCell(cell)) return;
    // The hint goes first: it has put the highlight and shading aside, and the steps below rely on
    // the board's own state.
    if (currentHint_) hideMoveHint(true);
    resetErrors();
    updateMenu();
    updateCell(cell);
    updatePencilMarksForCell(cell);
    if (visualEnhancements_) {
        const bool wasGiven = update->getOldValue().value_or(0) < 0;
        // The cell may have held the highlighted digit before the change, and its old highlight
        // would otherwise remain; the next line lights it again if the new digit matches.
        if (!wasGiven) cellHighlights_[cell]->setVisible(false);
        if (std::abs(update->getNewValue().value_or(0)) == highlightedValue_) highlightValue(highlightedValue_);
        // One digit more or less changes the shaded area, so it is computed afresh.
        if (excludedValue_ > 0) highlightExcludedValue(excludedValue_);
    }
    if (board->getIsSolved()) {
        onDataUpdated(nullptr);
    } else if (autoPencilmarksMode_ && !board->getIsInUndoUpdate() && !board->getIsInRedoUpdate()) {
        // The refill forms a history group. It is skipped during undo and redo, where a fresh fill
        // would alter the state being restored.
        board->startHistoryGroup();
        board->autofilMarks();
        board->endHistoryGroup();
    }
}

void VxSudGuiBoard::onPencilmarksChanged(Ref* payload) {
    const auto* update = updateOf(payload);
    if (!update) return;
    const int32_t cell = update->getCellIndex();
    if (!isCell(cell)) return;
    updatePencilMarksForCell(cell);
    resetErrors();
    if (!visualEnhancements_) return;
    // For marks, the old value is the digit removed and the new value the digit added; 0 means
    // there was none.
    const int32_t removed = update->getOldValue().value_or(0);
    const int32_t added = update->getNewValue().value_or(0);
    if (removed > 0) {
        if (engine::Sprite* h = markHighlight(cell, removed)) h->setVisible(false);
    }
    if (highlightedValue_ > 0 && (removed == highlightedValue_ || added == highlightedValue_)) {
        highlightValue(highlightedValue_);
    }
}

void VxSudGuiBoard::onConflictsChanged(Ref* payload) {
    const auto* update = updateOf(payload);
    if (update) updateConflictForCell(update->getCellIndex());
}

// Read by applyTapHighlight, so that a tap on another cell with the shaded digit keeps the
// shading.
void VxSudGuiBoard::onSelectedCellChanged(Ref*) { refreshVisual_ = true; }

void VxSudGuiBoard::onTapOnPanel(Ref*) {
    if (isHintPanelVisible()) hideMoveHint(true);
}

void VxSudGuiBoard::onTapOnBGNode(Ref*) {
    if (isHintPanelVisible()) hideMoveHint(true);
}

void VxSudGuiBoard::onAcceptInfoTapped(Ref*) {
    if (!currentHint_) return;
    // Committing can change a cell, and onCellChanged then hides the hint and may release
    // currentHint_; this reference keeps the hint alive throughout.
    RefPtr<SudNextMoveHintData> hint = currentHint_;
    commitMoveHint(hint.get());
    // Still needed when the commit changes only pencil marks, since that handler doesn't hide the
    // hint.
    hideMoveHint(true);
}

void VxSudGuiBoard::onCancelInfoTapped(Ref*) { hideMoveHint(true); }

void VxSudGuiBoard::onMoreInfoTapped(Ref*) {
    if (!currentHint_ || hintLevel_ >= 3) return;
    // Holds the hint while showMoveHint replaces what is on display.
    RefPtr<SudNextMoveHintData> hint = currentHint_;
    showMoveHint(hint.get(), false, hintLevel_ + 1);
}

// ---- Host actions.

void VxSudGuiBoard::onActionUndo(Ref*) {
    VxSudModelBoard* board = sudBoard();
    if (!board) return;
    board->undo();
    if (visualEnhancements_ && excludedValue_ > 0) leaveShading();
    if (currentHint_) hideMoveHint(true);
}

void VxSudGuiBoard::onActionRedo(Ref*) {
    VxSudModelBoard* board = sudBoard();
    if (!board) return;
    board->redo();
    if (visualEnhancements_ && excludedValue_ > 0) leaveShading();
    if (currentHint_) hideMoveHint(true);
}

void VxSudGuiBoard::onActionClearMarks(Ref* payload) {
    VxSudModelBoard* board = sudBoard();
    if (!board) return;
    // A true payload only leaves the automatic mode and keeps the marks; without a payload they
    // are removed as well.
    const bool keepMarks = boolOf(payload, false);
    const bool wasOn = autoPencilmarksMode_;
    // Everything up to endHistoryGroup is one group, so a single undo brings back all the marks.
    board->startHistoryGroup();
    // Switched off before the removals because the model asks the view for this mode through the
    // query set in init.
    autoPencilmarksMode_ = false;
    if (!keepMarks) {
        for (int32_t cell = 0; cell < board->getCellsCount(); ++cell) {
            auto marks = board->pencilMarksForCell(cell);
            for (int32_t mark : *marks) board->removePencilMark(mark, cell, true);
        }
    }
    if (wasOn) board->autoPencilmarksMode(false);
    board->resetRemovedExcludedPencilMark(true);
    board->endHistoryGroup();
    if (visualEnhancements_ && excludedValue_ > 0) leaveShading();
}

void VxSudGuiBoard::onActionAutofill(Ref* payload) {
    // Unlike clearing, a missing payload counts as true: a plain request turns the automatic mode
    // on.
    switchToAutoPencilmarksMode(boolOf(payload, true));
    if (currentHint_) hideMoveHint(true);
    resetErrors();
}

void VxSudGuiBoard::onActionRestart(Ref*) {
    VxSudModelBoard* board = sudBoard();
    if (!board) return;
    resetErrors();
    board->clear();
    autoPencilmarksMode_ = false;
    board->refreshPuzzleToolbar();
}

void VxSudGuiBoard::onActionCheckPuzzle(Ref*) { checkPuzzle(); }

void VxSudGuiBoard::onActionFixPuzzle(Ref*) { fixErrors(); }

void VxSudGuiBoard::onActionShowAssistant(Ref*) {
    VxSudModelBoard* board = sudBoard();
    if (!board) return;
    // The hint shows the candidates it needs itself: asking for it never fills the
    // player's marks (the host's flag for that is ignored). Asked again while shown, the
    // hint goes a level up.
    SudNextMoveHintData* hint = board->getCurrentMoveHintData();
    // The same object means this hint is already on display, so it goes one level up, to 3 at
    // most; a different one starts at level 1.
    if (hint && currentHint_.get() == hint) {
        showMoveHint(hint, false, std::min(hintLevel_ + 1, 3));
        return;
    }
    showMoveHint(hint, true, 1);
}

void VxSudGuiBoard::onActionsShowed(Ref*) {
    if (currentHint_) hideMoveHint(false);
    resetErrors();
}

void VxSudGuiBoard::onPuzzleReloading() {
    VxGenGuiBoard::onPuzzleReloading();
    if (currentHint_) hideMoveHint(false);
    resetErrors();
}

void VxSudGuiBoard::rotateBoardToOrientation() {
    VxGenGuiBoard::rotateBoardToOrientation();
    // Comes after the base class has turned the board, so the hint is laid out for the new window.
    relayoutHint();
}
