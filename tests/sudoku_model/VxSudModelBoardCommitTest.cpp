// Committing the assistant's hints among the player's moves: a board that nobody observes
// ends every step exactly as an observed one (history, saved files, conflicts, selection,
// result); the notifications of a commit tell what changed; observers that come or go
// during a commit are served from then on.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>

#include "../board_support/BoardTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "generic/model/VxGenModelUpdateNotification.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

namespace {

using namespace boardtest;

std::string text(const std::optional<int32_t>& v) { return v ? std::to_string(*v) : "none"; }

// Every model notification with its contents, as "name cell old new".
class ContentLog {
public:
    explicit ContentLog(const VxSudModelBoard* board) {
        for (const std::string& name : allModelNotifications())
            engine::NotificationCenter::shared().addObserver(this, name, [this, board](engine::Ref* payload) {
                auto* n = dynamic_cast<VxGenModelUpdateNotification*>(payload);
                ASSERT_NE(n, nullptr);
                EXPECT_EQ(n->getSender(), board);
                entries.push_back(Entry{n->getName(), n->getCellIndex(), n->getOldValue(), n->getNewValue()});
            });
    }
    ~ContentLog() { engine::NotificationCenter::shared().removeAllObservers(this); }
    ContentLog(const ContentLog&) = delete;
    ContentLog& operator=(const ContentLog&) = delete;

    struct Entry {
        std::string name;
        int32_t cell;
        std::optional<int32_t> from, to;
        std::string text() const { return name + " " + std::to_string(cell) + " " + ::text(from) + " " + ::text(to); }
    };
    std::vector<Entry> entries;
};

// The history as "queue.xml" holds it.
std::string historyXml(const VxSudModelBoard& board) {
    VxGenModelHistory* history = board.getHistory();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("history");
    root.append_attribute("position").set_value(history->getPosition());
    for (int32_t i = 0; i < history->getLength(); ++i)
        history->encodeHistoryNode(history->nodeAt(i), root.append_child("node"));
    std::ostringstream out;
    doc.save(out, "\t");
    return out.str();
}

// The progress record as "save.xml" holds it.
std::string saveXml(VxSudModelBoard& board) {
    auto save = VxSudFormatSave::create();
    board.update(save.get());
    pugi::xml_document doc;
    save->toXML(doc.append_child("save"));
    std::ostringstream out;
    doc.save(out, "\t");
    return out.str();
}

// All that a step leaves behind on a board.
struct Outcome {
    std::string action;
    int32_t result = 0;
    BoardSnapshot snapshot;
    std::vector<std::vector<int32_t>> conflicts;
    std::vector<int32_t> wrong;
    int32_t selectedRow = 0, selectedCol = 0, errors = 0;
    std::string history, save;
    bool operator==(const Outcome&) const = default;

