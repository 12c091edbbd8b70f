/*
 * Lets tests run real boards and puzzles against throwaway files. Fixtures are read from the
 * source tree, either straight into a board or copied by DataDirectory into a temporary directory
 * from which a puzzle is opened. NotificationLog and BoardSnapshot turn what a board posts and
 * holds into plain values that tests can compare. expectInvariants recomputes the board's derived
 * tables from its cell values and marks and reports each difference. DataDirectory changes
 * process-wide settings, so it must outlive the puzzles opened through it.
 */
#pragma once

// Helpers shared by the board, lifecycle and randomized tests: a writable directory with
// puzzle data directories made from the fixtures, a fake host, a recorder of model
// notifications, snapshots of a board and the board's invariants.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxFakeHost.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/app/VxGenPuzzleFactory.h"
#include "generic/model/VxGenModelCellHistoryNode.h"
#include "generic/model/VxGenModelUpdateNotification.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/VxSudFormatSave.h"
#include "sudoku/VxSudPuzzleFactory.h"
#include "sudoku/model/VxSudModelBoard.h"

namespace boardtest {

namespace fs = std::filesystem;

// SUDOKU_SOURCE_DIR is a macro the build has to define as a string.
inline std::string fixturePath(const std::string& name) {
    return std::string(SUDOKU_SOURCE_DIR) + "/tests/sudoku_model/data/" + name + "/caf.xml";
}

// A file that cannot be read gives empty text, so the failure shows up later, when the caller
// parses it.
inline std::string readText(const std::string& path) { return engine::FileUtils::readFile(path).value_or(""); }

// The puzzle-file record of a fixture.
inline engine::RefPtr<VxSudFormatPuzzle> readFixture(const std::string& name) {
    pugi::xml_document doc;
    std::string text = readText(fixturePath(name));
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void; after a failure
    // the code goes on and still returns the record.
    EXPECT_TRUE(doc.load_string(text.c_str())) << name;
    auto puzzle = VxSudFormatPuzzle::create();
    std::string error;
    EXPECT_TRUE(puzzle->fromXML(doc.document_element(), &error)) << name << ": " << error;
    return puzzle;
}

// A board built from a fixture (no main puzzle: its history is not stored).
inline engine::RefPtr<VxSudModelBoard> fixtureBoard(const std::string& name) {
    auto puzzle = readFixture(name);
    // The cast is unchecked, so the fixture's data must be Sudoku data. The save is a newly
    // created one, with no stored progress read into it. After a failed creation the caller gets
    // null.
    auto board = VxSudModelBoard::create(static_cast<VxSudFormatData*>(puzzle->getData()), VxSudFormatSave::create().get());
    EXPECT_TRUE(board) << name;
    return board;
}

// A fresh writable directory with a fake host (family "Sudoku") and the Sudoku factory;
// puzzle data directories are made in it from the fixtures.
class DataDirectory {
public:
    DataDirectory() {
        // The process id separates test programs running at the same time, the counter separates
        // objects within one program.
        root_ = fs::temp_directory_path() / ("board-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        // A process id can be reused, so leftovers of an earlier run under the same name are
        // cleared first.
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::FileUtils::setWritablePath(root_.string());
        host.answerAll("Sudoku");
        VxSudPuzzleFactory::initSharedFactory();
    }
    ~DataDirectory() {
        // The main puzzle is closed while the directory and the writable path still stand, so
        // anything written on closing has somewhere to go. The files are deleted last.
        VxGenPuzzle::closeMainPuzzle();
        engine::FileUtils::setWritablePath("");
        fs::remove_all(root_);
    }
    // The destructor deletes the directory, so a copy would remove it from under the other object.
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    // The data directory of the puzzle identifier (made when missing).
    std::string dirOf(const std::string& puzzleId) {
        std::string dir = VxAppUtils::getDataDir(puzzleId);
        fs::create_directories(dir);
        return dir;
    }
    // Copies the fixture's caf.xml into the data directory of puzzleId.
    std::string install(const std::string& fixture, const std::string& puzzleId) {
        std::string dir = dirOf(puzzleId);
        // copy_file does not make directories, hence dirOf first. Overwriting lets a test install
        // another fixture under the same identifier; without that option an existing file would
        // make it throw.
        fs::copy_file(fixturePath(fixture), dir + "/caf.xml", fs::copy_options::overwrite_existing);
        return dir;
    }
    // Opens the puzzle as the application does.
    engine::RefPtr<VxGenPuzzle> open(const std::string& puzzleId) {
        // Unlike install, this does not create the directory, so install the fixture first.
        std::string dir = VxAppUtils::getDataDir(puzzleId);
        return VxGenPuzzle::loadPuzzle(
            VxGenPuzzleParams::create(puzzleId, dir + "/caf.xml", dir + "/save.xml", "volume", 10, 3).get());
    }

    // As a member it is destroyed after the destructor's body, so it is still alive while the main
    // puzzle closes.
    VxFakeHost host;

private:
    // A static inside an inline function is one variable for the whole program, even when several
    // test sources include this header.
    static int& counter() {
        static int n = 0;
        return n;
    }
    fs::path root_;
};

// Null when the puzzle's board is not a Sudoku board; the puzzle itself must not be null.
inline VxSudModelBoard* sudBoard(VxGenPuzzle* puzzle) { return dynamic_cast<VxSudModelBoard*>(puzzle->getBoard()); }

// Records the model notifications posted while it lives, as "name" or "name:cell".
class NotificationLog {
public:
    // The loop has to run over names_, since the parameter has been moved from. Each callback
    // holds its own copy of the name and writes into this object, which is also the key for
    // unsubscribing.
    explicit NotificationLog(std::vector<std::string> names) : names_(std::move(names)) {
        for (const auto& name : names_)
            engine::NotificationCenter::shared().addObserver(this, name, [this, name](engine::Ref* payload) {
                auto* n = dynamic_cast<VxGenModelUpdateNotification*>(payload);
                // Cell 0 is a real cell and gives "name:0"; a negative index, or a payload of
                // another type or null, gives the bare name.
                entries.push_back(n && n->getCellIndex() >= 0 ? name + ":" + std::to_string(n->getCellIndex()) : name);
            });
    }
    // Without this, a later post would call into a destroyed log.
    ~NotificationLog() { engine::NotificationCenter::shared().removeAllObservers(this); }
    NotificationLog(const NotificationLog&) = delete;
    NotificationLog& operator=(const NotificationLog&) = delete;

