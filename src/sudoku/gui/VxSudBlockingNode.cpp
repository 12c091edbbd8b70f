/*
 * Claims touches one at a time and answers each with a notification, unless the main puzzle's
 * board is solved.
 */
#include "sudoku/gui/VxSudBlockingNode.h"

#include "engine/base/NotificationCenter.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/model/VxGenModelBoard.h"

engine::RefPtr<VxSudBlockingNode> VxSudBlockingNode::create(engine::Rect rect) {
    return engine::createNode<VxSudBlockingNode>(rect);
}

bool VxSudBlockingNode::init(engine::Rect rect) {
    if (!Layer::init()) return false;
    setContentSize(rect.size);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

bool VxSudBlockingNode::onTouchBegan(engine::Touch*) {
    VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
    // A missing puzzle or board counts as unsolved, so the touch is still claimed and posted.
    VxGenModelBoard* board = puzzle ? puzzle->getBoard() : nullptr;
    if (board && board->getIsSolved()) return false;
    engine::NotificationCenter::shared().post(NOTIFY_TAP_ON_SUM_BACKGROUND_NODE);
    return true;
}
