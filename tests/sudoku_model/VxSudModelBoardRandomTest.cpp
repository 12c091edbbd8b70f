/*
 * Walks puzzles of nine variants through seeded random play, comparing the board with its own
 * invariants and change log after each action. The test gives each puzzle its own data directory
 * and a RandomPlay, whose run() copies the cell tables, lets act() pick a weighted action and
 * checks the result. Some actions post a closing notification and reopen the puzzle, which must
 * yield the same snapshot. The board pointer belongs to the open puzzle, so it is fetched anew at
 * each reopen.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "../board_support/BoardTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "generic/app/VxAppNotifications.h"

namespace {

using namespace boardtest;

// Plays random legal actions on puzzles of every variant and checks the board's
// invariants after each one; saving and reopening must reproduce the board.
class RandomPlay {
public:
    // The body runs once the members are built, so the first open already happens under the manual
    // clock. The directory is held by reference and must outlive this object.
    RandomPlay(DataDirectory& files, std::string id, uint32_t seed) : files_(files), id_(std::move(id)), rng_(seed) {
        reopen();
    }

    void run(int actions) {
        // HasFailure covers the whole running test, so play stops at the first broken step and the
        // message names the action behind it.
        for (int step = 0; step < actions && !::testing::Test::HasFailure(); ++step) {
            // These are copies, not references: act() changes the tables in place, and the old
            // contents are needed to find which cells differ.
            const uint64_t serial = board_->cellTablesSerial(), revision = board_->cellTablesRevision();
            const std::vector<uint32_t> words = board_->cellWords(), excluded = board_->excludedDigitBits();
            const std::vector<int32_t> digits = board_->cellDigits();
            std::string what = act();
            expectInvariants(*board_, id_ + " step " + std::to_string(step) + ": " + what);
            expectChangesLogged(serial, revision, words, digits, excluded, what);
            clock_.advance(pick(0, 3));
        }
    }

    int reloads = 0;
    // Counts reloads made while the board was solved, not the number of times a puzzle was
    // completed.
    int solvedSeen = 0;

private:
    // Both ends are inclusive, so pick(0, 3) == 0 holds one time in four.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // While the cell tables keep their serial, the log names every cell that differs from
    // before the action (or says it no longer reaches back).
    void expectChangesLogged(uint64_t serial, uint64_t revision, const std::vector<uint32_t>& words,
                             const std::vector<int32_t>& digits, const std::vector<uint32_t>& excluded,
                             const std::string& what) {
        // A new serial means different tables, against which the old revision and copies say
        // nothing.
        if (board_->cellTablesSerial() != serial) return;
        EXPECT_GE(board_->cellTablesRevision(), revision) << what;
        size_t count = 0;
        const int32_t* log = board_->changedCellsSince(revision, count);
        if (!log) {
            // A null log is accepted only after more than 32 revisions: going from 100 to 140 may
            // return null, going from 100 to 120 may not. Null with no change at all fails as
            // well.
            EXPECT_GT(board_->cellTablesRevision() - revision, 32u) << what;
            return;
        }
        const std::set<int32_t> logged(log, log + count);
        // The check runs one way: a cell that differs must be logged, but a logged cell may be
        // unchanged, as after an undo followed by a redo.
        for (size_t i = 0; i < words.size(); ++i) {
            const bool differs = board_->cellWords()[i] != words[i] || board_->cellDigits()[i] != digits[i] ||
                                 board_->excludedDigitBits()[i] != excluded[i];
            if (differs) {
                EXPECT_TRUE(logged.count(int32_t(i))) << what << ": cell " << i << " changed unlogged";
            }
        }
    }

    // Draws until it hits a cell without a given, so the board must have at least one or the loop
    // does not end.
    int32_t playableCell() {
        for (;;) {
            int32_t cell = pick(0, board_->getCellsCount() - 1);
            if (board_->getCellInitial(cell) == 0) return cell;
        }
    }
    // The values count includes 0 for an empty cell, so a count of 10 gives the digits 1 to 9.
    int32_t digit() { return pick(1, board_->getValuesCount() - 1); }

    void reopen() {
        // Drops the old puzzle before opening the next; assignment alone would keep it alive
        // during the open. From here until the board is fetched again, board_ must not be used.
        puzzle_.reset();
        puzzle_ = files_.open(id_);
        board_ = sudBoard(puzzle_.get());
        ASSERT_NE(board_, nullptr);
        ASSERT_GT(board_->getCellsCount(), 0);
    }

    // One recorded change of a digit, a mark or an exclusion.
    std::string simpleAction() {
        int32_t cell = playableCell();
        int r = pick(0, 99);
        // The limits are cumulative percentages: 30 any value including 0, 12 the solution digit,
        // 23 a mark, 15 a mark removed, 12 an exclusion, and the remaining 8 an exclusion removed.
        if (r < 30) {
            int32_t v = pick(0, board_->getValuesCount() - 1);
            board_->setCellCurrent(cell, v, true, nullptr);
            return "digit " + std::to_string(v) + " in " + std::to_string(cell);
        }
        if (r < 42) {
            // Random digits alone would seldom complete a puzzle, so this branch pushes the board
            // towards its solution.
            board_->setCellCurrent(cell, std::abs(board_->getCellSolution(cell)), true, nullptr);
            return "solution digit in " + std::to_string(cell);
        }
        if (r < 65) {
            board_->addPencilMark(digit(), cell, true);
            return "mark in " + std::to_string(cell);
        }
        if (r < 80) {
            auto marks = board_->pencilMarksForCell(cell);
            // Picks a mark that is present so the removal usually has an effect; a cell without
            // marks gets a random digit, which covers the removal of nothing.
            int32_t d = marks->empty() ? digit() : marks->valueAtIndex(pick(0, marks->count() - 1));
            board_->removePencilMark(d, cell, true);
            return "mark removed in " + std::to_string(cell);
        }
        if (r < 92) {
            board_->userExcludedPencilMark(digit(), cell, true);
            return "exclusion in " + std::to_string(cell);
        }
        auto excluded = board_->excludedPencilMarksForCell(cell);
        int32_t d = excluded->empty() ? digit() : excluded->valueAtIndex(pick(0, excluded->count() - 1));
        board_->userRemovedExcludedPencilMark(d, cell);
        return "exclusion removed in " + std::to_string(cell);
    }

    std::string act() {
        // Out of 200: 110 single changes, 20 groups, 30 undos, 20 redos, 2 clears, 1 solve, and 17
        // saves with reload.
        int r = pick(0, 199);
        if (r < 110) return simpleAction();
        if (r < 130) {
            // Zero is included, so empty groups occur too.
            int n = pick(0, 4);
            board_->startHistoryGroup();
            for (int i = 0; i < n; ++i) simpleAction();
            if (pick(0, 3) == 0) board_->autoPencilmarksMode(pick(0, 1) == 1);
            board_->endHistoryGroup();
            return "group of " + std::to_string(n);
        }
        if (r < 160) {
            // Undo then redo gives the board back.
            auto before = BoardSnapshot::of(*board_);
            // Read before the undo: with nothing to undo, a redo could step forward to a different
            // board and the comparison would be wrong.
            bool hadUndo = board_->hasUndo();
            board_->undo();
            // Half the time the undone state is kept, so later actions also play on top of a
            // history with entries left to redo.
            if (hadUndo && !board_->getIsSolved() && pick(0, 1) == 0) {
                board_->redo();
                EXPECT_EQ(BoardSnapshot::of(*board_), before) << "undo + redo";
            }
            return "undo";
        }
        if (r < 180) {
            board_->redo();
            return "redo";
        }
        if (r < 182) {
            board_->clear();
            return "clear";
        }
        if (r < 183) {
            board_->solve();
            return "solve";
        }
        auto before = BoardSnapshot::of(*board_);
        // The play time and the cleared flag have to be read now, since the reopen replaces both
        // the puzzle and the board.
        int64_t playTime = puzzle_->getPlayTime();
        bool cleared = board_->getIsCleared();
        if (board_->getIsSolved()) ++solvedSeen;
        // Either closing notification must be enough on its own to store the progress that the
        // reopen reads back.
        engine::NotificationCenter::shared().post(pick(0, 1) ? NOTIFY_SYSTEM_PUZZLE_CLOSING : NOTIFY_SYSTEM_APP_CLOSING);
        reopen();
        ++reloads;
        EXPECT_EQ(BoardSnapshot::of(*board_), before) << "reload";
        // A cleared board saves no play time.
        EXPECT_EQ(puzzle_->getPlayTime(), cleared ? 0 : playTime) << "reload";
        return "save and reload";
    }

    DataDirectory& files_;
    std::string id_;
    // A fixed seed repeats the same walk with the same standard library, so a failing step can be
    // reached again.
    std::mt19937 rng_;
    // Declared before the puzzle and so destroyed after it: the puzzle is released while the
    // manual clock is still in place.
    engine::ScopedManualClock clock_;
    engine::RefPtr<VxGenPuzzle> puzzle_;
    // Does not own the board; it is valid only as long as puzzle_ holds the same puzzle.
    VxSudModelBoard* board_ = nullptr;
};

TEST(SudokuBoardRandomPlay, InvariantsHoldAndReloadReproducesTheBoard) {
    const std::pair<const char*, const char*> puzzles[] = {
        {"classic", "sud0CL000101"}, {"mini", "sud1MI000101"},    {"diagonal", "sud4DI000101"},
        {"irregular", "sud3IR000101"}, {"oddeven", "sud7OE000101"}, {"sum", "sud6SU000101"},
        {"chain", "sud9CH000101"},   {"multi", "sud5MU000101"},   {"mega", "sud2ME000101"}};
    engine::ScopedLogCapture quiet;  // cleared progress files are reported while reopening
    int reloads = 0, solved = 0;
    uint32_t seed = 20261223;
    for (const auto& [fixture, id] : puzzles) {
        // Declared ahead of the play object that refers to it, and new for each puzzle, so no
        // saved progress leaks into the next one.
        DataDirectory files;
        files.install(fixture, id);
        RandomPlay play(files, id, seed++);
        play.run(600);
        reloads += play.reloads;
        solved += play.solvedSeen;
        // Once a check has failed, run() would do nothing for the remaining puzzles, so the loop
        // ends here and names the fixture at fault.
        ASSERT_FALSE(::testing::Test::HasFailure()) << fixture;
    }
    // The walk really saved and reopened, also solved boards.
    EXPECT_GT(reloads, 50);
    // Without this, a walk that never reloaded a solved board would pass while leaving that case
    // untested.
    EXPECT_GT(solved, 0);
}

}  // namespace
