/*
 * Serves the host's Sudoku commands and queries. Mark clearing and autofill are posted as
 * notifications, key presses go to the board view in the running scene, and state queries read the
 * model board; view and board are looked up afresh on each call, and a missing one gives false,
 * zero or null. Control frames are found by walking the node tree and converting to screen pixels.
 * Generating and importing use neither view nor board: both fill an import result and share one
 * step that derives the directory from the puzzle id and writes the file.
 */
#include "sudoku/app/VxSudAppCommands.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Scene.h"
#include "generic/app/VxAppCommands.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "sudoku/generate/VxSudGenerator.h"
#include "sudoku/gui/VxInformationPanel.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/import/VxSudImport.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Null when there is no board as well as when the board belongs to another family, so callers need
// one test for both.
VxSudModelBoard* VxSudAppCommands::currentBoard() {
    return dynamic_cast<VxSudModelBoard*>(VxAppCommands::currentBoard());
}

bool VxSudAppCommands::isClearMarks() {
    VxSudModelBoard* board = currentBoard();
    return board && board->hasPencilmarks() && !board->getIsSolved();
}

void VxSudAppCommands::clearMarks(bool keepMarks) {
    auto& center = engine::NotificationCenter::shared();
    if (keepMarks) {
        // The local reference keeps the flag alive until post returns, as only a raw pointer is
        // handed over.
        auto flag = engine::Bool::create(true);
        center.post(NOTIFY_ACTION_CLEAR_PENCILMARKS, flag.get());
    } else {
        center.post(NOTIFY_ACTION_CLEAR_PENCILMARKS);
    }
}

void VxSudAppCommands::autofillMarks() { engine::NotificationCenter::shared().post(NOTIFY_AUTOFILL_PENCILMARKS); }

bool VxSudAppCommands::isNextMoveHintRequiredAutoMode() {
    VxSudModelBoard* board = currentBoard();
    return board && board->getIsNextMoveHintRequiredAutoMode();
}

VxSudGuiBoard* VxSudAppCommands::currentView() {
    return dynamic_cast<VxSudGuiBoard*>(VxAppCommands::boardViewInRunningScene());
}

int32_t VxSudAppCommands::revealSelectedCell() {
    VxSudGuiBoard* view = currentView();
    // Without a view the answer is the same code as for no selected cell, so the host needs no
    // separate case.
    return int32_t(view ? view->revealSelectedCell() : VxSudGuiBoard::RevealResult::NoCell);
}

bool VxSudAppCommands::pressDigitKey(int32_t digit) {
    VxSudGuiBoard* view = currentView();
    return view && view->pressDigitKey(digit);
}

bool VxSudAppCommands::pressEraseKey() {
    VxSudGuiBoard* view = currentView();
    return view && view->pressEraseKey();
}

bool VxSudAppCommands::pressPencilKey() {
    VxSudGuiBoard* view = currentView();
    return view && view->pressPencilKey();
}

bool VxSudAppCommands::getKeyPencilMode() {
    VxSudGuiBoard* view = currentView();
    return view && view->getKeyPencilMode();
}

bool VxSudAppCommands::pressHintButtonKey(bool accept) {
    VxSudGuiBoard* view = currentView();
    return view && view->pressHintButtonKey(accept);
}

int32_t VxSudAppCommands::getCellMarks(int32_t cell) {
    VxSudModelBoard* board = currentBoard();
    // The cell number comes from the host, so it is checked before the board is asked for its
    // marks.
    if (!board || cell < 0 || cell >= board->getCellsCount()) return 0;
    int32_t mask = 0;
    const auto marks = board->pencilMarksForCell(cell);
    for (int32_t digit : *marks) {
        // Digits from 1 to 30 fit; a shift by 31 would reach the sign bit of the mask. Marks 1, 3
        // and 9 give 2 + 8 + 512 = 522.
        if (digit > 0 && digit < 31) mask |= 1 << digit;
    }
    return mask;
}