    std::vector<std::string> entries;

private:
    std::vector<std::string> names_;
};

// Handed to NotificationLog, this list puts the different kinds into one sequence, so a test can
// check their order relative to each other.
inline std::vector<std::string> allModelNotifications() {
    return {NOTIFY_CELL_CHANGED, NOTIFY_SOLVED,    NOTIFY_CLEARED,  NOTIFY_SELECTED_CHANGED, NOTIFY_GROUP_START,
            NOTIFY_GROUP_END,    NOTIFY_UNDO_START, NOTIFY_UNDO_END, NOTIFY_REDO_START,       NOTIFY_REDO_END,
            NOTIFY_CONFLICTS,    NOTIFY_PENCIL_MARKS};
}

// Everything of a board that a save and reload must reproduce.
struct BoardSnapshot {
    std::vector<int32_t> current;
    std::map<int32_t, std::vector<int32_t>> marks;
    std::map<int32_t, std::vector<int32_t>> excluded;
    std::vector<std::string> history;
    // Stays comparable for a board without a history, where it is -1.
    int32_t position = 0;

    // Copies everything into plain containers, so the snapshot keeps its content when the board
    // changes afterwards.
    static BoardSnapshot of(const VxSudModelBoard& board) {
        BoardSnapshot s;
        for (int32_t i = 0; i < board.getCellsCount(); ++i) s.current.push_back(board.getCellCurrent(i));
        // A cell whose set became empty holds nothing.
        for (const auto& [cell, set] : board.allPencilMarks())
            if (!set->empty()) s.marks[cell] = set->values();
        for (const auto& [cell, set] : board.allExcludedPencilmarks())
            if (!set->empty()) s.excluded[cell] = set->values();
        VxGenModelHistory* h = board.getHistory();
        for (int32_t i = 0; h && i < h->getLength(); ++i) {
            VxGenModelHistoryNode* node = h->nodeAt(i);
            std::string text = node->getDataType();
            // Cell nodes also record cell, old and new value, with -99 for an absent one: cell 12
            // going from absent to 5 ends in " 12 -99 5". Other nodes are compared by type alone.
            if (auto* c = dynamic_cast<VxGenModelCellHistoryNode*>(node))
                text += " " + std::to_string(c->getCellIndex()) + " " + std::to_string(c->getFromValue().value_or(-99)) +
                        " " + std::to_string(c->getToValue().value_or(-99));
            s.history.push_back(text);
        }
        s.position = h ? h->getPosition() : -1;
        return s;
    }
    // Compares every field, so a new field counts at once; text() has to be extended by hand, or a
    // mismatch may print two equal texts.
    bool operator==(const BoardSnapshot&) const = default;

