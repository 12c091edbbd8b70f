// The assistant's hint on the board: which hint is on display, accepting it, and taking
// it away again. The hint panel, the block outline and the shading and marks of a shown
// hint join here with the hint display; until then the board shows no hint.
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

// Without the hint display no hint is put on the board: the board stays playable.
void VxSudGuiBoard::showMoveHint(SudNextMoveHintData*, bool) {}

void VxSudGuiBoard::hideMoveHint(bool animated) {
    if (!currentHint_) return;
    (void)animated;
    hintGroup_->removeAllValues();
    for (int tag : {VxSudTagCoordinates, VxSudTagHintOverlay, VxSudTagRings}) {
        if (engine::Node* overlay = layerNode(tag)) overlay->setVisible(false);
    }
    currentHint_ = nullptr;
    engine::NotificationCenter::shared().post(NOTIFY_ASSISTANT_DISPLAYED_OR_HIDED);
}

void VxSudGuiBoard::commitMoveHint(SudNextMoveHintData* hint) {
    VxSudModelBoard* board = sudBoard();
    if (!hint || !board) return;
    if (board->commitHintMove(hint, true) > 0) showErrors(true);
}

void VxSudGuiBoard::createHintNodes() {}

void VxSudGuiBoard::updateHintPanelHand() {}

void VxSudGuiBoard::relayoutHint() {}

void VxSudGuiBoard::placeHintPanel(int32_t) {}

bool VxSudGuiBoard::isHintPanelVisible() const { return false; }
