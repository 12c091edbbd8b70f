// The board view's layout: initialisation, zoom and pan within their bounds, cell
// geometry, the cursor, the view-state file and the notifications it answers.
#include "generic/gui/VxGenGuiBoard.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/app/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefaults.h"
#include "engine/menu/Menu.h"
#include "generic/app/GenericApplication.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/format/VxGenFormatGuiData.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "generic/model/VxGenModelBoard.h"
#include "generic/model/VxGenModelPosition.h"
#include "generic/model/VxGenModelUpdateNotification.h"

using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// Brings a board on screen and keeps its scale and position valid from then on. init measures the
// board and leaves it hidden and deaf to touches; a one-shot timer then runs initializeGui, which
// restores the saved view or resets it before showing the board. Changes of view go through zoom,
// which limits the scale and hands the resulting position to pan, which limits that in turn. A
// solved model switches both to the congratulations layout, where the requested position no longer
// counts. Closing stops motion and writes the state that the next first display reads.
constexpr const char* kInitializeGuiKey = "VxGenGuiBoard.initializeGui";
constexpr const char* kGuiFileName = "gui.xml";
// Durations of the zoom and pan animations.
constexpr float kSolvedAnimation = 0.5f;
constexpr float kAnimation = 0.2f;

// The scale is "at" a zoom when within this distance of it.
constexpr float kZoomTolerance = 0.001f;

}  // namespace

// The observers registered in init capture a raw this, so they have to go before the object does;
// a notification posted later would otherwise call into freed memory.
VxGenGuiBoard::~VxGenGuiBoard() { engine::NotificationCenter::shared().removeAllObservers(this); }

// Needs the main puzzle to exist already, because the board is taken from it and every size below
// is derived from that board. It calls the family's getCellSize, so it must run on the fully
// constructed object and not from a constructor.
bool VxGenGuiBoard::init() {
    if (!Layer::init()) return false;
    boardMargin_ = 20;
    maxZoomPhone_ = 2.4f;
    maxZoomTablet_ = 3.0f;
    minCellPhone_ = 17;
    minCellTablet_ = 23;
    bottomInset_ = 0;

    // Both closing notifications lead to the same handler, so onClosing must tolerate being run
    // more than once for one view.
    auto& centre = engine::NotificationCenter::shared();
    centre.addObserver(this, NOTIFY_SYSTEM_APP_CLOSING, [this](engine::Ref*) { onClosing(); });
    centre.addObserver(this, NOTIFY_SYSTEM_PUZZLE_CLOSING, [this](engine::Ref*) { onClosing(); });
    centre.addObserver(this, NOTIFY_ACTION_PREFERENCES_CHANGED, [this](engine::Ref*) { onPreferencesChanged(); });
    centre.addObserver(this, NOTIFY_SYSTEM_PUZZLE_RELOADING, [this](engine::Ref*) { onPuzzleReloading(); });

    // A view without a board has nothing to show.
    VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
    modelBoard_ = puzzle ? puzzle->getBoard() : nullptr;
    if (!modelBoard_) return false;

    const float cs = float(getCellSize());
    const Size board = getBoardSize();
    // Inset by half a cell on each side, so a cursor held within these bounds can reach the
    // centres of the outermost cells but not the board's edge. With cells of 40 and 9 columns, x
    // runs from 20 to 340 on a board 360 wide.
    cursorBounds_ = Rect(cs / 2, cs / 2, board.width - cs, board.height - cs);
    cellsOrigin_ = Vec2(0, board.height);
    setContentSize(board);

    showCursorTip_ = !engine::UserDefaults::shared().getBool("CursorTipWasShown", false);

    // Touches stay off until initializeGui has restored the view; a gesture before that would act
    // on a scale and cursor about to be replaced.
    setTouchEnabled(false);
    setTouchMode(engine::TouchMode::OneByOne);
    // Ahead of the input menu: every touch is offered to the menu by the board.
    setTouchPriority(engine::Menu::kDefaultTouchPriority - 1);
    const float density = VxAppUtils::getDeviceDensity();
    // Radii are scaled by the device density, so a finger has about the same room on screens of
    // different resolution: at density 2 the tap radius is 40 and the drag radius 20.
    tapRadius_ = 20 * density;
    dragRadius_ = 10 * density;
    tapTimeout_ = 0.3f;
    longPressDelay_ = 0.35f;
    jumpsCursorToTouch_ = false;
    // With the anchor at the lower-left corner, a layer point p appears in the window at position
    // + p * scale. The arithmetic in zoom and pan depends on this.
    setAnchorPoint(Vec2(0, 0));

    for (const char* name : {NOTIFY_CELL_CHANGED, NOTIFY_HINT_CHANGED, NOTIFY_CLEARED}) {
        centre.addObserver(this, name, [this](engine::Ref* payload) { onPuzzleChanged(payload); });
    }

    // Deferred to the scheduler, so that a family's own init can finish and set the cursor and the
    // input menu before the saved state is applied to them.
    scheduleOnce([this](float) { scheduleInitializeGui(); }, 0, kInitializeGuiKey);
    setVisible(false);
    return true;
}

