#include "sudoku/app/VxSudAppCommands.h"

#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppCommands.h"
#include "generic/app/VxAppNotifications.h"
#include "sudoku/model/VxSudModelBoard.h"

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
