// What taps, long presses and drags on the Sudoku board mean, the cursor, the automatic
// pencil marks, and where the board sits in the window beside its number pad.
#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "sudoku/gui/VxInformationPanel.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Size;
using engine::Vec2;

// ---- Gestures.

bool VxSudGuiBoard::handleBeginGesture(Vec2 point) {
    // The model's selection moves as soon as the finger goes down, before it is known whether a
    // tap, press or drag follows. handleTapGesture has to take this back when the tap merely
    // closes a hint.
    VxSudModelBoard* board = sudBoard();
    const int32_t cell = getCellIndexAt(point);
    if (!board || cell < 0) return false;
    resetErrors();
    int32_t row = 0, col = 0;
    if (board->getCellRowCol(cell, row, col)) board->setSelectedCell(row, col);
    return true;
}

bool VxSudGuiBoard::handleDragGesture(Vec2) {
    if (currentHint_) hideMoveHint(true);
    return false;
}

// One press does one thing, in this order: close a hint, release a locked pad button, or apply the
// long-press shading to the cell.
bool VxSudGuiBoard::handlePressGesture(Vec2 point) {
    if (currentHint_) {
        hideMoveHint(true);
        return true;
    }
    if (lockedMenuItemTag_ != kVxSudNoLockedItem) {
        // Reuses the pad's own long press, which releases the lock when one is set. While an
        // excluded value is shaded, that call deals with the shading and leaves the lock alone.
        if (VxGenGuiBoardMenu* menu = getPadMenu()) onMenuLongPress(menu->childByTag(lockedMenuItemTag_));
        return true;
    }
    applyLongPressShading(getCellIndexAt(point));
    return true;
}

bool VxSudGuiBoard::handleTapGesture(Vec2 point) {
    VxSudModelBoard* board = sudBoard();
    const int32_t cell = getCellIndexAt(point);
    if (!board || cell < 0) return false;
    if (currentHint_) {
        hideMoveHint(true);
        if (cursor_) {
            // The tap that closes a hint must not move the player's place. The cursor returns to
            // the position detectedTapGesture stored, and the selection changed by
            // handleBeginGesture is set back to match.
            cursor_->setPosition(cursorBeforeTap_);
            int32_t row = 0, col = 0;
            if (board->getCellRowCol(getCellIndexAt(cursorBeforeTap_), row, col)) board->setSelectedCell(row, col);
        }
        return true;
    }
    applyTapHighlight(cell);
    refreshVisual_ = false;
    // Without a locked button a tap just selects and highlights; with one, it also enters the
    // locked digit into the cell.
    if (lockedMenuItemTag_ == kVxSudNoLockedItem) return true;
    VxGenGuiBoardMenu* menu = getPadMenu();
    auto* item = menu ? dynamic_cast<engine::MenuItem*>(menu->childByTag(lockedMenuItemTag_)) : nullptr;
    if (!item) return true;
    // Copied because the click may end in updateMenu dropping the lock, for instance when this tap
    // places the last 5; the code below still needs the tag.
    const int32_t tag = lockedMenuItemTag_;
    // Tells onMenuNumPadClicked that the click comes from the board, so it changes the cell
    // instead of handling the lock.
    clickFromMenu_ = false;
    if (tag > 100) pencilmarksMode_ = true;
    // onMenuLongPress refuses negative tags, so a locked tag below 1 is 0, the erase button.
    if (tag < 1) {
        onMenuClearClicked(item);
    } else {
        onMenuNumPadClicked(item);
    }
    if (tag > 100) pencilmarksMode_ = false;
    clickFromMenu_ = true;
    if (visualEnhancements_) {
        unhighlightValue(highlightedValue_);
        // Tags 5 and 105 are the digit and the pencil button of the same value; both highlight 5.
        highlightedValue_ = tag % 100;
        highlightValue(highlightedValue_);
    }
    return true;
}

bool VxSudGuiBoard::handleEndGesture(Vec2) {
    // Groups can nest, as they do in onMenuClearClicked, so they are closed until none is open and
    // the next move starts its own undo step.
    if (VxSudModelBoard* board = sudBoard()) {
        while (board->getIsInGroupUpdate()) board->endHistoryGroup();
    }
    updateCursor();
    return true;
}

// Has to run before the tap moves the cursor, since handleTapGesture relies on the stored
// position. A tap beside the board also closes a visible hint.
void VxSudGuiBoard::detectedTapGesture(Vec2 point) {
    if (cursor_) cursorBeforeTap_ = cursor_->position();
    if (!getIsPointOnBoard(point) && isHintPanelVisible()) hideMoveHint(true);
}

// ---- Cursor.

void VxSudGuiBoard::refreshCursorLocation(Vec2) {}

void VxSudGuiBoard::updateCursor() {
    const VxSudModelBoard* board = sudBoard();
    // While a hint is shown the cursor stays hidden; prepareBoardAfterHint decides about it when
    // the hint goes.
    if (!cursor_ || !board || currentHint_) return;
    cursor_->setVisible(!board->getIsSolved());
    snapCursor();
}

void VxSudGuiBoard::snapCursor() {
    if (cursor_ && cursor_->getIsBounded()) cursor_->setPosition(getCellCenterAt(cursor_->position()));
}