bool VxGenGuiBoard::isModelSolved() const { return modelBoard_ && modelBoard_->getIsSolved(); }

void VxGenGuiBoard::removeAllObservers() { engine::NotificationCenter::shared().removeAllObservers(this); }

// ---- First display and notifications.

void VxGenGuiBoard::scheduleInitializeGui() { initializeGui(); }

// The order matters: the palette and settings are read first, the scale must be final before it is
// compared with the minimum zoom, and the loaded notification goes out last, when observers find a
// complete view.
void VxGenGuiBoard::initializeGui() {
    updatePreferences();
    loadGuiDataFromXML();
    setVisible(true);
    // Touches go on before the congratulations, which take them over.
    setTouchEnabled(true);
    if (isModelSolved() && std::fabs(scale() - getMinZoom()) <= kZoomTolerance) {
        showCongratulations(VxGenPuzzle::mainPuzzle());
    }
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_LOADED, this);
}

// Keeps the current zoom, position and cursor; only the settings and the congratulations are
// refreshed before the view is announced again.
void VxGenGuiBoard::onPuzzleReloading() {
    updatePreferences();
    if (isModelSolved() && std::fabs(scale() - getMinZoom()) <= kZoomTolerance) {
        showCongratulations(VxGenPuzzle::mainPuzzle());
    }
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_LOADED, this);
}

void VxGenGuiBoard::onClosing() {
    // Holds a reference for the whole handler, so the view survives even if one of the calls below
    // drops the last one held elsewhere.
    RefPtr<VxGenGuiBoard> keep(this);
    cancelTouches();
    // An animation still running would leave a scale from the middle of its course to be saved.
    // The null list makes this zoom take effect at once, and stopAllActions then keeps the old
    // animation from moving the board again.
    if (numberOfRunningActions() > 0) zoom(getMinZoom(), Vec2(0, 0), nullptr);
    stopAllActions();
    unscheduleAll();
    GenericApplication::pauseDirector();
    // A cleared board is not saved here: its view was already reset and written when the clear was
    // announced, and loadGuiData ignores a saved zoom for it anyway.
    if (modelBoard_ && !modelBoard_->getIsCleared()) saveGuiDataToXML();
}

void VxGenGuiBoard::onPreferencesChanged() { updatePreferences(); }

void VxGenGuiBoard::onPuzzleChanged(engine::Ref* payload) {
    // The cast gives null for a payload of another type or for none, and such a notification is
    // ignored. Of the three names observed, only the clearing one has an effect here.
    auto* update = dynamic_cast<VxGenModelUpdateNotification*>(payload);
    if (update && update->getName() == NOTIFY_CLEARED) resetGuiDataAndSaveToXML();
}

