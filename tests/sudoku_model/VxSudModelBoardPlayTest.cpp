/*
 * Exercises a Sudoku board model through its public calls on a 4x4 puzzle, checking cell values,
 * conflict sets, pencil marks, exclusions, history and the notifications posted. The tests play
 * moves on a fresh board built from an XML string and compare its state, and often the log of a
 * NotificationLog, with expected lists, so the order of posts matters as much as their content.
 * Cells are numbered row by row from 0 to 15; a given is stored as a negative digit, an entry as a
 * positive one and an empty cell as 0. Observers added by hand capture locals by reference and are
 * removed before those locals end.
 */
#include <gtest/gtest.h>

#include "../board_support/BoardFromXml.h"
#include "../board_support/BoardTestSupport.h"
#include "generic/app/VxAppNotifications.h"

namespace {

using namespace boardtest;
using engine::RefPtr;
using Entries = std::vector<std::string>;

// A 4x4 board (2x2 boxes) whose only given is the 4 of cell 3:
//   1 2 3 [4] / 3 4 1 2 / 2 1 4 3 / 4 3 2 1
RefPtr<VxSudModelBoard> smallBoard() {
    std::string rows, blocks;
    for (int r = 0; r < 4; ++r) {
        std::string row, col;
        for (int c = 0; c < 4; ++c) {
            // Row cells run r*4+c and column cells c*4+r, so r = 1 gives "4 5 6 7 " for the row
            // and "1 5 9 13 " for the column.
            row += std::to_string(r * 4 + c) + " ";
            col += std::to_string(c * 4 + r) + " ";
        }
        rows += "<row y='" + std::to_string(r) + "'>" + row + "</row>";
        blocks += "<block type='row'>" + row + "</block><block type='column'>" + col + "</block>";
    }
    // These are the top left cells of the four boxes; the other three lie one to the right, one
    // below and one diagonally, so 2 gives 2 3 6 7.
    for (int b : {0, 2, 8, 10})
        blocks += "<block type='box'>" + std::to_string(b) + " " + std::to_string(b + 1) + " " + std::to_string(b + 4) +
                  " " + std::to_string(b + 5) + "</block>";
    // The source holds the full solution: the minus marks the given, and the unsigned digits
    // belong to cells that start empty and are what solve() later fills in.
    std::string xml = "<data><dimensions width='4' height='4'/><source>1 2 3 -4 3 4 1 2 2 1 4 3 4 3 2 1</source>"
                      "<placement>" + rows + "</placement><blocks>" + blocks + "</blocks></data>";
    std::string error;
    auto board = boardFromDataXml(xml, &error);
    // A gtest ASSERT needs a function returning void, so a failed load is reported here with the
    // loader's error text and the pointer is returned regardless.
    EXPECT_TRUE(board) << error;
    return board;
}

std::vector<int32_t> members(const RefPtr<VxGenModelIntSet>& set) { return set->values(); }

class SudokuBoardPlay : public ::testing::Test {
protected:
    // gtest constructs a new fixture object for each test, so moves, marks and history do not
    // carry over from one test to the next.
    RefPtr<VxSudModelBoard> board = smallBoard();
    VxGenModelHistory& history() { return *board->getHistory(); }
};

TEST_F(SudokuBoardPlay, EnteringTheDigitOfAGivenConflictsWithIt) {
    NotificationLog log(allModelNotifications());
    board->setCellCurrent(0, 4, true, nullptr);
    // Both ends of the clash are announced, and before the cell itself, so a listener to the cell
    // change can already read the new conflict sets.
    EXPECT_EQ(log.entries, (Entries{"conflicts:0", "conflicts:3", "modelboard_cellChanged:0"}));
    EXPECT_EQ(members(board->conflictsForCell(0)), std::vector<int32_t>{3});
    EXPECT_EQ(members(board->conflictsForCell(3)), std::vector<int32_t>{0});
    // The check takes a digit to try and does not depend on the one entered: 4 clashes with the
    // given in cell 3, while 1 has no other holder in the row, column or box of cell 0.
    EXPECT_TRUE(board->checkConflictsForCell(0, 4));
    EXPECT_FALSE(board->checkConflictsForCell(0, 1));
    // The clash involves two cells but counts as one error, because only cell 0 differs from the
    // solution.
    EXPECT_EQ(board->getErrorsInPuzzle(), 1);

    log.entries.clear();
    // Writing 0 empties the cell. It runs through the same path as an entry, so the conflict on
    // the given's side is lifted too.
    board->setCellCurrent(0, 0, true, nullptr);
    EXPECT_EQ(log.entries, (Entries{"conflicts:0", "conflicts:3", "modelboard_cellChanged:0"}));
    EXPECT_FALSE(board->hasConflictsForCell(0));
    EXPECT_FALSE(board->hasConflictsForCell(3));
    expectInvariants(*board, "after clearing the cell");
}

TEST_F(SudokuBoardPlay, OnlyRealChangesAreRecorded) {
    NotificationLog log({NOTIFY_CELL_CHANGED});
    board->setCellCurrent(0, 1, true, nullptr);
    // Repeating the digit already in the cell is no change: neither the history nor the
    // notifications grow.
    board->setCellCurrent(0, 1, true, nullptr);
    EXPECT_EQ(history().getLength(), 1);
    EXPECT_EQ(log.entries.size(), 1u);
    board->setCellCurrent(1, 3, true, nullptr);
    // Clearing a filled cell is a real change with its own record, so the length goes from 1 to 3
    // over these two calls.
    board->setCellCurrent(1, 0, true, nullptr);
    EXPECT_EQ(history().getLength(), 3);
    // Values outside the digits and indexes outside the board change nothing.
    board->setCellCurrent(2, 5, true, nullptr);
    board->setCellCurrent(2, -9, true, nullptr);
    // The board has cells 0 to 15, so 16 is the first index past the end.
    board->setCellCurrent(16, 1, true, nullptr);
    board->setCellCurrentObject(2, std::nullopt, true, nullptr);
    EXPECT_EQ(history().getLength(), 3);
    EXPECT_EQ(board->getCellCurrent(2), 0);
}

TEST_F(SudokuBoardPlay, UndoAndRedoReplayAGroupInOrder) {
    board->startHistoryGroup();
    board->setCellCurrent(0, 4, true, nullptr);
    board->setCellCurrent(1, 2, true, nullptr);
    board->setCellCurrent(2, 3, true, nullptr);
    board->endHistoryGroup();
    // The group's start and end markers take up entries as well: 1 + 3 digits + 1 = 5.
    EXPECT_EQ(history().getLength(), 5);

    NotificationLog log(allModelNotifications());
    std::vector<bool> inUndo;
    // The flag is sampled inside the callback because it is set only while the undo runs and would
    // read false afterwards. The address of the local serves as the observer's key for removal.
    engine::NotificationCenter::shared().addObserver(&inUndo, NOTIFY_CELL_CHANGED,
                                                     [&](engine::Ref*) { inUndo.push_back(board->getIsInUndoUpdate()); });
    // One call takes back the whole group, last move first. Walking backwards meets the end marker
    // before the start marker, yet listeners still get groupStart first and groupEnd last. The
    // conflict posts belong to cell 0, whose 4 clashed with the given.
    board->undo();
    engine::NotificationCenter::shared().removeAllObservers(&inUndo);
    EXPECT_EQ(log.entries, (Entries{"modelboard_undoStart", "modelboard_groupStart", "modelboard_cellChanged:2",
                                    "modelboard_cellChanged:1", "conflicts:0", "conflicts:3",
                                    "modelboard_cellChanged:0", "modelboard_groupEnd", "modelboard_undoEnd"}));
    EXPECT_EQ(inUndo, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(board->getIsInUndoUpdate());
    EXPECT_FALSE(board->getIsInGroupUpdate());
    // Undo moves the position back and keeps the entries, which is what leaves something for redo
    // to replay.
    EXPECT_EQ(history().getPosition(), 0);
    EXPECT_EQ(history().getLength(), 5);
    EXPECT_EQ(board->getCellCurrent(0), 0);

    log.entries.clear();
    // Redo replays the entries in the order they were played, so the conflict posts now come
    // first, with cell 0.
    board->redo();
    EXPECT_EQ(log.entries, (Entries{"modelboard_redoStart", "modelboard_groupStart", "conflicts:0", "conflicts:3",
                                    "modelboard_cellChanged:0", "modelboard_cellChanged:1", "modelboard_cellChanged:2",
                                    "modelboard_groupEnd", "modelboard_redoEnd"}));
    EXPECT_EQ(board->getCellCurrent(2), 3);
    EXPECT_EQ(history().getLength(), 5);
    EXPECT_EQ(history().getPosition(), 5);

    // Nothing to redo: nothing is posted.
    log.entries.clear();
    board->redo();
    EXPECT_TRUE(log.entries.empty());
    expectInvariants(*board, "after redo");
}

TEST_F(SudokuBoardPlay, NestedGroupsAreOneStepAndEmptyGroupsLeaveNoMarker) {
    // Limiting the log to the two group notifications keeps cell and mark posts out of the
    // expected lists.
    NotificationLog log({NOTIFY_GROUP_START, NOTIFY_GROUP_END});
    board->startHistoryGroup();
    board->startHistoryGroup();
    board->endHistoryGroup();
    board->endHistoryGroup();
    // Without a change between them, the markers are not left in the history, so an empty group
    // does not become an undo step that does nothing. Listeners still get one pair of posts, for
    // the outer group alone.
    EXPECT_EQ(history().getLength(), 0);
    EXPECT_EQ(log.entries, (Entries{"modelboard_groupStart", "modelboard_groupEnd"}));

    board->startHistoryGroup();
    board->setCellCurrent(0, 1, true, nullptr);
    board->startHistoryGroup();
    // Pencil mark calls take the digit first and the cell second, the reverse of setCellCurrent:
    // this is a 3 in cell 1.
    board->addPencilMark(3, 1, true);
    board->endHistoryGroup();
    board->endHistoryGroup();
    // Played after the outer group has closed, so it forms an undo step of its own and is taken
    // back first.
    board->setCellCurrent(5, 4, true, nullptr);
    board->undo();
    EXPECT_EQ(board->getCellCurrent(5), 0);
    EXPECT_EQ(board->getCellCurrent(0), 1);
    // The digit from before the inner group and the mark from within it go together, so the inner
    // boundaries do not split the step.
    board->undo();
    EXPECT_EQ(board->getCellCurrent(0), 0);
    EXPECT_FALSE(board->hasPencilMark(3, 1));
    EXPECT_FALSE(board->hasUndo());
    // An unbalanced end only resets the depth.
    log.entries.clear();
    board->endHistoryGroup();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SudokuBoardPlay, TheCompletingMoveDiscardsTheHistory) {
    const int solution[] = {1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1};
    // Fills the open cells 0 to 13 and skips the given in cell 3, leaving only 14 and 15 empty.
    for (int i = 0; i < 14; ++i)
        if (i != 3) board->setCellCurrent(i, solution[i], true, nullptr);
    board->setCellCurrent(14, 1, true, nullptr);  // wrong
    // After this the board has both earlier moves to undo and the wrong digit to redo, so the next
    // entry can show that a new move cuts off the redo branch.
    board->undo();
    EXPECT_TRUE(board->hasUndo());
    EXPECT_TRUE(board->hasRedo());
    board->setCellCurrent(14, solution[14], true, nullptr);
    EXPECT_FALSE(board->hasRedo());

    NotificationLog log(allModelNotifications());
    // Set from inside the cell change callback, to prove that the history is already gone and the
    // board already counts as solved when listeners hear of the last move.
    bool historyEmptyWhenSeen = false;
    engine::NotificationCenter::shared().addObserver(&historyEmptyWhenSeen, NOTIFY_CELL_CHANGED, [&](engine::Ref*) {
        historyEmptyWhenSeen = board->getHistory()->getLength() == 0 && board->getIsSolved();
    });
    // The completing move is made inside an open group, the case where discarding the history also
    // removes a start marker whose end is still to come.
    board->startHistoryGroup();
    board->setCellCurrent(15, solution[15], true, nullptr);
    board->endHistoryGroup();
    engine::NotificationCenter::shared().removeAllObservers(&historyEmptyWhenSeen);
    EXPECT_TRUE(historyEmptyWhenSeen);
    EXPECT_TRUE(board->getIsSolved());
    EXPECT_FALSE(board->hasUndo());
    EXPECT_FALSE(board->hasRedo());
    // The group state must still be closed even though its end is not posted; otherwise later
    // moves would count as part of it.
    EXPECT_FALSE(board->getIsInGroupUpdate());
    // The group's start marker went with the history, so its end is not posted.
    EXPECT_EQ(log.entries, (Entries{"modelboard_groupStart", "modelboard_cellChanged:15"}));
}

TEST_F(SudokuBoardPlay, PencilMarksAreRecordedAndReplayed) {
    NotificationLog log({NOTIFY_PENCIL_MARKS});
    board->addPencilMark(3, 1, true);
    board->addPencilMark(3, 1, true);
    EXPECT_EQ(history().getLength(), 1);
    EXPECT_EQ(log.entries, Entries{"pencilMarks:1"});
    // With false the mark is set but not recorded, so the history still has one entry after this
    // call.
    board->addPencilMark(2, 1, false);
    // Marks come back in ascending order, not in the order they were added (3, then 2).
    EXPECT_EQ(members(board->pencilMarksForCell(1)), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(board->pencilMarksCountForCell(1), 2);
    EXPECT_EQ(members(board->cellsWithPencilMarkValue(3)), std::vector<int32_t>{1});
    EXPECT_TRUE(board->hasPencilmarks());

    board->removePencilMark(2, 1, true);
    auto* removed = dynamic_cast<VxGenModelCellHistoryNode*>(history().peek());
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->getDataType(), "mark");
    // A removal is recorded as going from the digit to 0.
    EXPECT_EQ(removed->getFromValue(), 2);
    EXPECT_EQ(removed->getToValue(), 0);
    // Removing a mark that is not there records nothing.
    board->removePencilMark(2, 1, true);
    // Cell 9 has no marks at all. The two adds that follow use 0 and 5, just outside the digits 1
    // to 4.
    board->removePencilMark(2, 9, true);
    board->addPencilMark(0, 1, true);
    board->addPencilMark(5, 1, true);
    EXPECT_EQ(history().getLength(), 2);

    board->undo();
    EXPECT_TRUE(board->hasPencilMark(2, 1));
    board->undo();
    EXPECT_FALSE(board->hasPencilMark(3, 1));
    board->redo();
    EXPECT_TRUE(board->hasPencilMark(3, 1));
    EXPECT_EQ(history().getLength(), 2);
    // Two undos and one redo over two entries: 2 - 2 + 1 = 1.
    EXPECT_EQ(history().getPosition(), 1);
    expectInvariants(*board, "marks");
}

TEST_F(SudokuBoardPlay, ExclusionsAreRecordedAsMasks) {
    // The fake host counts the native toolbar refreshes checked further down.
    VxFakeHost host;
    host.answerAll("Sudoku");
    board->userExcludedPencilMark(3, 1, true);
    board->userExcludedPencilMark(5, 1, true);  // no digit of a 4x4 board: ignored
    board->userExcludedPencilMark(4, 1, true);
    board->userExcludedPencilMark(4, 1, true);
    ASSERT_EQ(history().getLength(), 2);
    // Reads the cell's mask before and after a step. A missing value shows as -1, which cannot be
    // mistaken for a mask.
    auto mask = [&](int i) {
        auto* n = static_cast<VxGenModelCellHistoryNode*>(history().nodeAt(i));
        return std::make_pair(n->getFromValue().value_or(-1), n->getToValue().value_or(-1));
    };
    EXPECT_EQ(history().nodeAt(0)->getDataType(), "deletedmark");
    // Digit d is bit 1 << d, and a node holds the cell's whole mask rather than the one digit:
    // excluding 3 goes from 0 to 8, then excluding 4 goes from 8 to 8 + 16 = 24.
    EXPECT_EQ(mask(0), std::make_pair(0, 8));
    EXPECT_EQ(mask(1), std::make_pair(8, 24));
    EXPECT_EQ(members(board->possibleCellValuesWithoutExcluded(1)), (std::vector<int32_t>{1, 2}));
    // Four exclusions were asked for, but only the two that changed the mask refresh the toolbar.
    EXPECT_EQ(host.callsOf("onNativeRefreshToolbar").size(), 2u);

    board->undo();
    EXPECT_EQ(members(board->excludedPencilMarksForCell(1)), std::vector<int32_t>{3});
    board->redo();
    // Removing an exclusion is always recorded.
    board->userRemovedExcludedPencilMark(3, 1);
    // The second removal finds digit 3 already free, so only the first one is recorded.
    board->userRemovedExcludedPencilMark(3, 1);
    ASSERT_EQ(history().getLength(), 3);
    EXPECT_EQ(mask(2), std::make_pair(24, 16));
    // An unrecorded exclusion in a second cell, so the reset below has two cells to empty.
    board->userExcludedPencilMark(1, 2, false);
    EXPECT_EQ(history().getLength(), 3);
    board->resetRemovedExcludedPencilMark(true);
    // The reset writes one entry for each cell it empties: 4 in cell 1 and 1 in cell 2 take the
    // length from 3 to 5.
    EXPECT_EQ(history().getLength(), 5);
    EXPECT_TRUE(board->excludedPencilMarksForCell(1)->empty());
    board->userExcludedPencilMark(1, 2, false);
    board->resetRemovedExcludedPencilMark(false);
    EXPECT_TRUE(board->allExcludedPencilmarks().empty());
    EXPECT_EQ(history().getLength(), 5);
}

TEST_F(SudokuBoardPlay, AutomaticModeSwitchIsReplayedAsANotification) {
    std::vector<bool> modes;
    engine::NotificationCenter::shared().addObserver(&modes, NOTIFY_AUTOFILL_PENCILMARKS, [&](engine::Ref* o) {
        auto* b = dynamic_cast<engine::Bool*>(o);
        // An ASSERT in a lambda returns from the lambda only, which is enough to keep the null
        // pointer from being read.
        ASSERT_NE(b, nullptr);
        modes.push_back(b->value());
    });
    board->autoPencilmarksMode(true);
    auto* node = static_cast<VxGenModelCellHistoryNode*>(history().peek());
    EXPECT_EQ(node->getDataType(), "automode");
    // The mode belongs to no cell, so the index is plain 0 and the switch is held as 0 for off and
    // 1 for on.
    EXPECT_EQ(node->getCellIndex(), 0);
    EXPECT_EQ(node->getFromValue(), 0);
    EXPECT_EQ(node->getToValue(), 1);
    board->undo();
    board->redo();
    engine::NotificationCenter::shared().removeAllObservers(&modes);
    // Only the undo (back to off) and the redo (on again) post; the direct call that started it
    // posts nothing, or the list would have three entries.
    EXPECT_EQ(modes, (std::vector<bool>{false, true}));
}

TEST_F(SudokuBoardPlay, ErrorsCountMarksInAutomaticMode) {
    const int solution[] = {1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1};
    for (int i = 0; i < 14; ++i)
        if (i != 3) board->setCellCurrent(i, solution[i], true, nullptr);
    // The right mark for cell 14, whose solution is 2, so it adds no error.
    board->addPencilMark(2, 14, true);
    board->addPencilMark(3, 15, true);  // impossible, and the solution 1 is missing
    // No query is set yet, so marks are left out and the digits entered so far are all right.
    EXPECT_EQ(board->getErrorsInPuzzle(), 0);
    bool autoMode = true;
    // The query is static, shared by all boards, and captures a local by reference. It has to be
    // reset before the test ends, or later boards would call into a dead variable.
    VxSudModelBoard::setAutoPencilmarksModeQuery([&] { return autoMode; });
    EXPECT_EQ(board->getErrorsInPuzzle(), 2);
    // A wrong digit adds one error to the two from the marks. The 3s it clashes with in cells 2
    // and 4 are right and do not count.
    board->setCellCurrent(0, 3, true, nullptr);
    EXPECT_EQ(board->getErrorsInPuzzle(), 3);
    autoMode = false;
    EXPECT_EQ(board->getErrorsInPuzzle(), 1);
    VxSudModelBoard::setAutoPencilmarksModeQuery(nullptr);
}

TEST_F(SudokuBoardPlay, WrongCellsAreTheEntriesOffTheSolutionClashOrNot) {
    EXPECT_TRUE(members(board->getWrongCells()).empty());
    board->setCellCurrent(5, 4, true, nullptr);   // right
    board->setCellCurrent(0, 2, true, nullptr);   // wrong, clashes with nothing yet
    board->setCellCurrent(15, 4, true, nullptr);  // wrong, clashes with the given 4 of column 3
    EXPECT_EQ(members(board->getWrongCells()), (std::vector<int32_t>{0, 15}));
    EXPECT_EQ(members(board->getConflictCells()), (std::vector<int32_t>{3, 15}));
    board->setCellCurrent(1, 2, true, nullptr);   // right, clashes with the wrong 2 of cell 0
    EXPECT_EQ(members(board->getWrongCells()), (std::vector<int32_t>{0, 15}));
    EXPECT_EQ(members(board->getConflictCells()), (std::vector<int32_t>{0, 1, 3, 15}));
    // Takes back the 2 of cell 1. Cell 0 is then emptied and cell 15 corrected, so both ways of
    // dropping a wrong entry are covered.
    board->undo(false);
    board->setCellCurrent(0, 0, true, nullptr);
    board->setCellCurrent(15, 1, true, nullptr);
    EXPECT_TRUE(members(board->getWrongCells()).empty());
    EXPECT_TRUE(members(board->getConflictCells()).empty());
}

TEST_F(SudokuBoardPlay, ClearAndSolveDropThePlayersWork) {
    // A given does not count as the player's work, so a fresh board is cleared, while a single
    // pencil mark is enough to end that.
    EXPECT_TRUE(board->getIsCleared());
    board->addPencilMark(2, 1, true);
    EXPECT_FALSE(board->getIsCleared());
    board->setCellCurrent(0, 4, true, nullptr);
    board->userExcludedPencilMark(1, 2, true);

    NotificationLog log(allModelNotifications());
    board->clear();
    // A clear posts one notification for the whole board, with no posts for the cells or conflicts
    // it changes.
    EXPECT_EQ(log.entries, Entries{"modelboard_cleared"});
    EXPECT_TRUE(board->getIsCleared());
    EXPECT_FALSE(board->hasPencilmarks());
    EXPECT_FALSE(board->hasConflictsForCell(3));
    EXPECT_TRUE(board->allExcludedPencilmarks().empty());
    EXPECT_EQ(board->getCellCurrent(0), 0);
    EXPECT_EQ(board->getCellCurrent(3), -4);
    expectInvariants(*board, "cleared");

    board->addPencilMark(2, 1, true);
    log.entries.clear();
    board->solve();
    EXPECT_EQ(log.entries, Entries{"modelboard_solved"});
    EXPECT_TRUE(board->getIsSolved());
    EXPECT_FALSE(board->hasUndo());
    EXPECT_FALSE(board->hasPencilmarks());
    // The given keeps its sign while the filled cells get plain digits, so a solved board still
    // tells the two apart.
    EXPECT_EQ(board->getCellCurrent(3), -4);
    EXPECT_EQ(board->getCellCurrent(0), 1);
    expectInvariants(*board, "solved");
}

TEST_F(SudokuBoardPlay, UpdateFillsTheProgressRecord) {
    board->setCellCurrent(5, 4, true, nullptr);
    board->addPencilMark(3, 9, true);
    board->addPencilMark(1, 9, true);
    board->addPencilMark(2, 0, true);
    board->removePencilMark(2, 0, true);
    board->userExcludedPencilMark(4, 6, true);
    auto save = VxSudFormatSave::create();
    board->update(save.get());
    EXPECT_EQ(VxGenFormatTokens::join(save->getSource()), "0 0 0 -4 0 4 0 0 0 0 0 0 0 0 0 0");
    ASSERT_EQ(save->getPencilMarks().size(), 2u);
    // Mark records follow the order in which cells first got a mark, 9 before 0, while the digits
    // inside a record are sorted.
    EXPECT_EQ(save->getPencilMarks()[0]->getIndex(), 9);
    EXPECT_EQ(VxGenFormatTokens::join(save->getPencilMarks()[0]->getMarks()), "1 3");
    // A cell whose marks were all removed is still written, without digits.
    EXPECT_EQ(save->getPencilMarks()[1]->getIndex(), 0);
    EXPECT_TRUE(save->getPencilMarks()[1]->getMarks().empty());
    ASSERT_EQ(save->getExcludedPencilMarks().size(), 1u);
    // The record lists excluded digits themselves, so this is 4 and not the mask 16.
    EXPECT_EQ(VxGenFormatTokens::join(save->getExcludedPencilMarks()[0]->getMarks()), "4");
    EXPECT_FALSE(save->getSolved());
    // Without an open puzzle there is no header to take the references from.
    EXPECT_EQ(save->getFamilyRef(), std::nullopt);
    EXPECT_EQ(save->getFirstSave(), save->getLastSave());
    // The board holds on to the record it was given, so the same object is returned afterwards.
    EXPECT_EQ(board->getSave(), save.get());
}

TEST_F(SudokuBoardPlay, SelectionPostsOnlyWhenItMoves) {
    NotificationLog log({NOTIFY_SELECTED_CHANGED});
    // The selection already starts at row 0, column 0, so this posts nothing.
    board->setSelectedCell(0, 0);
    board->setSelectedCell(2, 1);
    board->setSelectedCell(VxGenModelPosition::create(2, 1).get());
    board->setSelectedCell(7, 7);
    // Row 2, column 1 is cell 2*4+1 = 9, posted once although it is selected twice. Position 7,7
    // lies outside the board, so its post names no cell.
    EXPECT_EQ(log.entries, (Entries{"modelboard_selectedChanged:9", "modelboard_selectedChanged"}));
    // For a selection off the board the position object carries INT32_MIN, while the row getter
    // still returns the row as it was set.
    EXPECT_EQ(board->getSelectedCell()->getRow(), INT32_MIN);
    EXPECT_EQ(board->getSelectedRow(), 7);
}

}  // namespace
