// The board model ranks the simple steps before it makes their records, and a solver keeps
// its tables from one request to the next (and from one board to another of the same
// layout). Both must leave every answer as the plain way gives it: every record of
// possibleSteps, ranked by category, distance and order.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "KillerPuzzles.h"
#include "SolverTestBoards.h"

namespace {

using namespace solvertest;

const std::string kCorpusFolder = std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus";

// What the solver puts into a record (describe adds the model's ranking).
std::string describeRecord(const SudNextMoveHintData* hint) {
    if (!hint) return "none";
    std::ostringstream text;
    text << "cell " << hint->cell << " value " << hint->value << " type " << hint->type << " advanced "
         << hint->advancedType << " block " << hint->block << " reasons";
    if (hint->reasonCells)
        for (int32_t cell : *hint->reasonCells) text << " " << cell;
    text << " blocks " << (hint->reasonBlocks ? hint->reasonBlocks->description() : "-") << " "
         << hint->blocks.description() << " removed";
    if (hint->removedCandidates)
        for (const auto& candidate : *hint->removedCandidates) text << " " << candidate->description();
    return text.str();
}

std::string describe(const SudNextMoveHintData* hint) {
    if (!hint) return "none";
    return describeRecord(hint) + " category " + std::to_string(hint->category) + " distance " +
           std::to_string(hint->distance) + " id " + std::to_string(hint->moveId);
}

// The choice made from the records: category, distance to the selected cell, then the
// order found, through the rank key.
SudHintPtr rankedFromRecords(VxSudModelBoard& board, const SudHintList& records) {
    if (board.getIsSolved()) return nullptr;
    int32_t selectedRow = 0, selectedCol = 0;
    const bool selected = board.getCellRowCol(board.getSelectedCellIndex(), selectedRow, selectedCol);
    SudHintPtr best;
    std::map<std::pair<int32_t, int32_t>, int32_t> seen;
    for (const SudHintPtr& hint : records) {
        hint->convertTypeToCategory();
        int32_t row = 0, col = 0;
        hint->distance = selected && board.getCellRowCol(hint->cell, row, col)
                             ? VxSudModelBoard::cellsDistance(selectedRow, selectedCol, row, col)
                             : 0;
        const int32_t n = ++seen[{hint->category, hint->distance}];
        hint->moveId = VxSudModelBoard::moveFullId(hint->distance, hint->category, n);
        if (!best || hint->moveId < best->moveId) best = hint;
    }
    return best;
}

// At every position of a solve by hints: the model's choice is the choice from every
// record (for several selected cells while there are placements), and the solver's step
// kinds are the records' types (all of them, or those of the lowest category).
void checkSolve(VxSudModelBoard& board, const std::string& name) {
    const int32_t rows = board.getRowsCount(), cols = board.getColsCount();
    const std::pair<int32_t, int32_t> selections[] = {{0, 0}, {rows / 2, cols / 2}, {rows - 1, 0}, {-1, -1}};
    for (int step = 0; step < 2000 && !board.getIsSolved(); ++step) {
        SCOPED_TRACE(name + ", step " + std::to_string(step));
        const SudHintList records = stepsOf(board);
        const bool placements = !records.empty() && !records.front()->removedCandidates;
        const int32_t row = board.getSelectedRow(), col = board.getSelectedCol();
        for (const auto& [r, c] : selections) {
            if (placements) board.setSelectedCell(r, c);
            EXPECT_EQ(describe(board.findoutNextMoves().get()), describe(rankedFromRecords(board, records).get()))
                << "selected " << board.getSelectedRow() << "," << board.getSelectedCol();
            if (!placements) break;
        }
        board.setSelectedCell(row, col);

        auto solver = SudSolver::create();
        solver->setBoard(&board);
        ASSERT_TRUE(solver->startRequest());
        std::vector<std::pair<int32_t, int32_t>> all, lowest, kinds, lowestKinds;
        int32_t lowestCategory = INT32_MAX;
        for (const SudHintPtr& record : records) {
            if (record->removedCandidates) break;
            all.push_back({record->cell, record->type});
            lowestCategory = std::min(lowestCategory, SudNextMoveHintData::categoryOf(record->type, 0, 0));
        }
        for (const auto& entry : all)
            if (SudNextMoveHintData::categoryOf(entry.second, 0, 0) == lowestCategory) lowest.push_back(entry);
        for (const SudSimpleStepKind& kind : solver->simpleStepKinds()) kinds.push_back({kind.cell, kind.type});
        for (const SudSimpleStepKind& kind : solver->simpleStepKinds(true))
            lowestKinds.push_back({kind.cell, kind.type});
        EXPECT_EQ(kinds, all);
        EXPECT_EQ(lowestKinds, lowest);
        // The records made after the kinds (from what they found) are the plain ones.
        for (const SudHintPtr& record : records) {
            if (record->removedCandidates) break;
            EXPECT_EQ(describeRecord(solver->findSimpleStep(record->cell).get()), describeRecord(record.get()));
        }
        if (::testing::Test::HasFailure()) return;

        // The board's own request (its record made in the last record's storage, which only
        // the board held) gives the same hint.
        if (board.getNextMoveHintCategory() < 0) break;
        EXPECT_EQ(describe(board.getCurrentMoveHintData()), describe(rankedFromRecords(board, records).get()));
        board.commitHintMove(board.getCurrentMoveHintData(), true);
    }
}

TEST(HintRanking, ModelChoiceIsTheChoiceFromEveryRecordOverTheCorpus) {
    // Every classic file, mini (6 x 6) and the first mega puzzle (16 x 16).
    for (const std::string& file : corpusFileNames(kCorpusFolder)) {
        std::vector<CorpusLine> lines = readCorpus(kCorpusFolder + "/" + file);
        if (file == "mega.txt") lines.resize(std::min<size_t>(lines.size(), 1));
        for (const CorpusLine& line : lines) {
            auto board = makeBoard(line.puzzle, line.solution);
            ASSERT_TRUE(board) << line.puzzle;
            checkSolve(*board, file + " " + line.puzzle);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(HintRanking, ModelChoiceIsTheChoiceFromEveryRecordOnVariants) {
    // Cages (no givens), a diagonal, odd and even cells, a player's exclusions.
    for (uint32_t seed = 1; seed <= 2; ++seed) {
        const KillerPuzzle killer = makeKillerPuzzle(6, seed);
        auto board = makeBoard(killer.emptyGrid(), killer.solution, killer.options());
        checkSolve(*board, "killer " + std::to_string(seed));
    }
    const CorpusLine line = readCorpus(kCorpusFolder + "/classic-subsets.txt").front();
    BoardOptions options;
    // An extra complete block the solution keeps: row r's cell of digit r + 1.
    ExtraBlock diagonal{"diagonal", {}, -1};
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            if (digitOf(line.solution[size_t(at(row, col))]) == row + 1) diagonal.cells.push_back(at(row, col));
    options.extraBlocks.push_back(diagonal);
    for (int cell = 0; cell < 81; cell += 7) {
        const int digit = digitOf(line.solution[size_t(cell)]);
        options.specialCells.push_back({cell, digit % 2 ? "odd" : "even"});
    }
    auto board = makeBoard(line.puzzle, line.solution, options);
    ASSERT_TRUE(board);
    exclude(*board, 1, {1, 2});
    checkSolve(*board, "diagonal, odd and even");
}

TEST(HintRanking, AHintSomebodyKeepsIsLeftAsItWas) {
    // Placements of every kind one after another: each kept hint stays as it was made while
    // the board answers further requests.
    const std::vector<CorpusLine> lines = readCorpus(kCorpusFolder + "/classic-subsets.txt");
    auto board = makeBoard(lines[0].puzzle, lines[0].solution);
    std::vector<std::pair<SudHintPtr, std::string>> kept;
    for (int step = 0; step < 40 && board->getNextMoveHintCategory() >= 0; ++step) {
        SudHintPtr hint(board->getCurrentMoveHintData());
        kept.emplace_back(hint, describe(hint.get()));
        board->commitHintMove(hint.get(), true);
    }
    ASSERT_EQ(kept.size(), 40u);
    for (size_t i = 1; i < kept.size(); ++i) EXPECT_NE(kept[i].first, kept[i - 1].first);
    for (const auto& [hint, text] : kept) EXPECT_EQ(describe(hint.get()), text);

    // The same for a kept set of reason blocks alone.
    auto other = makeBoard(lines[0].puzzle, lines[0].solution);
    std::vector<std::pair<engine::RefPtr<VxGenModelIntSet>, std::string>> sets;
    while (other->getNextMoveHintCategory() >= 0) {
        const SudNextMoveHintData* hint = other->getCurrentMoveHintData();
        if (hint->reasonBlocks) sets.emplace_back(hint->reasonBlocks, hint->reasonBlocks->description());
        other->commitHintMove(other->getCurrentMoveHintData(), true);
    }
    ASSERT_GT(sets.size(), 10u);
    for (const auto& [set, text] : sets) EXPECT_EQ(set->description(), text);
}

TEST(HintRanking, BoardsOfOneLayoutShareTheTablesButNotTheirBlockIds) {
    const std::vector<CorpusLine> lines = readCorpus(kCorpusFolder + "/classic-simple.txt");
    auto a = makeBoard(lines[0].puzzle, lines[0].solution);
    auto b = makeBoard(lines[0].puzzle, lines[0].solution);
    EXPECT_EQ(a->getStructureStamp(), b->getStructureStamp());
    const int32_t offset = b->allBlocksByUniqueId().begin()->first - a->allBlocksByUniqueId().begin()->first;
    ASSERT_NE(offset, 0);

    // A request on a, then on b (the tables of a serve b): the same step, named by b's blocks.
    for (int step = 0; step < 30; ++step) {
        ASSERT_GE(a->getNextMoveHintCategory(), 0);
        ASSERT_GE(b->getNextMoveHintCategory(), 0);
        const SudNextMoveHintData* ha = a->getCurrentMoveHintData();
        const SudNextMoveHintData* hb = b->getCurrentMoveHintData();
        EXPECT_EQ(hb->cell, ha->cell);
        EXPECT_EQ(hb->value, ha->value);
        EXPECT_EQ(hb->type, ha->type);
        EXPECT_EQ(hb->block, ha->block + offset);
        ASSERT_TRUE(b->blockByUniqueId(hb->block));
        EXPECT_TRUE(b->blockByUniqueId(hb->block)->containsValue(hb->cell));
        std::vector<int32_t> shifted;
        if (ha->reasonBlocks)
            for (int32_t id : *ha->reasonBlocks) shifted.push_back(id + offset);
        EXPECT_EQ(hb->reasonBlocks ? members(hb->reasonBlocks.get()) : std::vector<int32_t>{}, shifted);
        a->commitHintMove(a->getCurrentMoveHintData(), true);
        b->commitHintMove(b->getCurrentMoveHintData(), true);
    }

    // Another layout gets a stamp of its own, and so does a board whose odd and even
    // cells differ.
    BoardOptions odd;
    odd.specialCells.push_back({0, "odd"});
    auto c = makeBoard(lines[0].puzzle, lines[0].solution, odd);
    auto mini = makeBoard(readCorpus(kCorpusFolder + "/mini.txt").front().puzzle);
    EXPECT_NE(c->getStructureStamp(), a->getStructureStamp());
    EXPECT_NE(mini->getStructureStamp(), a->getStructureStamp());
    EXPECT_NE(mini->getStructureStamp(), c->getStructureStamp());
}

// The hint of a request on a thread of its own: its solver tables are new, so it reads
// the whole board.
std::string freshRequest(VxSudModelBoard& board) {
    std::string text;
    std::thread([&] { text = describe(board.findoutNextMoves().get()); }).join();
    return text;
}

TEST(HintRanking, TablesKeptFromTheLastRequestGiveWhatAFreshReadGives) {
    // Two boards of one layout, played in turns: hints committed, undone and redone,
    // exclusions added and removed, a board cleared. After each action both boards'
    // requests on this thread (tables kept from the last request, on the same board or
    // the other) equal a fresh read.
    const std::vector<CorpusLine> lines = readCorpus(kCorpusFolder + "/classic-subsets.txt");
    ASSERT_GE(lines.size(), 2u);
    engine::RefPtr<VxSudModelBoard> boards[] = {makeBoard(lines[0].puzzle, lines[0].solution),
                                                makeBoard(lines[1].puzzle, lines[1].solution)};
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int step = 0; step < 400; ++step) {
        VxSudModelBoard& board = *boards[pick(0, 1)];
        const int r = pick(0, 99);
        std::string what;
        if (r < 55) {
            what = "commit";
            if (board.getNextMoveHintCategory() >= 0) board.commitHintMove(board.getCurrentMoveHintData(), true);
        } else if (r < 70) {
            what = "undo";
            board.undo();
        } else if (r < 80) {
            what = "redo";
            board.redo();
        } else if (r < 92) {
            const int32_t cell = pick(0, 80), digit = pick(1, 9);
            what = "exclusion of " + std::to_string(digit) + " in " + std::to_string(cell);
            if (pick(0, 1)) board.userExcludedPencilMark(digit, cell, true);
            else board.userRemovedExcludedPencilMark(digit, cell);
        } else if (r < 94) {
            what = "clear";
            board.clear();
        } else {
            what = "several commits";
            for (int k = 0; k < 40 && board.getNextMoveHintCategory() >= 0; ++k)
                board.commitHintMove(board.getCurrentMoveHintData(), true);
        }
        for (auto& each : boards) {
            SCOPED_TRACE("step " + std::to_string(step) + ", " + what);
            EXPECT_EQ(describe(each->findoutNextMoves().get()), freshRequest(*each));
        }
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
