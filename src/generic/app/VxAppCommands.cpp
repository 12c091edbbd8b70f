/*
 * Turns the host's requests into work on the open puzzle in two ways: actions such as undo go out
 * as notifications for the observers to carry out, while queries, solving, zooming and panning
 * reach the board model or the board view directly. The direct way passes through currentPuzzle,
 * which compares the open puzzle with the identifier requested last, so a puzzle about to be
 * replaced yields defaults instead of stale answers. No state is kept here; the model, the view
 * and the stored inset hold it.
 */
#include "generic/app/VxAppCommands.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "generic/app/GenericApplication.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/gui/VxGenGuiBoard.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/model/VxGenModelBoard.h"

namespace {

void post(const char* name, engine::Ref* object = nullptr) { engine::NotificationCenter::shared().post(name, object); }

}  // namespace

// The unqualified getPuzzleId gives the identifier requested last. If A is open and B was
// requested in the background, the two differ and this returns null until B opens.
VxGenPuzzle* VxAppCommands::currentPuzzle() {
    VxGenPuzzle* open = VxGenPuzzle::mainPuzzle();
    return open && open->getPuzzleId() == getPuzzleId() ? open : nullptr;
}

VxGenModelBoard* VxAppCommands::currentBoard() {
    VxGenPuzzle* puzzle = currentPuzzle();
    return puzzle ? puzzle->getBoard() : nullptr;
}

// Searches the scene the application keeps, running or not, so an inset reaches the board view
// even while another scene is on top.
VxGenGuiBoard* VxAppCommands::boardViewInBoardScene() {
    GenericApplication* app = GenericApplication::shared();
    if (!currentPuzzle() || !app) return nullptr;
    return GenericApplication::findGuiBoard(app->getGuiBoardScene());
}

// Looks only at the scene on screen: while a scene without a board view runs, the cursor, zoom and
// pan calls find nothing to act on.
VxGenGuiBoard* VxAppCommands::boardViewInRunningScene() {
    if (!currentPuzzle()) return nullptr;
    return GenericApplication::findGuiBoard(engine::Director::shared().runningScene());
}

// Posted without the currentPuzzle check, unlike solve and restart, which act on the model
// themselves.
void VxAppCommands::undo() { post(NOTIFY_ACTION_UNDO); }
void VxAppCommands::redo() { post(NOTIFY_ACTION_REDO); }

bool VxAppCommands::hasUndo() {
    VxGenModelBoard* board = currentBoard();
    return board && board->hasUndo();
}

bool VxAppCommands::hasRedo() {
    VxGenModelBoard* board = currentBoard();
    return board && board->hasRedo();
}

bool VxAppCommands::isSolved() {
    VxGenModelBoard* board = currentBoard();
    return board && board->getIsSolved();
}

bool VxAppCommands::isCleared() {
    VxGenModelBoard* board = currentBoard();
    return board && board->getIsCleared();
}

void VxAppCommands::solve() {
    if (VxGenModelBoard* board = currentBoard()) board->solve();
}

void VxAppCommands::restart() {
    VxGenModelBoard* board = currentBoard();
    // Without a current board "restart" is not posted either.
    if (!board) return;
    board->clear();
    post(NOTIFY_ACTION_RESTART);
}

// -1 means that there is no current board, which keeps 0 free for a board without errors.
int32_t VxAppCommands::getErrorsCount() {
    VxGenModelBoard* board = currentBoard();
    return board ? board->getErrorsInPuzzle() : -1;
}

void VxAppCommands::showErrors() { post(NOTIFY_ACTION_CHECK_PUZZLE); }
void VxAppCommands::fixErrors() { post(NOTIFY_ACTION_FIX_PUZZLE); }

int32_t VxAppCommands::getNextMoveHintCategory() {
    VxGenModelBoard* board = currentBoard();
    return board ? board->getNextMoveHintCategory() : -1;
}