void VxGenGuiBoard::updatePreferences() {
    palette_ = &VxGenGuiPalette::current();
    // The present value serves as the default, so a missing setting leaves the choice unchanged.
    showTime_ = engine::UserDefaults::shared().getBool("Settings-ShowTime", showTime_);
    // A congratulations screen already showing is updated in place, so a changed setting takes
    // effect without rebuilding it. The label also stays hidden while no play time has been
    // recorded.
    if (engine::Node* layer = congratulationsLayer()) {
        if (engine::Node* label = layer->childByTag(kVxGenCongratulationsTimeTag)) {
            VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
            label->setVisible(showTime_ && puzzle && puzzle->getPlayTime() > 0);
        }
    }
}

void VxGenGuiBoard::clear() {
    if (modelBoard_) modelBoard_->clear();
}

void VxGenGuiBoard::solve() {
    if (modelBoard_) modelBoard_->solve();
}

// ---- Sizes and zoom bounds.

Size VxGenGuiBoard::getWinSize() const { return engine::Director::shared().winSize(); }

// Without a model the size is empty; the zoom bounds test for that before dividing by it.
Size VxGenGuiBoard::getBoardSize() const {
    if (!modelBoard_) return {};
    const float cs = float(getCellSize());
    return {float(modelBoard_->getColsCount()) * cs, float(modelBoard_->getRowsCount()) * cs};
}

Rect VxGenGuiBoard::getBoardFrame() const {
    const Size b = getBoardSize();
    return {position().x, position().y, b.width * scaleX() - 1, b.height * scaleY() - 1};
}

float VxGenGuiBoard::getZoomFactorForWinSize(Size size) const {
    return VxGenGuiUtils::zoomFactorForSize(size, VxAppUtils::isDeviceTablet());
}

// The tighter direction decides. A 400 x 400 board in a 320 x 480 window with margin 20 gives
// min(280 / 400, 440 / 400) = 0.7, so the width just fits.
float VxGenGuiBoard::getInitialZoomForWinSize(Size size) const {
    const Size b = getBoardSize();
    if (b.isEmpty()) return 1;
    const float m = boardMargin_;
    return std::min((size.width - 2 * m) / b.width, (size.height - 2 * m) / b.height);
}

float VxGenGuiBoard::getMaxZoomForWinSize(Size size) const {
    const float most = VxAppUtils::isDeviceTablet() ? maxZoomTablet_ : maxZoomPhone_;
    return most * getZoomFactorForWinSize(size);
}

float VxGenGuiBoard::getMinZoomForWinSize(Size size) const {
    const Size b = getBoardSize();
    if (b.isEmpty()) return 1;
    if (!isModelSolved()) {
        const float minCell = VxAppUtils::isDeviceTablet() ? minCellTablet_ : minCellPhone_;
        // The lower bound is the scale at which a cell shrinks to its smallest allowed size, but
        // never above the fitting zoom, so the whole board can always be brought into view. With
        // cells of 34, a minimum of 17 and factor 1 the cell limit is 0.5: a fitting zoom of 0.8
        // yields 0.5, one of 0.3 yields 0.3.
        return std::min(getInitialZoomForWinSize(size), getZoomFactorForWinSize(size) * minCell / float(getCellSize()));
    }
    const Rect c = getBoardCongratulationsBoundsForWinSize(size);
    return std::min(getMaxZoom() * 0.5f, std::min(c.size.width / b.width, c.size.height / b.height));
}

// The side is limited by the shorter window edge and by the height left after the fixed vertical
// allowances, and on tablets also by 0.67 of the shorter edge. A 320 x 480 phone window at density
// 1 has u = 0.5, so the side is min(480 - 112 - 86.5, 320) - 56 = 225.5 and the origin (47.25,
// 127.25).
Rect VxGenGuiBoard::getBoardCongratulationsBoundsForWinSize(Size size) const {
    const float u = 0.5f * VxAppUtils::getDeviceDensity();
    const float w = size.width, h = size.height;
    float side = std::min(h - 224 * u - 173 * u, std::min(w, h)) - 2 * 56 * u;
    if (VxAppUtils::isDeviceTablet()) side = std::min(side, 0.67f * std::min(w, h));
    // The square is centred in both directions unless that would put its lower edge above h - 280
    // * u; y grows upwards, so the smaller value is the lower place.
    return {(w - side) / 2, std::min(h - 224 * u - 56 * u, (h - side) / 2), side, side};
}

