// The keyboard of a desktop host: digit, erase and pencil keys press the number pad's
// buttons, Enter and Escape the hint panel's, and the arrows move the cursor, so a key
// does exactly what a finger would.
#include "engine/menu/MenuItem.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "sudoku/gui/VxInformationPanel.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"

engine::MenuItem* VxSudGuiBoard::padButtonForKey(int tag) {
    const VxSudModelBoard* board = sudBoard();
    if (!board || board->getIsSolved()) return nullptr;
    // The hint panel takes the pad's place while a hint is shown.
    if (currentHint_) {
        hideMoveHint(true);
        return nullptr;
    }
    VxGenGuiBoardMenu* menu = getPadMenu();
    if (!menu || !menu->isVisible()) return nullptr;
    auto* item = dynamic_cast<engine::MenuItem*>(menu->childByTag(tag));
    return item && item->isVisible() && item->isEnabled() ? item : nullptr;
}

bool VxSudGuiBoard::pressDigitKey(int32_t digit) {
    if (digit < 1 || digit > valuesPerCell_) return false;
    engine::MenuItem* item = padButtonForKey(isTablet() && keyPencilMode_ ? 100 + digit : digit);
    if (!item) return false;
    engine::RefPtr<VxSudGuiBoard> keep(this);
    item->activate();
    return true;
}

bool VxSudGuiBoard::pressEraseKey() {
    engine::MenuItem* item = padButtonForKey(kVxSudMenuClearTag);
    if (!item) return false;
    engine::RefPtr<VxSudGuiBoard> keep(this);
    item->activate();
    return true;
}

bool VxSudGuiBoard::pressPencilKey() {
    if (isTablet()) {
        // The pencil keypad's first button stands for the keypad: is it there to press?
        if (!padButtonForKey(101)) return false;
        keyPencilMode_ = !keyPencilMode_;
        return true;
    }
    engine::MenuItem* toggle = padButtonForKey(kVxSudMenuPencilToggleTag);
    if (!toggle) return false;
    engine::RefPtr<VxSudGuiBoard> keep(this);
    toggle->activate();  // flips the toggle's state, then its callback follows it
    return true;
}

bool VxSudGuiBoard::pressHintButtonKey(bool accept) {
    if (!currentHint_ || !isHintPanelVisible() || !infoPanel_->getButtonsMenu()) return false;
    // Enter presses the right-hand button: More until the hint's last level, then Accept.
    const int right = infoPanel_->getShowsMore() ? VxInformationPanel::kMoreButtonTag : VxInformationPanel::kAcceptButtonTag;
    const int tag = accept ? right : VxInformationPanel::kCancelButtonTag;
    auto* button = dynamic_cast<engine::MenuItem*>(infoPanel_->getButtonsMenu()->childByTag(tag));
    if (!button || !button->isEnabled()) return false;
    engine::RefPtr<VxSudGuiBoard> keep(this);
    button->activate();
    return true;
}

bool VxSudGuiBoard::moveCursorByCells(int32_t dCol, int32_t dRow) {
    if (currentHint_) {
        hideMoveHint(true);
        return false;
    }
    return VxGenGuiBoard::moveCursorByCells(dCol, dRow);
}