void VxAppCommands::showAssistant(bool show) {
    // The local reference holds the flag while the post runs.
    auto flag = engine::Bool::create(show);
    post(NOTIFY_ACTION_SHOW_ASSISTANT, flag.get());
}

void VxAppCommands::actionsShowed() { post(NOTIFY_ACTIONS_SHOWED); }
void VxAppCommands::settingsChanged() { post(NOTIFY_ACTION_PREFERENCES_CHANGED); }

int64_t VxAppCommands::getPlayTime() {
    VxGenPuzzle* puzzle = currentPuzzle();
    return puzzle ? puzzle->getPlayTime() : 0;
}

// Without a current puzzle the inset replaces the stored maximum, which starts it afresh; with one
// it can only raise it. With 50 set before the puzzle opens, then 80, then 30, the maximum ends at
// 80 while the view gets 30.
void VxAppCommands::setBottomInset(int32_t inset) {
    if (!currentPuzzle()) {
        setMaxBottomInset(inset);
        return;
    }
    setMaxBottomInset(std::max(getMaxBottomInset(), inset));
    if (VxGenGuiBoard* view = boardViewInBoardScene()) view->setBottomInset(inset);
}

int32_t VxAppCommands::getBottomInset() {
    VxGenGuiBoard* view = boardViewInBoardScene();
    return view ? view->getBottomInset() : 0;
}

bool VxAppCommands::getIsAutoFillOn() {
    VxGenGuiBoard* view = boardViewInRunningScene();
    return view && view->getIsAutoPencilmarksModeOn();
}

bool VxAppCommands::getIsAssistantHintDisplayed() {
    VxGenGuiBoard* view = boardViewInRunningScene();
    return view && view->getIsAssistantHintDisplayed();
}

bool VxAppCommands::moveCursor(int32_t dCol, int32_t dRow) {
    VxGenGuiBoard* view = boardViewInRunningScene();
    return view && view->moveCursorByCells(dCol, dRow);
}

int32_t VxAppCommands::getCursorCell() {
    VxGenGuiBoard* view = boardViewInRunningScene();
    if (!view || !view->getCursor()) return -1;
    const int32_t cell = view->getCellIndexAt(view->getCursor()->position());
    return cell >= 0 ? cell : -1;
}

int32_t VxAppCommands::getCellValue(int32_t cell) {
    VxGenModelBoard* board = currentBoard();
    return board ? board->getCellCurrent(cell) : VxGenModelBoard::kNullValue;
}

float VxAppCommands::zoomBoard(float factor, float x, float y) {
    VxGenGuiBoard* view = boardViewInRunningScene();
    if (!view) return 0;
    // The negated test also refuses a factor that is not a number. While an action runs on the
    // view the zoom is left alone, and the caller gets the present scale.
    if (isSolved() || !(factor > 0) || view->numberOfRunningActions() > 0) return view->scale();
    // The host counts y from the top; the point goes to GL coordinates and then into the board's
    // own space, where the anchor is expected.
    const engine::Vec2 anchor = view->convertToNodeSpace(engine::Director::shared().convertToGL(engine::Vec2(x, y)));
    // The factor is relative to the present scale: at 1.5, a factor of 1.2 asks for 1.8.
    return view->zoom(view->scale() * factor, anchor, nullptr);
}

bool VxAppCommands::panBoard(float dx, float dy) {
    VxGenGuiBoard* view = boardViewInRunningScene();
    if (!view || isSolved() || view->numberOfRunningActions() > 0) return false;
    // The frame's y grows downwards and the scene's upwards, hence the sign: a drag of (10, 4)
    // moves the position by (10, -4).
    view->pan(view->position() + engine::Vec2(dx, -dy), nullptr);
    return true;
}

// Both outputs are written only when the result is true.
bool VxAppCommands::boardZoom(float& scale, float& initial) {
    VxGenGuiBoard* view = boardViewInRunningScene();
    if (!view) return false;
    scale = view->scale();
    initial = view->getInitialZoom();
    return true;
}
