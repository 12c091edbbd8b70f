// Fuzz entry point: an undo history ("queue.xml") in the data directory of a fixed valid
// puzzle. Opening the puzzle loads the history into its board, which drops the entries it
// cannot replay; every kept entry is then undone and redone, the puzzle is closed (the
// history is written again) and reopened, which must give the same board.

#include "FuzzBoard.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/model/VxGenModelCellHistoryNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzing;
    Workspace& ws = Workspace::forRun();
    ws.clearDataDir();
    ws.write("caf.xml", fixture("classic"));
    ws.write("queue.xml", textOf(data, size));

    auto puzzle = ws.open();
    auto* board = dynamic_cast<VxSudModelBoard*>(puzzle->getBoard());
    FUZZ_CHECK(board && board->getCellsCount() == 81, "the fixed puzzle opens");
    VxGenModelHistory* history = board->getHistory();
    FUZZ_CHECK(history->getFilePath() == ws.path("queue.xml"), "the history is the file's");
    for (int32_t i = 0; i < history->getLength(); ++i) {
        auto* cell = dynamic_cast<VxGenModelCellHistoryNode*>(history->nodeAt(i));
        if (cell) FUZZ_CHECK(cell->getCellIndex() >= 0 && cell->getCellIndex() < 81, "a kept entry lies on the board");
    }
    play(*board);

    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    BoardState before = BoardState::of(*board);
    puzzle = ws.open();
    board = dynamic_cast<VxSudModelBoard*>(puzzle->getBoard());
    FUZZ_CHECK(board && BoardState::of(*board) == before, "a closed and reopened puzzle gives the same board");
    VxGenPuzzle::closeMainPuzzle();
    return 0;
}