    std::string text() const {
        auto join = [](const std::vector<int32_t>& v) {
            std::string out;
            for (int32_t x : v) out += std::to_string(x) + " ";
            return out;
        };
        auto sets = [&](const std::map<int32_t, std::vector<int32_t>>& m) {
            std::string out;
            for (const auto& [k, v] : m) out += std::to_string(k) + ":[" + join(v) + "] ";
            return out;
        };
        std::string out = "values " + join(current) + "\nmarks " + sets(marks) + "\nexcluded " + sets(excluded) +
                          "\nposition " + std::to_string(position) + "\n";
        for (const auto& h : history) out += "  " + h + "\n";
        return out;
    }
};

// GoogleTest finds this through the namespace of BoardSnapshot and uses it to print both sides of
// a failed comparison.
inline void PrintTo(const BoardSnapshot& s, std::ostream* os) { *os << "\n" << s.text(); }

// A cell generally shares its blocks with itself, so callers comparing cells must rule out a == b,
// as the conflict check below does.
inline bool shareBlock(const VxSudModelBoard& board, int32_t a, int32_t b) {
    const auto* blocks = board.blocksForCell(a);
    if (!blocks) return false;
    for (const auto& block : *blocks)
        if (block->containsValue(b)) return true;
    return false;
}

// The board's invariants: counts (solved, filled, wrong) equal a recount, conflicts are
// symmetric and complete, the digit and mark indexes agree with the values and marks.
inline void expectInvariants(const VxSudModelBoard& board, const std::string& context) {
    SCOPED_TRACE(context);
    int32_t n = board.getCellsCount();
    int32_t solved = 0, filled = 0, wrong = 0;
    for (int32_t i = 0; i < n; ++i) {
        solved += board.getIsCellSolved(i);
        filled += board.getIsCellFilled(i);
        // An empty cell is not wrong; a filled one is when it differs from the solution.
        wrong += board.getCellCurrent(i) != board.emptyValue() && board.getCellCurrent(i) != board.getCellSolution(i);
    }
    EXPECT_EQ(board.getSolvedCount(), solved);
    EXPECT_EQ(board.getFilledCount(), filled);
    EXPECT_EQ(board.getWrongCount(), wrong);
    // The flat cell tables the solver reads agree with the values and exclusions.
    ASSERT_EQ(board.cellWords().size(), size_t(n));
    // The size checks are ASSERTs because the loop below indexes these tables; a short one ends
    // the function instead of being read past its end.
    ASSERT_EQ(board.cellDigits().size(), size_t(n));
    ASSERT_EQ(board.excludedDigitBits().size(), size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t digit = board.getCellDigit(i);
        const bool empty = board.getCellCurrent(i) == board.emptyValue();
        // Bit d stands for digit d and bit 0 for an empty cell: digit 5 gives 32, an empty cell 1,
        // and a filled cell whose digit is outside 1 to 30 gives 0.
        const uint32_t word = (!empty && digit > 0 && digit <= 30 ? uint32_t(1) << digit : 0) | uint32_t(empty);
        EXPECT_EQ(board.cellWords()[size_t(i)], word) << "word of cell " << i;
        EXPECT_EQ(board.cellDigits()[size_t(i)], digit) << "digit of cell " << i;
        // Rebuilt with the same bit positions: exclusions 2 and 5 give 4 + 32 = 36.
        uint32_t excluded = 0;
        const auto exclusions = board.excludedPencilMarksForCell(i);
        for (int32_t d : *exclusions)
            if (d > 0 && d <= 30) excluded |= uint32_t(1) << d;
        EXPECT_EQ(board.excludedDigitBits()[size_t(i)], excluded) << "exclusions of cell " << i;
    }
    for (int32_t d = 1; d < board.getValuesCount(); ++d) {
        // Both lists are filled in ascending cell order, and vectors compare element by element,
        // so the board's indexes must return their cells in that order too.
        std::vector<int32_t> withDigit, marked;
        for (int32_t i = 0; i < n; ++i) {
            if (board.getCellDigit(i) == d) withDigit.push_back(i);
            if (board.hasPencilMark(d, i)) marked.push_back(i);
        }
        EXPECT_EQ(board.cellsWithCurrentValue(d)->values(), withDigit) << "digit " << d;
        EXPECT_EQ(board.cellsWithPencilMarkValue(d)->values(), marked) << "marks of digit " << d;
    }
    int32_t markCount = 0;
    for (const auto& [cell, set] : board.allPencilMarks()) markCount += set->count();
    EXPECT_EQ(board.getMarkCount(), markCount);
    // Each cell is compared with every other one, a slow but independent recount. A cell without a
    // digit skips the inner loop, so its expected list is empty and the board must report no
    // conflicts for it.
    for (int32_t a = 0; a < n; ++a) {
        std::vector<int32_t> expected;
        int32_t da = board.getCellDigit(a);
        for (int32_t b = 0; b < n && da != 0; ++b)
            if (b != a && board.getCellDigit(b) == da && shareBlock(board, a, b)) expected.push_back(b);
        EXPECT_EQ(board.conflictsForCell(a)->values(), expected) << "conflicts of cell " << a;
        EXPECT_EQ(board.hasConflictsForCell(a), !expected.empty());
    }
    VxGenModelHistory* h = board.getHistory();
    // ASSERT, because the next lines dereference the history.
    ASSERT_NE(h, nullptr);
    EXPECT_GE(h->getPosition(), 0);
    // The position may equal the length: with 3 nodes, 0 to 3 are valid.
    EXPECT_LE(h->getPosition(), h->getLength());
}

}  // namespace boardtest