namespace {

// True when the node and every node above it are visible, up to the running scene.
bool onScreen(const Node* node) {
    // Ends up as the root of the node's tree. It stays null for a null node, which then counts as
    // not on screen.
    const Node* top = nullptr;
    for (const Node* n = node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
        top = n;
    }
    // Visibility alone is not enough: a detached tree, or a scene that is not running, can consist
    // of visible nodes.
    return top && top == engine::Director::shared().runningScene();
}

// A rectangle of the node's own space on the screen, in frame pixels from the top-left.
Rect screenRect(const Node* node, Rect local) {
    const auto& director = engine::Director::shared();
    // Two opposite corners are converted, which describes the rectangle as long as the node is not
    // rotated. The vertical direction may flip on the way, hence min and abs: a.y 700 and b.y 650
    // give top 650 and height 50.
    const Vec2 a = director.convertToUI(node->convertToWorldSpace(local.origin));
    const Vec2 b = director.convertToUI(node->convertToWorldSpace(Vec2(local.maxX(), local.maxY())));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Accepts null, so the result of childByTag can be passed straight in. The frame is left untouched
// when the answer is false.
bool nodeFrame(const Node* node, Rect& frame) {
    if (!node || !onScreen(node)) return false;
    frame = screenRect(node, Rect(Vec2(0, 0), node->contentSize()));
    return true;
}

// The congratulations layer's button with the tag (its menu holds them).
const Node* congratulationsButton(const VxSudGuiBoard* view, int32_t tag) {
    const Node* parent = view->parent();
    // The layer is looked for under the first child of the view's parent, not under the view
    // itself, so this depends on the order of the scene's children.
    if (!parent || parent->children().empty()) return nullptr;
    const Node* layer = parent->children().front()->childByTag(kVxGenCongratulationsTag);
    if (!layer) return nullptr;
    for (const auto& child : layer->children()) {
        // A menu without the tag does not end the search; the next menu in the layer is tried.
        if (dynamic_cast<const engine::Menu*>(child.get())) {
            if (const Node* button = child->childByTag(tag)) return button;
        }
    }
    return nullptr;
}

}  // namespace

bool VxSudAppCommands::controlFrame(Control control, int32_t id, Rect& frame) {
    return controlFrameOf(currentView(), control, id, frame);
}

bool VxSudAppCommands::controlFrameOf(VxSudGuiBoard* view, Control control, int32_t id, Rect& frame) {
    if (!view) return false;
    switch (control) {
    case Control::Cell: {
        const VxSudModelBoard* board = view->sudBoard();
        // A cell is drawn by the view and has no node to test, so the index is checked here and
        // the view's own visibility stands for it.
        if (!board || id < 0 || id >= board->getCellsCount() || !onScreen(view)) return false;
        const float size = float(view->getCellSize());
        frame = screenRect(view, Rect(view->getCellAnchorByIndex(id), engine::Size(size, size)));
        return true;
    }
    case Control::PadButton: {
        VxGenGuiBoardMenu* menu = view->getPadMenu();
        return menu && nodeFrame(menu->childByTag(id), frame);
    }
    case Control::HintButton: {
        VxInformationPanel* panel = view->getInfoPanel();
        // Stays null when there is no panel or the hint is hidden, which makes the return below
        // false.
        engine::Menu* buttons = panel && view->isHintPanelVisible() ? panel->getButtonsMenu() : nullptr;
        // The right-hand button has a different tag while the panel offers more; id 1 means
        // whichever of the two applies.
        const int right = panel && panel->getShowsMore() ? VxInformationPanel::kMoreButtonTag
                                                         : VxInformationPanel::kAcceptButtonTag;
        // Every id other than 1 maps to the cancel tag here, so the return below must still refuse
        // ids other than 0 and 1.
        const int tag = id == 1 ? right : VxInformationPanel::kCancelButtonTag;
        return buttons && (id == 0 || id == 1) && nodeFrame(buttons->childByTag(tag), frame);
    }
    case Control::CongratulationsButton: return nodeFrame(congratulationsButton(view, id), frame);
    }
    return false;
}

namespace {

bool writeIntoLibrary(const VxSudImportResult& result, const std::string& root, std::string& directory,
                      std::string& error) {
    // The id supplies both directory names, so it is tested before a path is built from it.
    if (!VxAppUtils::isSafePuzzleId(result.id)) {
        error = "the puzzle identifier \"" + result.id + "\" is not usable as a directory name";
        return false;
    }
    // An id "AB0123" gives "AB01/AB0123". The size test keeps size() - 2 from wrapping round for
    // ids shorter than two characters. The directory is filled in even if writing then fails, so
    // callers must go by the returned bool.
    directory = result.id.substr(0, result.id.size() >= 2 ? result.id.size() - 2 : 0) + "/" + result.id;
    // An empty root stays empty, which makes the path relative; "lib" becomes "lib/" and "lib/" is
    // kept.
    const std::string base = root.empty() || root.back() == '/' ? root : root + "/";
    return VxSudImport::writeCaf(result, base + directory, error);
}

}  // namespace

bool VxSudAppCommands::generatePuzzle(const std::string& variant, int32_t difficulty, bool symmetry, uint64_t seed,
                                      const std::string& root, VxSudImportResult& result, std::string& directory,
                                      std::string& error) {
    VxSudGeneratorOptions options;
    options.variant = variant;
    // Out-of-range grades are pulled to the nearest end instead of being refused: -3 becomes 0 and
    // 9 becomes 7.
    options.difficulty = std::clamp(difficulty, 0, 7);
    options.symmetry = symmetry;
    options.seed = seed;
    // Nothing is written unless generation succeeded.
    return VxSudGenerator::generate(options, result, error) && writeIntoLibrary(result, root, directory, error);
}

bool VxSudAppCommands::importPuzzle(const std::string& input, const std::string& root, VxSudImportResult& result,
                                    std::string& directory, std::string& error) {
    std::string reasons;
    for (const char* format : {"line", "sgt", "text"}) {
        std::string why;
        // The first format that reads the input decides: if writing then fails, the later formats
        // are not tried and the error is the writer's.
        if (VxSudImport::importPuzzle(format, input, VxSudImportOptions(), result, why))
            return writeIntoLibrary(result, root, directory, error);
        // Collects one line per failed format, such as "line: ..." followed by "sgt: ...", and
        // shows them together only when no format fits.
        reasons += std::string(reasons.empty() ? "" : "\n") + format + ": " + why;
    }
    error = reasons;
    return false;
}