// ---- Zoom and pan.

float VxGenGuiBoard::zoom(float target, Vec2 anchor) { return zoom(target, anchor, nullptr, getWinSize()); }

// The shorter overloads of zoom and pan end in the ones taking a window, so an override of those
// covers every way of calling.
float VxGenGuiBoard::zoom(float target, Vec2 anchor, VxGenGuiActionList* actions) {
    return zoom(target, anchor, actions, getWinSize());
}

float VxGenGuiBoard::zoom(float target, Vec2 anchor, VxGenGuiActionList* actions, Size window) {
    const bool solved = isModelSolved();
    const float current = scale();
    const float least = getMinZoomForWinSize(window);
    const float most = getMaxZoomForWinSize(window);
    const float byDefault = solved ? least : getInitialZoomForWinSize(window);
    // A re-zoom to the current scale keeps a board at its default zoom at the new default.
    if (target == current && atDefaultZoom_) target = byDefault;
    const float result = std::min(most, std::max(least, target));
    if (actions) {
        actions->push_back(engine::ScaleTo::create(solved ? kSolvedAnimation : kAnimation, result));
    } else {
        setScale(result);
    }
    // Keeps the anchor's window point fixed, since position + anchor * scale must not change:
    // going from 1 to 1.5 about (100, 40) shifts the position by (-50, -20). The limits in pan may
    // still move it. The new scale is passed explicitly because scale() is still the old one when
    // the change is only queued as an action.
    pan(position() - anchor * (result - current), actions, result, window);
    // A default outside the bounds can never be reached after limiting, so the view then counts as
    // being at its default whatever the result.
    atDefaultZoom_ = result == byDefault || byDefault > most || byDefault < least;
    return result;
}

void VxGenGuiBoard::pan(Vec2 position, VxGenGuiActionList* actions) { pan(position, actions, scale(), getWinSize()); }

void VxGenGuiBoard::pan(Vec2 position, VxGenGuiActionList* actions, float scale) {
    pan(position, actions, scale, getWinSize());
}

void VxGenGuiBoard::pan(Vec2 position, VxGenGuiActionList* actions, float scale, Size window) {
    const Size s = getBoardSize() * scale;
    const bool solved = isModelSolved();
    Vec2 target;
    if (solved) {
        const Rect c = getBoardCongratulationsBoundsForWinSize(window);
        // The requested position is ignored: the solved board is centred across the
        // congratulations square, with its top edge on the square's top.
        target = Vec2(c.midX() - s.width / 2, c.maxY() - s.height);
    } else {
        const float m = boardMargin_;
        const float w = window.width, h = window.height;
        const float dx = std::max(m, (w - s.width) / 2);
        // The vertical margin never exceeds the horizontal one, so a small board in a tall window
        // rests near the top instead of the middle. A 200 x 200 board in 320 x 480 has dx = 60 and
        // dy = min(60, 140) = 60; y becomes max(220, min(60, y)) = 220, which leaves 60 above the
        // board.
        const float dy = std::min(dx, std::max(m, (h - s.height) / 2));
        // A board narrower than the window has one possible x, the centred one. A wider one slides
        // until its edge is a margin inside the window: at width 400 in a window of 320 with
        // margin 20, x runs from -100 to 20.
        target.x = std::max(w - s.width - dx, std::min(dx, position.x));
        target.y = std::max(h - s.height - dy, std::min(dy, position.y));
    }
    if (actions) {
        actions->push_back(engine::MoveTo::create(solved ? kSolvedAnimation : kAnimation, target));
    } else {
        setPosition(target);
    }
}