    static Outcome of(VxSudModelBoard& board, std::string action, int32_t result) {
        Outcome o;
        o.action = std::move(action);
        o.result = result;
        o.snapshot = BoardSnapshot::of(board);
        for (int32_t cell = 0; cell < board.getCellsCount(); ++cell)
            o.conflicts.push_back(board.conflictsForCell(cell)->values());
        o.wrong = board.getWrongCells()->values();
        o.selectedRow = board.getSelectedRow();
        o.selectedCol = board.getSelectedCol();
        o.errors = board.getErrorsInPuzzle();
        o.history = historyXml(board);
        o.save = saveXml(board);
        return o;
    }
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << o.action << " -> " << o.result << " selected " << o.selectedRow << "," << o.selectedCol << "\n"
        << o.snapshot.text();
}

// Checks that the notifications of one commit tell what it changed: one cell change with
// its old and new digit, every cell whose conflicts appeared or vanished, every mark
// removed, the group around the changes when recorded, the selection when it moved.
void expectNotificationsTell(const std::vector<ContentLog::Entry>& entries, const Outcome& before,
                             const Outcome& after, const VxSudModelBoard& board, const SudNextMoveHintData& hint,
                             bool record) {
    std::vector<std::string> all;
    for (const auto& e : entries) all.push_back(e.text());
    SCOPED_TRACE(::testing::PrintToString(all));
    auto count = [&](const std::string& name, int32_t cell) {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const ContentLog::Entry& e) { return e.name == name && e.cell == cell; });
    };
    bool changed = false;
    for (int32_t cell = 0; cell < board.getCellsCount(); ++cell) {
        const int32_t from = before.snapshot.current[size_t(cell)], to = after.snapshot.current[size_t(cell)];
        if (from != to) {
            changed = true;
            ASSERT_EQ(count(NOTIFY_CELL_CHANGED, cell), 1) << "cell " << cell;
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const auto& e) { return e.name == NOTIFY_CELL_CHANGED && e.cell == cell; });
            EXPECT_EQ(it->from, from);
            EXPECT_EQ(it->to, to);
        } else {
            EXPECT_EQ(count(NOTIFY_CELL_CHANGED, cell), 0) << "cell " << cell;
        }
        if (before.conflicts[size_t(cell)].empty() != after.conflicts[size_t(cell)].empty()) {
            EXPECT_GE(count(NOTIFY_CONFLICTS, cell), 1) << "conflicts of cell " << cell;
        }
    }
    for (const auto& [cell, digits] : before.snapshot.marks) {
        auto now = after.snapshot.marks.find(cell);
        for (int32_t digit : digits) {
            const bool kept = now != after.snapshot.marks.end() &&
                              std::find(now->second.begin(), now->second.end(), digit) != now->second.end();
            if (kept) continue;
            changed = true;
            EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
                return e.name == NOTIFY_PENCIL_MARKS && e.cell == cell && e.from == digit && e.to == 0;
            })) << "mark " << digit << " of cell " << cell;
        }
    }
    changed = changed || before.snapshot.excluded != after.snapshot.excluded;
    if (record && changed && !board.getIsSolved()) {
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.front().name, NOTIFY_GROUP_START);
        EXPECT_EQ(count(NOTIFY_GROUP_END, -1), 1);
    }
    int32_t row = 0, col = 0;
    ASSERT_TRUE(board.getCellRowCol(hint.cell, row, col));
    const bool moved = before.selectedRow != row || before.selectedCol != col;
    EXPECT_EQ(count(NOTIFY_SELECTED_CHANGED, hint.cell), moved ? 1 : 0);
    if (moved) {
        EXPECT_EQ(entries.back().name, NOTIFY_SELECTED_CHANGED);
    }
}

// Plays one step: mostly the assistant's hint, committed as one undo step or without a
// record; now and then a player's digit (often a wrong one), a mark, the automatic marks,
// an undo or a redo. The boards of one seed take the same steps while they stay alike.
class Script {
public:
    explicit Script(uint32_t seed) : rng_(seed) {}

    // The step's outcome; hint and record tell the commit when the step was one.
    Outcome step(VxSudModelBoard& board, engine::RefPtr<SudNextMoveHintData>* hint, bool* record) {
        const int r = pick(0, 19);
        if (r < 13) {
            *record = r != 0;
            if (board.getNextMoveHintCategory() >= 0) {
                *hint = board.getCurrentMoveHintData();
                const std::string what = "commit " + (*hint)->description() + (*record ? "" : " unrecorded");
                return Outcome::of(board, what, board.commitHintMove(hint->get(), *record));
            }
            // No hint while entries are wrong: take one back.
            board.undo();
            return Outcome::of(board, "no hint, undo", 0);
        }
        hint->reset();
        // The player never changes a given.
        int32_t cell = pick(0, board.getCellsCount() - 1);
        while (board.getCellInitial(cell) < 0) cell = pick(0, board.getCellsCount() - 1);
        const int32_t digit = pick(1, board.getValuesCount() - 1);
        switch (r) {
            case 13:
            case 14:
                board.startHistoryGroup();
                board.setCellCurrent(cell, digit, true, nullptr);
                board.endHistoryGroup();
                return Outcome::of(board, "digit " + std::to_string(digit) + " in " + std::to_string(cell), 0);
            case 15: board.addPencilMark(digit, cell, true); return Outcome::of(board, "mark", 0);
            case 16: board.autofilMarks(); return Outcome::of(board, "automatic marks", 0);
            case 17: board.undo(); return Outcome::of(board, "undo", 0);
            case 18: board.redo(); return Outcome::of(board, "redo", 0);
            default: board.undo(true); return Outcome::of(board, "undo and discard", 0);
        }
    }

private:
    int32_t pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng_); }
    std::mt19937 rng_;
};

