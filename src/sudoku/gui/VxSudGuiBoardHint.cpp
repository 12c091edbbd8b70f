// The assistant's hint on the board: which hint is on display, accepting it, and taking
// it away again. The shading, marks, outline and panel of a shown hint join here.
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "sudoku/gui/VxInformationPanel.h"
#include "sudoku/gui/VxSudGroupNode.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

void VxSudGuiBoard::showMoveHint(SudNextMoveHintData* hint, bool) {
    if (!hint) return;
    currentHint_ = hint;
    engine::NotificationCenter::shared().post(NOTIFY_ASSISTANT_DISPLAYED_OR_HIDED);
}

void VxSudGuiBoard::hideMoveHint(bool animated) {
    if (!currentHint_) return;
    if (infoPanel_ && infoPanel_->isVisible()) infoPanel_->hide(animated);
    if (groupNode_) groupNode_->clearOutline();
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