void VxGenGuiBoard::rotateBoardToOrientation() {
    const Size window = getWinSize();
    // Zooming to the present scale looks idle but applies the new window's bounds, and moves a
    // board at its default zoom to the new default.
    const float result = zoom(scale(), Vec2(0, 0), nullptr, window);
    pan(position(), nullptr, result, window);
    if (isModelSolved() && std::fabs(scale() - getMinZoom()) <= kZoomTolerance) {
        showCongratulations(VxGenPuzzle::mainPuzzle());
    }
}

// ---- Cursor.

Vec2 VxGenGuiBoard::cursorPosition() const { return cursor_ ? cursor_->position() : Vec2(); }

void VxGenGuiBoard::refreshCursorLocation(Vec2 delta) {
    if (!cursor_) return;
    cursor_->setVisible(!isModelSolved());
    // A zero delta leaves the position alone and only updates visibility and selection. The
    // loading and reset code relies on this after placing the cursor itself.
    if (delta != Vec2(0, 0)) {
        cursor_->setPosition(VxGenGuiUtils::boundPoint(cursor_->position() + delta, cursorBounds_));
    }
    if (modelBoard_) modelBoard_->setSelectedCell(getCellPositionAt(cursor_->position()).get());
}

bool VxGenGuiBoard::moveCursorByCells(int32_t dCol, int32_t dRow) {
    // Refusing a zero step also guarantees that the loop below ends, since each pass then moves
    // towards an edge of the grid.
    if (!modelBoard_ || !cursor_ || isModelSolved() || (dCol == 0 && dRow == 0)) return false;
    RefPtr<VxGenModelPosition> at = getCellPositionAt(cursor_->position());
    if (modelBoard_->getCellIndex(at.get()) < 0) return false;
    const int32_t rows = modelBoard_->getRowsCount(), cols = modelBoard_->getColsCount();
    int32_t row = at->getRow(), col = at->getCol();
    // Positions without a cell have a negative index and are stepped over: moving right from
    // column 8 across a gap in columns 9 to 11 lands on column 12. Running off the grid first
    // returns false with the cursor untouched.
    do {
        row += dRow;
        col += dCol;
        if (row < 0 || row >= rows || col < 0 || col >= cols) return false;
    } while (modelBoard_->getCellIndex(row, col) < 0);
    // The gesture hooks belong to the family and may cause the view to be released, so a reference
    // is held until they return.
    RefPtr<VxGenGuiBoard> keep(this);
    const Vec2 centre = getCellCenterByPosition(VxGenModelPosition::create(row, col).get());
    cursor_->setPosition(centre);
    handleBeginGesture(centre);
    // The cursor is read again because the begin hook may have moved it.
    handleEndGesture(cursorPosition());
    return true;
}

// ---- Cell geometry.

RefPtr<VxGenModelPosition> VxGenGuiBoard::getCellPositionAt(Vec2 point) const {
    const float cs = float(getCellSize());
    const int32_t rows = modelBoard_ ? modelBoard_->getRowsCount() : 0;
    // Points far outside the board give positions off the grid, never overflowed ones.
    auto cell = [cs](float v) {
        // Floor, unlike truncation, sends a point just outside the left or lower edge to -1 rather
        // than to cell 0. NaN also becomes -1, because converting it to an integer is undefined.
        const float c = std::floor(v / cs);
        return int32_t(std::max(-1e6f, std::min(1e6f, std::isnan(c) ? -1.0f : c)));
    };
    // Rows count from the top while y grows upwards, hence the flip. With cells of 40 and 9 rows,
    // the point (95, 10) is column 2, row 9 - 0 - 1 = 8, the bottom row.
    return VxGenModelPosition::create(rows - cell(point.y) - 1, cell(point.x));
}

RefPtr<VxGenModelPosition> VxGenGuiBoard::getCursorPositionAt(Vec2 point) const { return getCellPositionAt(point); }

int32_t VxGenGuiBoard::getCellIndexAt(Vec2 point) const {
    if (!modelBoard_) return -1;
    return modelBoard_->getCellIndex(getCellPositionAt(point).get());
}