TEST(SudokuBoardCommit, UnobservedBoardsEndEveryStepAsObservedOnes) {
    engine::ScopedManualClock clock;  // both boards' progress records carry one time
    engine::ScopedLogCapture quiet;   // hint descriptions look their names up without a host
    uint32_t seed = 1523;
    int commits = 0, wrongCommits = 0;
    for (const char* fixture : {"classic", "mini", "diagonal", "irregular", "oddeven", "sum", "chain", "multi"}) {
        SCOPED_TRACE(fixture);
        auto observed = fixtureBoard(fixture);
        auto plain = fixtureBoard(fixture);
        ASSERT_TRUE(observed && plain);
        Script observedScript(seed), plainScript(seed);
        ++seed;
        Outcome before = Outcome::of(*observed, "start", 0);
        for (int step = 0; step < 150 && !observed->getIsSolved(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            engine::RefPtr<SudNextMoveHintData> hint, plainHint;
            bool record = false, plainRecord = false;
            // Observers listen only while the observed board takes its step.
            auto log = std::make_unique<ContentLog>(observed.get());
            const Outcome after = observedScript.step(*observed, &hint, &record);
            const std::vector<ContentLog::Entry> entries = std::move(log->entries);
            log.reset();
            ASSERT_EQ(plainScript.step(*plain, &plainHint, &plainRecord), after);
            expectInvariants(*observed, after.action);
            if (hint) {
                ++commits;
                EXPECT_EQ(after.result, int32_t(after.wrong.size()));
                wrongCommits += after.result > 0;
                expectNotificationsTell(entries, before, after, *observed, *hint, record);
            }
            before = after;
        }
    }
    // The walk committed hints, also on boards holding wrong digits.
    EXPECT_GT(commits, 300);
    EXPECT_GT(wrongCommits, 10);
}

TEST(SudokuBoardCommit, ObserversThatComeOrGoDuringACommitAreServedFromThenOn) {
    auto board = fixtureBoard("classic");
    ASSERT_TRUE(board);
    // Nobody listens to a first commit: the board has met every name of a commit unheard.
    ASSERT_GE(board->getNextMoveHintCategory(), 0);
    board->commitHintMove(board->getCurrentMoveHintData(), true);
    board->setSelectedCell(4, 4);
    ASSERT_GE(board->getNextMoveHintCategory(), 0);
    engine::RefPtr<SudNextMoveHintData> hint = board->getCurrentMoveHintData();
    ASSERT_FALSE(hint->removedCandidates);

    // The group's opening adds a listener of cell changes and drops the one of the group's end.
    std::vector<std::string> heard;
    int opener = 0, changes = 0, closer = 0;
    auto& center = engine::NotificationCenter::shared();
    center.addObserver(&opener, NOTIFY_GROUP_START, [&](engine::Ref*) {
        heard.push_back("start");
        center.addObserver(&changes, NOTIFY_CELL_CHANGED, [&](engine::Ref*) { heard.push_back("changed"); });
        center.removeAllObservers(&closer);
    });
    center.addObserver(&closer, NOTIFY_GROUP_END, [&](engine::Ref*) { heard.push_back("end"); });
    board->commitHintMove(hint.get(), true);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "changed"}));
    for (const void* observer : {&opener, &changes, &closer}) center.removeAllObservers(observer);

    // Once the listeners are gone, nothing reaches them.
    heard.clear();
    ASSERT_GE(board->getNextMoveHintCategory(), 0);
    board->commitHintMove(board->getCurrentMoveHintData(), true);
    EXPECT_TRUE(heard.empty());
}

TEST(SudokuBoardCommit, EveryNameIsAnsweredForItselfAlsoPastTheBoardsTableOfNames) {
    auto board = fixtureBoard("classic");
    ASSERT_TRUE(board);
    // More names than the board keeps answers for, every third one observed; then every
    // other third one too, the board having met them all unheard.
    std::vector<std::string> names;
    for (int i = 0; i < 70; ++i) names.push_back("name " + std::to_string(i));
    std::vector<int> heard(names.size(), 0);
    auto& center = engine::NotificationCenter::shared();
    int observer = 0;
    auto observe = [&](size_t first) {
        for (size_t i = first; i < names.size(); i += 3)
            center.addObserver(&observer, names[i], [&heard, i](engine::Ref* payload) {
                ASSERT_NE(dynamic_cast<VxGenModelUpdateNotification*>(payload), nullptr);
                ++heard[i];
            });
    };
    auto postAll = [&] {
        for (int round = 0; round < 3; ++round)
            for (const std::string& name : names) board->dispatchEvent(name.c_str(), 4, 1, 2);
    };
    observe(0);
    postAll();
    observe(1);
    postAll();
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(heard[i], i % 3 == 0 ? 6 : i % 3 == 1 ? 3 : 0) << names[i];
    center.removeAllObservers(&observer);
}

}  // namespace