void VxSudGuiBoard::moveCursorToInitialCell() {
    VxSudModelBoard* board = sudBoard();
    // A cursor already on a cell is left where it is.
    if (!cursor_ || !board || getCellIndexAt(cursor_->position()) >= 0) return;
    const int32_t col = board->getColsCount() / 2;
    // Starts in the middle and walks towards row 0 in the same column, because the middle of a
    // board may hold no cell. With 9 rows and 9 columns the first try is row 4, column 4. If the
    // column has no cell on the way, the cursor stays put.
    for (int32_t row = board->getRowsCount() / 2; row >= 0; --row) {
        if (board->getCellIndex(row, col) < 0) continue;
        board->setSelectedCell(row, col);
        auto position = VxGenModelPosition::create(row, col);
        cursor_->setPosition(getCellCenterByPosition(position.get()));
        snapCursor();
        return;
    }
}

// ---- Automatic pencil marks.

void VxSudGuiBoard::switchToAutoPencilmarksMode(bool on) {
    VxSudModelBoard* board = sudBoard();
    if (!board) return;
    // While an undo or redo is running just the flag is set; filling marks then would record new
    // changes in the middle of the replay.
    if (on && !board->getIsInUndoUpdate() && !board->getIsInRedoUpdate()) {
        board->startHistoryGroup();
        board->autofilMarks();
        // Tests the old value of the flag, which is why the member is assigned at the end. The
        // mode switch and the filled marks share one undo step.
        if (!autoPencilmarksMode_) board->autoPencilmarksMode(true);
        board->endHistoryGroup();
    }
    autoPencilmarksMode_ = on;
}

// ---- Placement and zoom bounds.

namespace {

// The window less the room of the number pad.
Size reducedByMenu(Size window, Size menu, bool tablet) {
    // The pad stands beside the board on a tablet in landscape and below it otherwise. A 1024 x
    // 768 tablet window with a pad 320 wide leaves 704 x 768.
    if (tablet && window.width > window.height) return {window.width - menu.width, window.height};
    return {window.width, window.height - menu.height};
}

}  // namespace

// An unsolved board has to leave room for the pad; a solved one has the pad hidden and may use the
// whole window. The initial and maximum zoom reduce the window in the same way, so the three
// bounds stay consistent.
float VxSudGuiBoard::getMinZoomForWinSize(Size size) const {
    const VxSudModelBoard* board = sudBoard();
    if (board && !board->getIsSolved()) size = reducedByMenu(size, getOptimalMenuSize(), isTablet());
    return VxGenGuiBoard::getMinZoomForWinSize(size);
}

float VxSudGuiBoard::getInitialZoomForWinSize(Size size) const {
    const VxSudModelBoard* board = sudBoard();
    if (board && !board->getIsSolved()) size = reducedByMenu(size, getOptimalMenuSize(), isTablet());
    return VxGenGuiBoard::getInitialZoomForWinSize(size);
}

float VxSudGuiBoard::getMaxZoomForWinSize(Size size) const {
    const VxSudModelBoard* board = sudBoard();
    if (board && !board->getIsSolved()) size = reducedByMenu(size, getOptimalMenuSize(), isTablet());
    return VxGenGuiBoard::getMaxZoomForWinSize(size);
}

// Overriding just the longer overload would hide this one from callers that use this class.
void VxSudGuiBoard::pan(Vec2 position, VxGenGuiActionList* actions) { VxGenGuiBoard::pan(position, actions); }

void VxSudGuiBoard::pan(Vec2 position, VxGenGuiActionList* actions, float scale, Size window) {
    const VxSudModelBoard* board = sudBoard();
    if (!board || board->getIsSolved()) {
        VxGenGuiBoard::pan(position, actions, scale, window);
        return;
    }
    const Size menu = getOptimalMenuSize();
    const Size b = getBoardSize() * scale;
    const float m = boardMargin_;
    const float W = window.width, H = window.height;
    const bool wide = board->getValuesCount() >= 11;
    Vec2 target;
    if (!isTablet() || W <= H) {
        // Phone or portrait: centred across the window, but no closer to the left edge than the
        // margin.
        target.x = std::trunc(std::max(m, (W - b.width) / 2));
        const float top = wide ? m : std::max(m, (W - b.height) / 2 - menu.height);
        // The y axis points up, so the distance from the top is subtracted from the height: with H
        // = 800, a board 400 high and top = 8, y is 392.
        target.y = H - b.height - std::floor(top);
    } else {
        target.y = H - b.height - std::floor(std::max(m, (H - b.height) / 2));
        const float side = wide ? m : std::max(m, (H - b.width) / 2 - menu.width);
        // The pad takes the side of the playing hand: a left-handed player gets the board on the
        // right and the pad on the left.
        target.x = leftHanded_ ? W - b.width - std::floor(side) : std::floor(side);
    }
    if (actions) {
        actions->push_back(engine::MoveTo::create(0.5f, target));
    } else {
        setPosition(target);
    }
    // The pad is laid out for the board's destination, not its present position, so it does not
    // wait for the half-second move to end.
    repositionMenu(window, scale, target);
}