// Pure rounding to the cell lattice, with no check against the board: a point outside gets the
// corner of the cell that would lie there.
Vec2 VxGenGuiBoard::getCellAnchorAt(Vec2 point) const {
    const float cs = float(getCellSize());
    return {std::floor(point.x / cs) * cs, std::floor(point.y / cs) * cs};
}

Vec2 VxGenGuiBoard::getCellCenterAt(Vec2 point) const {
    const float half = float(getCellSize()) / 2;
    return getCellAnchorAt(point) + Vec2(half, half);
}

// The inverse of getCellPositionAt: with cells of 40 and 9 rows, row 0 starts at y = 320. A null
// position gives (0, 0), which is also the corner of the bottom-left cell, so callers that need to
// tell them apart must check beforehand.
Vec2 VxGenGuiBoard::getCellAnchorByPosition(const VxGenModelPosition* position) const {
    if (!position || !modelBoard_) return {};
    const float cs = float(getCellSize());
    const float rows = float(modelBoard_->getRowsCount());
    return {float(position->getCol()) * cs, (rows - float(position->getRow()) - 1) * cs};
}

Vec2 VxGenGuiBoard::getCellAnchorByIndex(int32_t index) const {
    if (!modelBoard_) return {};
    // The temporary position lives until the end of the full expression, so the raw pointer stays
    // valid during the call.
    return getCellAnchorByPosition(modelBoard_->getCellPosition(index).get());
}

Vec2 VxGenGuiBoard::getCellCenterByPosition(const VxGenModelPosition* position) const {
    const float half = float(getCellSize()) / 2;
    return getCellAnchorByPosition(position) + Vec2(half, half);
}

Vec2 VxGenGuiBoard::getCellCenterByIndex(int32_t index) const {
    const float half = float(getCellSize()) / 2;
    return getCellAnchorByIndex(index) + Vec2(half, half);
}

bool VxGenGuiBoard::getIsPointOnBoard(Vec2 point) const { return getCellIndexAt(point) >= 0; }

// ---- View state ("gui.xml").

std::string VxGenGuiBoard::getGuiDataPath() const {
    // Beside "save.xml", in the data directory the puzzle was opened from.
    VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
    if (!puzzle || puzzle->getSavePath().empty()) return {};
    const std::string dir = engine::FileUtils::directoryOf(puzzle->getSavePath());
    // The name is appended without a separator, so the directory must come with its trailing one.
    return dir.empty() ? std::string() : dir + kGuiFileName;
}

bool VxGenGuiBoard::isUsableGuiData(const std::string& text, int32_t rows, int32_t cols, pugi::xml_document& doc,
                                    std::string* why) {
    return vxGenIsUsableGuiData(text, rows, cols, doc, why);
}

void VxGenGuiBoard::loadGuiDataFromXML() {
    const std::string path = getGuiDataPath();
    pugi::xml_document doc;
    // Stays false for an empty path, a missing file, a failed read or rejected content; all of
    // these end in a reset that also writes a fresh file.
    bool usable = false;
    if (!path.empty() && engine::FileUtils::exists(path)) {
        if (auto text = engine::FileUtils::readFile(path))
            usable = isUsableGuiData(*text, modelBoard_ ? modelBoard_->getRowsCount() : 0,
                                     modelBoard_ ? modelBoard_->getColsCount() : 0, doc, nullptr);
    }
    // The node is only a handle into doc, which therefore has to outlive loadGuiData.
    pugi::xml_node root = doc.document_element();
    if (usable && root) {
        loadGuiData(root);
    } else {
        // Only a file that exists but was rejected earns a warning; a missing one is normal when a
        // puzzle is first opened.
        if (!path.empty() && engine::FileUtils::exists(path)) {
            ENGINE_LOGW(VxAppUtils::logTag().c_str(), "VxGenGuiBoard::loadGuiDataFromXML -> %s unusable, view state reset",
                        path.c_str());
        }
        resetGuiDataAndSaveToXML();
    }
}

