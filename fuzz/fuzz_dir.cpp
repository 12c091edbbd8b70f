// Fuzz entry point: a whole data directory. The input holds the puzzle file, then
// optionally the progress file and the history, separated by lines holding only "%%"
// (a missing part is a missing file). The puzzle is opened as the application does, its
// board read and played, the puzzle closed (progress and history written) and reopened:
// a puzzle whose file reads must come back as it was closed.

#include "FuzzBoard.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "sudoku/VxSudFormatPuzzle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzing;
    Workspace& ws = Workspace::forRun();
    ws.clearDataDir();
    const auto parts = splitParts(textOf(data, size));
    const char* files[] = {"caf.xml", "save.xml", "queue.xml"};
    for (size_t i = 0; i < parts.size() && i < 3; ++i) ws.write(files[i], parts[i]);

    auto puzzle = ws.open();
    auto* board = dynamic_cast<VxSudModelBoard*>(puzzle->getBoard());
    FUZZ_CHECK(board, "the factory's board is a Sudoku board");
    play(*board);
    (void)puzzle->getPlayTime();

    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    BoardState before = BoardState::of(*board);
    auto* sudData = static_cast<VxSudFormatData*>(puzzle->getData());
    const bool dataValid = sudData && VxSudFormatLimits::checkData(*sudData, nullptr);

    LogRecorder& log = LogRecorder::shared();
    log.start();
    puzzle = ws.open();
    log.stop();
    board = dynamic_cast<VxSudModelBoard*>(puzzle->getBoard());
    FUZZ_CHECK(board, "the reopened puzzle has a board");
    if (dataValid)
        FUZZ_CHECK(!log.hasLineStartingWith("VxSudModelBoard::init -> invalid progress data"),
                   "the board's own progress passes the limits");
    // A board without cells keeps its files as they were, so it reopens as it was opened.
    if (dataValid && before.values.size() > 0 && !log.hasLineStartingWith("Puzzle CAF XML parse failed") &&
        !log.hasLineStartingWith("Save + Caf mismatch"))
        FUZZ_CHECK(BoardState::of(*board) == before, "a closed and reopened puzzle gives the same board");
    VxGenPuzzle::closeMainPuzzle();
    return 0;
}
