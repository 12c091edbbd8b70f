/*
 * Opens puzzles from a directory of test files, plays on them, closes them and checks what is on
 * disk and what the next opening brings back. A test gets its puzzle from files.open(), edits the
 * board behind it and calls closePuzzle(); caf.xml holds the puzzle, save.xml the progress and
 * queue.xml the history. Time comes from the fixture's manual clock, so an expected play time is
 * the sum of the advances made while the puzzle's clock was running. Later tests feed in foreign
 * or damaged files and follow the codes that the change notifier sends to the host.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "../board_support/BoardTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxChangeNotifier.h"

namespace {

using namespace boardtest;
using engine::LogPriority;
using engine::RefPtr;

// Family sud, variant 0 and serial CL000101 in one string; the first test checks these parts one
// by one. The model 9x9 is not part of it.
constexpr const char* kClassicId = "sud0CL000101";

// Closing is a broadcast, not a call on the puzzle, so a test can still ask the object it holds
// for its state afterwards, as ClockRules does with getIsNeedSave().
void closePuzzle() { engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING); }

// Fills every empty cell with its solution digit.
void solveByHand(VxSudModelBoard& board, int32_t leaveOut = -1) {
    // The default leaveOut of -1 equals no index, so no cell is left out. A digit already entered
    // stays even when it is wrong, so the board ends up solved only if the earlier entries were
    // right.
    for (int32_t i = 0; i < board.getCellsCount(); ++i)
        if (i != leaveOut && board.getCellCurrent(i) == 0) board.setCellCurrent(i, board.getCellSolution(i), true, nullptr);
}

// Directory iteration has no fixed order, hence the sort. Comparing the whole list also catches
// leftover files that a check for single names would miss.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Members are built in the order written: the clock before a puzzle can be opened, then the
// directory, then dir, whose initializer calls files and so has to stay below it.
class PuzzleLifecycle : public ::testing::Test {
protected:
    // The lastSave text expected in the first test depends on this start value.
    engine::ScopedManualClock clock{1'000'000.0};
    DataDirectory files;
    std::string dir = files.install("classic", kClassicId);
};

// Plays two groups and a single move and leaves that move undone, so that reopening has to restore
// a position inside the history and not just its end.
TEST_F(PuzzleLifecycle, PlayCloseAndReopenGivesTheSameBoard) {
    auto puzzle = files.open(kClassicId);
    ASSERT_TRUE(puzzle->getBoard());
    EXPECT_EQ(puzzle->getPuzzleId(), kClassicId);
    EXPECT_EQ(puzzle->getFamily(), "sud");
    EXPECT_EQ(puzzle->getVariant(), "0");
    EXPECT_EQ(puzzle->getModel(), "9x9");
    EXPECT_EQ(puzzle->getSerialNumber(), "CL000101");
    EXPECT_EQ(puzzle->getCafID(), dir + "/caf.xml");
    EXPECT_EQ(puzzle->getVolumeId(), "volume");
    EXPECT_EQ(puzzle->getPuzzleIndex(), 3);
    EXPECT_EQ(puzzle->getVolumeSize(), 10);
    EXPECT_EQ(VxGenPuzzle::mainPuzzle(), puzzle.get());
    EXPECT_EQ(puzzle->getHeader()->getName(), "Classic");
    VxSudModelBoard* board = sudBoard(puzzle.get());
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->getIsCleared());
    EXPECT_EQ(board->getHistory()->getFilePath(), dir + "/queue.xml");
    EXPECT_EQ(puzzle->getPlayTime(), 0);

    // Cells 0, 1, 2 and 6 of row 0 are empty (solution 8 4 2 ... 6).
    board->startHistoryGroup();
    board->setCellCurrent(0, 8, true, nullptr);
    // The mark comes first and the cell second: marks 4 and 6 go into cell 1.
    board->addPencilMark(4, 1, true);
    board->addPencilMark(6, 1, true);
    // Three edits between a start and an end marker make five history entries.
    board->endHistoryGroup();
    clock.advance(20);
    board->startHistoryGroup();
    board->setCellCurrent(2, 5, true, nullptr);  // conflicts with the given 5 of the row
    // Excluding and removing both concern mark 6 of cell 1. Undoing this group has to bring the
    // mark back and drop the exclusion, which the last lines of the test check.
    board->userExcludedPencilMark(6, 1, true);
    board->removePencilMark(6, 1, true);
    board->endHistoryGroup();
    board->setCellCurrent(6, 6, true, nullptr);
    // The position goes from 11 to 10 with the first undo, to 5 with the second, which takes back
    // a whole group, and to 10 again with the redo.
    board->undo();
    board->undo();
    board->redo();
    clock.advance(15);
    EXPECT_EQ(puzzle->getPlayTime(), 35);
    EXPECT_TRUE(board->hasConflictsForCell(2));
    // Taken with one undone move still ahead, so the comparison after reopening also covers the
    // entries that only redo needs.
    auto before = BoardSnapshot::of(*board);
    ASSERT_EQ(before.position, 10);
    ASSERT_EQ(before.history.size(), 11u);

    closePuzzle();
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"caf.xml", "queue.xml", "save.xml"}));
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_string(readText(dir + "/save.xml").c_str()));
    pugi::xml_node root = saved.document_element();
    EXPECT_STREQ(root.name(), "ssavn:save");
    EXPECT_STREQ(root.child("header").child("time").attribute("total").value(), "35");
    // The clock stands at 1,000,000 + 20 + 15 = 1,000,035 seconds. That is 11 days (950,400
    // seconds) and 49,635 seconds, or 13:47:15 on January 12.
    EXPECT_STREQ(root.child("header").child("time").attribute("lastSave").value(), "1970-01-12T13:47:15Z");
    EXPECT_STREQ(root.child("header").child("code").attribute("serial").value(), "CL000101");
    EXPECT_STREQ(root.child("header").child("code").attribute("familyRef").value(), "sud");
    EXPECT_STREQ(root.child("header").child("flags").attribute("solved").value(), "false");
    // The index of a saved mark element is the cell, here cell 1, and not the mark.
    EXPECT_STREQ(root.child("data").child("pencilMarks").child("pencilMark").attribute("index").value(), "1");

    clock.advance(100);  // time passes while nothing is open
    puzzle = files.open(kClassicId);
    board = sudBoard(puzzle.get());
    EXPECT_EQ(BoardSnapshot::of(*board), before);
    EXPECT_EQ(puzzle->getPlayTime(), 35);
    // The 5 in cell 2 puts both ends of the conflict on record, the entered cell and cell 7 in the
    // same row; both must be known again after loading.
    EXPECT_TRUE(board->hasConflictsForCell(2));
    EXPECT_TRUE(board->hasConflictsForCell(7));
    expectInvariants(*board, "reopened");
    // Neither the 100 seconds before opening nor the time of the earlier session is counted twice:
    // 35 + 5 = 40.
    clock.advance(5);
    EXPECT_EQ(puzzle->getPlayTime(), 40);

    // The history picks up where it was: redo the undone move, undo the second group.
    board->redo();
    EXPECT_EQ(board->getCellCurrent(6), 6);
    board->undo();
    board->undo();
    EXPECT_EQ(board->getCellCurrent(2), 0);
    EXPECT_TRUE(board->hasPencilMark(6, 1));
    EXPECT_TRUE(board->excludedPencilMarksForCell(1)->empty());
}

TEST_F(PuzzleLifecycle, UnchangedHistoryIsNotRewritten) {
    auto puzzle = files.open(kClassicId);
    // A board made outside the lifecycle keeps its history away from the open puzzle's file.
    auto standalone = fixtureBoard("classic");
    EXPECT_EQ(standalone->getHistory()->getFilePath(), "");
    // This move belongs to the standalone board's own history and must not make the close below
    // write a queue.xml for the open puzzle.
    standalone->setCellCurrent(0, 8, true, nullptr);
    closePuzzle();
    // Nothing was recorded: no queue file, but the progress is always written.
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"caf.xml", "save.xml"}));
}

// A save file counts only if its serial matches the puzzle file; a different serial and a missing
// one are both rejected.
TEST_F(PuzzleLifecycle, ProgressOfAnotherPuzzleIsDiscarded) {
    auto puzzle = files.open(kClassicId);
    sudBoard(puzzle.get())->setCellCurrent(0, 8, true, nullptr);
    clock.advance(50);
    closePuzzle();
    std::string good = readText(dir + "/save.xml");
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {{"serial=\"CL000101\"", "serial=\"CL000102\""}, {"serial=\"CL000101\"", ""}};
    for (const auto& c : cases) {
        std::string text = good;
        // If the wanted text were not there, find() would give npos and replace() would throw, so
        // a case cannot pass on an unaltered file.
        text.replace(text.find(c.from), std::strlen(c.from), c.to);
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir + "/save.xml", text));
        // One capture for each case, so the warning of the first cannot satisfy the check of the
        // second.
        engine::ScopedLogCapture log;
        puzzle = files.open(kClassicId);
        EXPECT_TRUE(log.contains(LogPriority::Warning, "Save + Caf mismatch. Removing saved data")) << c.to;
        // Neither the 8 in cell 0 nor the 50 seconds of the rejected file may show up.
        EXPECT_EQ(sudBoard(puzzle.get())->getCellCurrent(0), 0);
        EXPECT_EQ(puzzle->getPlayTime(), 0);
        // The file keeps its content until the next save.
        EXPECT_EQ(readText(dir + "/save.xml"), text);
    }
}

TEST_F(PuzzleLifecycle, RestartWritesAnEmptyProgressAndTheClockStartsAgain) {
    auto puzzle = files.open(kClassicId);
    sudBoard(puzzle.get())->setCellCurrent(0, 8, true, nullptr);
    clock.advance(300);
    closePuzzle();
    puzzle = files.open(kClassicId);
    EXPECT_EQ(puzzle->getPlayTime(), 300);

    VxSudModelBoard* board = sudBoard(puzzle.get());
    board->clear();
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    clock.advance(4);
    EXPECT_EQ(puzzle->getPlayTime(), 4);
    closePuzzle();
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_string(readText(dir + "/save.xml").c_str()));
    // The four seconds after the restart are not written: a board at its givens is saved with
    // total 0 and one empty element as its data.
    EXPECT_STREQ(saved.document_element().child("header").child("time").attribute("total").value(), "0");
    pugi::xml_node data = saved.document_element().child("data");
    ASSERT_TRUE(data.child("empty"));
    EXPECT_EQ(std::distance(data.children().begin(), data.children().end()), 1);

    // The cleared progress reads back as a board at its givens, without a warning.
    engine::ScopedLogCapture log;
    puzzle = files.open(kClassicId);
    EXPECT_FALSE(log.contains(LogPriority::Warning, "Puzzle Save XML parse failed"));
    EXPECT_TRUE(sudBoard(puzzle.get())->getIsCleared());
    EXPECT_EQ(puzzle->getPlayTime(), 0);
}

// Follows one puzzle through the events that start, stop or reset its clock, adding up the
// expected seconds along the way.
TEST_F(PuzzleLifecycle, ClockRules) {
    auto puzzle = files.open(kClassicId);
    VxSudModelBoard* board = sudBoard(puzzle.get());
    int pauses = 0;
    // The address of the counter serves as the observer's key, which the last line uses to remove
    // it again.
    engine::NotificationCenter::shared().addObserver(&pauses, NOTIFY_PAUSE_CHANGED, [&](engine::Ref*) { ++pauses; });

    // Paused with 0 seconds: the next change counts one second and restarts the clock.
    puzzle->setPlayTimePaused(true);
    // Setting the same state again posts no notification, so the count stays at 1.
    puzzle->setPlayTimePaused(true);
    EXPECT_EQ(pauses, 1);
    clock.advance(30);
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    board->setCellCurrent(0, 8, true, nullptr);
    EXPECT_FALSE(puzzle->getPlayTimePaused());
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(puzzle->getPlayTime(), 1);
    clock.advance(9);
    // The one second granted by the change plus the 9 that followed.
    EXPECT_EQ(puzzle->getPlayTime(), 10);
    EXPECT_TRUE(puzzle->getIsNeedSave());

    // Background and back.
    puzzle->setPlayTimePaused(true);
    clock.advance(1000);
    puzzle->setPlayTimePaused(false);
    clock.advance(2);
    // The 1000 seconds spent paused are left out: 10 + 2 = 12.
    EXPECT_EQ(puzzle->getPlayTime(), 12);

    // The completing move stops the clock.
    solveByHand(*board);
    // Cell 0 already held its solution digit 8, so filling the other empty cells completes the
    // board.
    EXPECT_TRUE(puzzle->getIsSolved());
    EXPECT_TRUE(puzzle->getPlayTimePaused());
    clock.advance(60);
    EXPECT_EQ(puzzle->getPlayTime(), 12);
    closePuzzle();
    EXPECT_FALSE(puzzle->getIsNeedSave());

    // A solved puzzle opens with its clock stopped at the saved total.
    puzzle = files.open(kClassicId);
    EXPECT_TRUE(puzzle->getPlayTimePaused());
    EXPECT_TRUE(puzzle->getIsSolved());
    clock.advance(60);
    EXPECT_EQ(puzzle->getPlayTime(), 12);

    // Restart runs the clock from 0; showing the solution sets it to 0 and stops it.
    board = sudBoard(puzzle.get());
    board->clear();
    EXPECT_FALSE(puzzle->getPlayTimePaused());
    clock.advance(7);
    EXPECT_EQ(puzzle->getPlayTime(), 7);
    board->solve();
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    EXPECT_TRUE(puzzle->getPlayTimePaused());
    clock.advance(7);
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    // The lambda refers to a local variable, so it has to go before the test returns. A fatal
    // assertion further up would skip this line; the checks in between are therefore EXPECT.
    engine::NotificationCenter::shared().removeAllObservers(&pauses);
}

TEST_F(PuzzleLifecycle, QueueEntriesThatDoNotFitTheBoardAreDropped) {
    // %c stands for the cell and %t for the new value; entry() fills both into a copy.
    std::string node = "<node dataType='default' cellIndex='%c' fromValue='0' toValue='%t' class='CellHistoryNode'/>";
    auto entry = [&](int cell, int to) {
        std::string s = node;
        s.replace(s.find("%c"), 2, std::to_string(cell));
        s.replace(s.find("%t"), 2, std::to_string(to));
        return s;
    };
    // Eight entries. Cell 500, value 77 and the deletedmark with 2048 do not fit the board, and
    // class Other cannot be decoded, which leaves the first entry and the three of the group.
    std::string queue = "<history position='6'>" + entry(0, 8) + entry(500, 1) + entry(1, 77) +
                        "<node dataType='mark' cellIndex='1' fromValue='0' toValue='4' class='Other'/>" +
                        "<node dataType='deletedmark' cellIndex='1' fromValue='0' toValue='2048' class='CellHistoryNode'/>" +
                        "<node dataType='group_start' class='HistoryNode'/>" + entry(2, 2) +
                        "<node dataType='group_end' class='HistoryNode'/></history>";
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir + "/queue.xml", queue));
    engine::ScopedLogCapture log;
    auto puzzle = files.open(kClassicId);
    VxSudModelBoard* board = sudBoard(puzzle.get());
    VxGenModelHistory* history = board->getHistory();
    // The class the history cannot decode is skipped silently; the entries that do not fit
    // the board are reported.
    EXPECT_TRUE(log.contains(LogPriority::Warning, "VxGenModelBoard::init -> history file " + dir +
                                                       "/queue.xml: 3 entries that do not fit the board dropped"));
    // Kept: the 8 in cell 0 and the group; six entries of the file were applied, two of them kept.
    EXPECT_EQ(history->getLength(), 4);
    // The first six entries of the file end with group_start. Of those six only the 8 and that
    // marker were kept, so position 6 becomes 2.
    EXPECT_EQ(history->getPosition(), 2);
    board->redo();
    EXPECT_EQ(board->getCellCurrent(2), 2);
    board->undo();
    board->undo();
    EXPECT_EQ(board->getCellCurrent(0), 0);
    // One undo more than there are moves; it must leave the board consistent.
    board->undo();
    expectInvariants(*board, "after replaying the loaded history");
}

// A missing file, broken XML and well-formed XML with impossible values are each logged as an
// error and still give a board object, one with no cells.
TEST_F(PuzzleLifecycle, UnreadableAndInvalidPuzzleFilesOpenWithoutCells) {
    struct Case {
        const char* caf;  // null: no file
        const char* expected;
    } cases[] = {
        {nullptr, "File not found "},
        {"<puzzle><header>", "CAF file "},
        {"<puzzle><header><formatVersion major='1' minor='0'/><code family='sud' variant='0' model='x'/>"
         "<serialNumber>CL000101</serialNumber></header><data><dimensions width='2' height='1'/>"
         "<source>1 -2</source><placement><row y='0'>0 5</row></placement></data></puzzle>",
         "invalid puzzle data"},
    };
    // Progress saved while the puzzle file was good.
    sudBoard(files.open(kClassicId).get())->setCellCurrent(0, 8, true, nullptr);
    closePuzzle();
    const std::string progress = readText(dir + "/save.xml");
    for (const auto& c : cases) {
        // Removed first, so that the null case really finds no file.
        fs::remove(dir + "/caf.xml");
        if (c.caf) {
            ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir + "/caf.xml", c.caf));
        }
        engine::ScopedLogCapture log;
        auto puzzle = files.open(kClassicId);
        ASSERT_TRUE(puzzle->getBoard()) << c.expected;
        EXPECT_EQ(puzzle->getBoard()->getCellsCount(), 0);
        EXPECT_TRUE(log.contains(LogPriority::Error, c.expected)) << c.expected;
        closePuzzle();
        // A puzzle that built no board leaves the progress file as it was.
        EXPECT_EQ(readText(dir + "/save.xml"), progress) << c.expected;
    }
    // Puts the good puzzle file back. The progress saved before the three failures must then load:
    // 8 in cell 0, nothing in cell 1.
    files.install("classic", kClassicId);
    auto puzzle = files.open(kClassicId);
    EXPECT_EQ(sudBoard(puzzle.get())->getCellCurrent(0), 8);
    EXPECT_EQ(sudBoard(puzzle.get())->getCellCurrent(1), 0);
    EXPECT_FALSE(puzzle->getIsSolved());
}

TEST_F(PuzzleLifecycle, PuzzleIdentifierOfOverlongPartsIsEmpty) {
    std::string caf = readText(dir + "/caf.xml");
    std::string longFamily(101, 'f');
    // The 12 characters replaced are exactly family="sud". The overlong family itself still reads
    // back whole; only the identifier built from it stays empty.
    caf.replace(caf.find("family=\"sud\""), 12, "family=\"" + longFamily + "\"");
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir + "/caf.xml", caf));
    auto puzzle = files.open(kClassicId);
    EXPECT_EQ(puzzle->getFamily(), longFamily);
    EXPECT_EQ(puzzle->getPuzzleId(), "");
    // Without an identifier the history is kept in memory only.
    EXPECT_EQ(puzzle->getBoard()->getHistory()->getFilePath(), "");
}

TEST_F(PuzzleLifecycle, ChangeNotifierReportsTheCodes) {
    VxChangeNotifier* notifier = VxChangeNotifier::createShared();
    notifier->onPuzzleChanged(nullptr);  // no puzzle open yet: nothing
    auto puzzle = files.open(kClassicId);
    VxSudModelBoard* board = sudBoard(puzzle.get());
    // Drops the host calls made so far, so the list compared at the end starts with the explicit
    // call below.
    files.host.clearCalls();

    notifier->onPuzzleChanged(nullptr);         // 0: opened
    board->setCellCurrent(0, 8, true, nullptr);  // 1: undo available
    board->setCellCurrent(1, 4, true, nullptr);  // nothing new
    board->undo();                               // 1: redo available
    board->undo();                               // 1: undo gone
    board->solve();                              // 2
    board->setCellCurrent(0, 9, true, nullptr);  // 1 again after the solve
    board->clear();                              // 3
    auto view = engine::Integer::create(0);      // stands in for the board view
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_LOADED, view.get());  // 5
    engine::NotificationCenter::shared().post(NOTIFY_ASSISTANT_DISPLAYED_OR_HIDED);      // 4
    // From here on a change of pencil marks is reported too, which is why the next line yields a
    // code.
    registerOnUserPuzzleChange(NOTIFY_PENCIL_MARKS);
    board->addPencilMark(4, 1, true);  // 4: marks changed (a mark is no watched change of undo)
    notifyUserPuzzleChange();          // nothing changed since
    board->setCellCurrent(0, 8, true, nullptr);  // 1
    // Thirteen steps give eleven codes: the second move in a row and the notifyUserPuzzleChange()
    // without a change add none.
    EXPECT_EQ(files.host.puzzleChangedCodes(), (std::vector<int32_t>{0, 1, 1, 1, 2, 1, 3, 5, 4, 4, 1}));
    EXPECT_TRUE(notifier->getLastHasUndo());
    // The notifier is shared by the whole process, so it is released here and does not listen in
    // on later tests.
    VxChangeNotifier::releaseShared();
    EXPECT_EQ(VxChangeNotifier::shared(), nullptr);
}

}  // namespace