void VxGenGuiBoard::loadGuiData(pugi::xml_node root) {
    const bool solved = isModelSolved();
    const bool cleared = modelBoard_ && modelBoard_->getIsCleared();
    // In these cases the saved scale and position are ignored and the board takes its standard
    // zoom; the cursor is still restored below.
    if (!zoomEnabled_ || solved || cleared) {
        zoom(solved ? getMinZoom() : getInitialZoom(), Vec2(0, 0), nullptr);
    } else {
        pugi::xml_attribute value = root.child("Scale").attribute("value");
        // Scale comes before position, because pan limits the position for the scale then in
        // force. The saved values pass through the usual bounds, so a file written for another
        // window size still yields a valid view.
        zoom(value ? value.as_float() : getInitialZoom(), Vec2(0, 0), nullptr);
        pugi::xml_node pos = root.child("Position");
        pan(Vec2(pos.attribute("x").as_float(0), pos.attribute("y").as_float(0)), nullptr);
    }
    lastZoom_ = scale();
    if (!modelBoard_) return;
    pugi::xml_node cur = root.child("Cursor");
    const int32_t row = cur.attribute("row").as_int((modelBoard_->getRowsCount() - 1) / 2);
    const int32_t col = cur.attribute("col").as_int(modelBoard_->getColsCount() / 2 - 1);
    if (cursor_) {
        auto position = VxGenModelPosition::create(row, col);
        cursor_->setPosition(getCellCenterByPosition(position.get()));
        refreshCursorLocation(Vec2(0, 0));
    }
}

void VxGenGuiBoard::saveGuiData(pugi::xml_node root) {
    root.append_child("Scale").append_attribute("value").set_value(scale());
    pugi::xml_node pos = root.append_child("Position");
    pos.append_attribute("x").set_value(position().x);
    pos.append_attribute("y").set_value(position().y);
    pugi::xml_node cur = root.append_child("Cursor");
    // Without a cursor the element is written empty, and loading then falls back to its default
    // cell.
    if (cursor_) {
        // The cursor is stored as a cell, not as a point, so it returns to the centre of that
        // cell.
        auto cell = getCursorPositionAt(cursor_->position());
        cur.append_attribute("row").set_value(cell->getRow());
        cur.append_attribute("col").set_value(cell->getCol());
    }
}

bool VxGenGuiBoard::saveGuiDataToXML() {
    const std::string path = getGuiDataPath();
    if (path.empty()) return false;
    pugi::xml_document doc;
    saveGuiData(doc.append_child("gui"));
    std::ostringstream out;
    doc.save(out, "\t");
    std::string error;
    // The atomic write is meant to leave any earlier file intact when it fails, so the failure is
    // only logged and reported through the result.
    if (!engine::FileUtils::writeFileAtomically(path, out.str(), &error)) {
        ENGINE_LOGW(VxAppUtils::logTag().c_str(), "VxGenGuiBoard::saveGuiDataToXML -> %s", error.c_str());
        return false;
    }
    return true;
}

void VxGenGuiBoard::resetGuiData() {
    zoom(isModelSolved() ? getMinZoom() : getInitialZoom(), Vec2(0, 0), nullptr);
    if (cursor_ && modelBoard_) {
        // The middle cell, or the upper left of the middle ones when counts are even: 9 rows give
        // row 4, 16 give row 7.
        auto position =
            VxGenModelPosition::create((modelBoard_->getRowsCount() - 1) / 2, (modelBoard_->getColsCount() - 1) / 2);
        cursor_->setPosition(getCellCenterByPosition(position.get()));
        refreshCursorLocation(Vec2(0, 0));
    }
    // Comes last so that the family can move the cursor from the geometric middle to a resting
    // place of its own.
    snapCursor();
}

void VxGenGuiBoard::resetGuiDataAndSaveToXML() {
    resetGuiData();
    saveGuiDataToXML();
}
