/*
 * Builds sudoku boards from puzzle and progress records and checks the state they open in: cells,
 * grid positions, blocks, givens, marks, conflicts and special cells. Small XML texts are parsed
 * into a pair of records that go to the board's create call, while whole variants come from the
 * shared fixtures. Throughout, a negative source number is a given, a positive one is the solution
 * of a cell the player must fill, and 0 in the current values means empty. Records that break the
 * size or index limits must be refused or, for progress, dropped.
 */
#include <gtest/gtest.h>

#include "../board_support/BoardTestSupport.h"
#include "engine/base/Log.h"
#include "generic/format/VxGenFormatTokens.h"

namespace {

using namespace boardtest;
using engine::RefPtr;

// Both members start as fresh records, so a test without a progress document still passes a real,
// blank save record to the board.
struct Records {
    RefPtr<VxSudFormatData> data = VxSudFormatData::create();
    RefPtr<VxSudFormatSave> save = VxSudFormatSave::create();
};

// Records from a puzzle "data" element and, optionally, a progress document.
Records records(const std::string& dataXml, const std::string& saveXml = "") {
    // The parse checks are EXPECTs, so they also hold for the bad records used further down: those
    // texts must load without error, and it is the board that refuses them.
    Records r;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(dataXml.c_str()));
    std::string error;
    EXPECT_TRUE(r.data->fromXML(doc.document_element(), &error)) << error;
    if (!saveXml.empty()) {
        pugi::xml_document save;
        EXPECT_TRUE(save.load_string(saveXml.c_str()));
        EXPECT_TRUE(r.save->fromXML(save.document_element(), &error)) << error;
    }
    return r;
}

// A 4-digit board of one row "0 1 2 3" and one more row with a gap.
const char* kSmall =
    "<data><dimensions width='4' height='2'/><source>-4 3 -1 2 1 4</source>"
    "<placement><row y='0'>0 1 2 3</row><row y='1'>4 -1 5 -7</row></placement>"
    "<blocks><block type='row'>0 1 2 3</block><block type='cage'>4 5</block></blocks></data>";

TEST(SudokuBoardBuild, EveryVariantBuildsFromItsFile) {
    struct Case {
        const char* name;
        int cells, digits;
        bool irregular;
    } cases[] = {{"classic", 81, 9, false},  {"mini", 36, 6, false},   {"diagonal", 81, 9, false},
                 {"irregular", 36, 6, true}, {"oddeven", 36, 6, false}, {"sum", 36, 6, false},
                 {"chain", 36, 6, false},    {"multi", 66, 6, false},   {"mega", 144, 12, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto puzzle = readFixture(c.name);
        auto* data = static_cast<VxSudFormatData*>(puzzle->getData());
        auto board = fixtureBoard(c.name);
        // A failed ASSERT leaves the whole test, so a variant that does not build also keeps the
        // later ones in the table from being tried.
        ASSERT_TRUE(board);
        EXPECT_EQ(board->getCellsCount(), c.cells);
        // The count includes 0 for an empty cell, so a board of 9 digits reports 10 values.
        EXPECT_EQ(board->getValuesCount(), c.digits + 1);
        EXPECT_EQ(board->hasIrregularBlocks(), c.irregular);
        int givens = 0;
        for (int i = 0; i < c.cells; ++i) {
            // The sign is kept on both sides: a token of -4 gives solution -4 and current -4,
            // while 4 gives solution 4 and current 0. Code that wants the bare digit of a given
            // must take the absolute value.
            int v = VxGenFormatTokens::intValue(data->getSource()[size_t(i)]);
            EXPECT_EQ(board->getCellSolution(i), v);
            EXPECT_EQ(board->getCellCurrent(i), v < 0 ? v : 0);
            givens += v < 0;
            // Every cell is placed where the placement table says and lies in a block.
            EXPECT_EQ(board->getCellIndex(board->getCellPosition(i).get()), i);
            ASSERT_NE(board->blocksForCell(i), nullptr);
            EXPECT_FALSE(board->blocksForCell(i)->empty());
        }
        EXPECT_EQ(board->getGivensCount(), givens);
        // On a fresh board only givens are filled, and they count as solved too, so all three
        // counters agree. The board still reports itself cleared, since givens are not player
        // input.
        EXPECT_EQ(board->getFilledCount(), givens);
        EXPECT_EQ(board->getSolvedCount(), givens);
        EXPECT_TRUE(board->getIsCleared());
        EXPECT_FALSE(board->getIsSolved());
        EXPECT_EQ(board->getSelectedCellIndex(), board->getCellIndex(0, 0));
        EXPECT_TRUE(board->getUserSelectedCell()->isEqualToPosition(0, 0));
        // Rows, columns, boxes and diagonals hold every digit; cages and chains do not.
        for (const auto& [id, block] : board->allBlocksByUniqueId()) {
            // The size test matters as well as the type: a block with fewer cells than there are
            // digits cannot hold every digit, whatever its type.
            bool full = block->getType() != SudBlockTypeSum && block->getType() != SudBlockTypeChain &&
                        block->count() == c.digits;
            EXPECT_EQ(block->getHoldsAllValues(), full) << block->description();
            EXPECT_EQ(board->blockByUniqueId(id), block.get());
            EXPECT_TRUE(board->getBlocksUniqueIds()->containsValue(id));
        }
        expectInvariants(*board, c.name);
    }
}

// Uses the six cells of kSmall: 0 and 2 are the givens 4 and 1, and cells 1, 3, 4 and 5 have the
// solutions 3, 2, 1 and 4. The second grid row has cells 4 and 5 in columns 0 and 2, with gaps
// between and after them.
TEST(SudokuBoardBuild, GivensSolutionAndGrid) {
    auto r = records(kSmall);
    auto board = VxSudModelBoard::create(r.data.get(), r.save.get());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->getValuesCount(), 5);
    EXPECT_EQ(board->getCellInitial(0), -4);
    EXPECT_EQ(board->getCellInitial(1), 0);
    EXPECT_EQ(board->getCellCurrent(2), -1);
    EXPECT_EQ(board->getGivensCount(), 2);
    // A given counts as filled and solved from the start.
    EXPECT_TRUE(board->getIsCellFilled(0));
    EXPECT_TRUE(board->getIsCellSolved(0));
    EXPECT_FALSE(board->getIsCellFilled(1));
    EXPECT_EQ(board->getRowsCount(), 2);
    EXPECT_EQ(board->getColsCount(), 4);
    // A gap returns its own negative number from the placement table, here -1 and -7, whereas a
    // position outside the grid returns INT32_MIN. Testing for a negative index covers both;
    // comparing with -1 alone would miss the second gap.
    EXPECT_EQ(board->getCellIndex(1, 1), -1);
    EXPECT_EQ(board->getCellIndex(1, 3), -7);
    EXPECT_EQ(board->getCellIndex(2, 0), INT32_MIN);
    EXPECT_EQ(board->getCellIndex(0, 4), INT32_MIN);
    EXPECT_EQ(board->getCellIndex(-1, 0), INT32_MIN);
    // The offset moves along the grid row by row, 4 columns to a row. From row 0, column 1, four
    // steps lead to row 1, column 1, which is a gap. Only the end point has to be inside: row -1,
    // column 2 plus 4 lands on cell 2.
    EXPECT_EQ(board->getCellIndexOffset(0, 1, 4), -1);
    EXPECT_EQ(board->getCellIndexOffset(-1, 2, 4), 2);
    EXPECT_EQ(board->getCellIndexOffset(0, 0, 99), INT32_MIN);
    // A cell that does not exist still gets a position object, with INT32_MIN as its row, so the
    // result can be read without a null check here.
    EXPECT_EQ(board->getCellPosition(99)->getRow(), INT32_MIN);
    EXPECT_EQ(board->getCellPosition(5)->getCol(), 2);
    EXPECT_EQ(board->getCellSolutionObject(6), std::nullopt);
    EXPECT_EQ(board->getCellCurrent(-1), INT32_MIN);
    // A type name outside the table makes a box; it is no cage.
    ASSERT_NE(board->blocksForCell(4), nullptr);
    EXPECT_EQ((*board->blocksForCell(4))[0]->getType(), SudBlockTypeBox);
    EXPECT_EQ(board->getSumBlockCount(), 0);
    // A cell without blocks gives null and not an empty list, so callers must check before they
    // look inside.
    EXPECT_EQ(board->blocksForCell(6), nullptr);
}

// The saved source puts a 2 in cell 1, where the solution is 3, next to the correct 2 in cell 3.
// The board must keep the wrong digit and show the clash, not correct it. The solved flag is
// filled in per case, so the same record serves both halves of the test.
TEST(SudokuBoardBuild, ProgressRecordGivesCurrentValuesMarksAndConflicts) {
    const std::string header =
        "<s><header><time total='5'/><flags solved='%s'/><code serial='x'/></header><data>"
        "<source>-4 2 -1 2 1 0</source>"
        "<pencilMarks><pencilMark index='5'>3 2</pencilMark><pencilMark index='1'></pencilMark></pencilMarks>"
        "<excludedPencilMarks><pencilMark index='5'>4</pencilMark></excludedPencilMarks></data></s>";
    auto withFlag = [&](const char* flag) {
        std::string s = header;
        s.replace(s.find("%s"), 2, flag);
        return s;
    };
    auto r = records(kSmall, withFlag("false"));
    auto board = VxSudModelBoard::create(r.data.get(), r.save.get());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->getCellCurrent(1), 2);
    EXPECT_EQ(board->getCellCurrent(3), 2);
    // The two 2s of the row open with their conflict shown.
    EXPECT_EQ(board->conflictsForCell(1)->values(), std::vector<int32_t>{3});
    EXPECT_EQ(board->conflictsForCell(3)->values(), std::vector<int32_t>{1});
    // The marks were saved as "3 2" and come back in ascending order. The empty mark element of
    // cell 1 adds nothing, so the total stays at 2.
    EXPECT_EQ(board->pencilMarksForCell(5)->values(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(board->getMarkCount(), 2);
    EXPECT_EQ(board->excludedPencilMarksForCell(5)->values(), std::vector<int32_t>{4});
    // Of the digits 1 to 4, the 1 is ruled out by cell 4 in the same block and the 4 by the saved
    // exclusion, which leaves 2 and 3.
    EXPECT_EQ(board->possibleCellValuesWithoutExcluded(5)->values(), (std::vector<int32_t>{2, 3}));
    EXPECT_FALSE(board->getIsCleared());
    expectInvariants(*board, "progress");

    // A progress record marked solved shows the solution whatever its own source says.
    auto solved = records(kSmall, withFlag("true"));
    auto solvedBoard = VxSudModelBoard::create(solved.data.get(), solved.save.get());
    ASSERT_TRUE(solvedBoard);
    EXPECT_TRUE(solvedBoard->getIsSolved());
    // The record's own source holds 2 for this cell; the 3 can only come from the puzzle's
    // solution.
    EXPECT_EQ(solvedBoard->getCellCurrent(1), 3);
}

TEST(SudokuBoardBuild, RecordsBreakingTheDataLimitsAreRefused) {
    const char* badData[] = {
        // A block cell beyond the cells.
        "<data><dimensions width='2' height='1'/><source>1 -2</source><placement><row y='0'>0 1</row></placement>"
        "<blocks><block type='row'>0 7</block></blocks></data>",
        // Too few placement tokens.
        "<data><dimensions width='3' height='1'/><source>1 -2 3</source><placement><row y='0'>0 1</row></placement></data>",
        // A height far beyond the placement rows (nothing is sized by it before the check).
        "<data><dimensions width='2' height='2147483647'/><source>1 -2</source><placement><row y='0'>0 1</row>"
        "</placement></data>",
        // A special cell out of range.
        "<data><dimensions width='2' height='1'/><source>1 -2</source><placement><row y='0'>0 1</row></placement>"
        "<specialCells><specialCell index='2' type='odd'/></specialCells></data>",
    };
    for (const char* xml : badData) {
        // The capture lives for one record only, so a message logged for an earlier record cannot
        // satisfy the check of a later one.
        engine::ScopedLogCapture log;
        auto r = records(xml);
        EXPECT_FALSE(VxSudModelBoard::create(r.data.get(), r.save.get())) << xml;
        // Both ways of building are tried: create with records returns null on failure, while init
        // on an existing board returns false and leaves that board with zero cells.
        auto board = VxSudModelBoard::create();
        EXPECT_FALSE(board->init(r.data.get(), r.save.get()));
        EXPECT_EQ(board->getCellsCount(), 0);
        EXPECT_TRUE(log.contains(engine::LogPriority::Error, "VxSudModelBoard::init -> invalid puzzle data")) << xml;
    }
    // A progress record with a mark on a cell that does not exist starts fresh.
    engine::ScopedLogCapture log;
    auto r = records(kSmall,
                     "<s><header><time/><flags/><code/></header><data><source>-4 3 -1 2 1 4</source>"
                     "<pencilMarks><pencilMark index='40'>1</pencilMark></pencilMarks></data></s>");
    auto board = VxSudModelBoard::create(r.data.get(), r.save.get());
    ASSERT_TRUE(board);
    // The progress source holds 3 for cell 1, yet the cell is empty: one bad mark index discards
    // the whole progress record, not just that mark. The puzzle itself still opens.
    EXPECT_EQ(board->getCellCurrent(1), 0);
    EXPECT_FALSE(board->hasPencilmarks());
    EXPECT_TRUE(log.contains(engine::LogPriority::Error, "VxSudModelBoard::init -> invalid progress data"));
}

TEST(SudokuBoardBuild, IrregularBoxes) {
    auto irregular = fixtureBoard("irregular");
    auto classic = fixtureBoard("classic");
    int irregularBoxes = 0, crossingRows = 0;
    for (const auto& [id, block] : irregular->allBlocksByUniqueId()) {
        if (block->getType() == SudBlockTypeRow) {
            EXPECT_FALSE(irregular->isBlockIrregular(block.get()));
            // A row is never irregular itself, so only the wider query can count it; the boolean
            // result adds 0 or 1.
            crossingRows += irregular->isBlockIrregularOrCrossesIrregularBlock(block.get());
        }
        irregularBoxes += irregular->isBlockIrregular(block.get());
    }
    // The jigsaw has two rectangular 2x3 boxes on top and four irregular ones below, which
    // the four lower rows cross.
    EXPECT_EQ(irregularBoxes, 4);
    EXPECT_EQ(crossingRows, 4);
    for (const auto& [id, block] : classic->allBlocksByUniqueId()) {
        EXPECT_FALSE(classic->isBlockIrregularOrCrossesIrregularBlock(block.get()));
        EXPECT_EQ(block->isRectangular(), true);
    }
    EXPECT_FALSE(classic->isBlockIrregular(nullptr));
}

// Block ids come from a sequence shared between boards, so the test compares ids with each other
// and not with fixed numbers. No other board may be built between the two, or the step of 1 would
// not hold. A copied block keeps the id of its source and does not take a new one.
TEST(SudokuBoardBuild, UniqueIdsContinueAcrossBoards) {
    auto first = fixtureBoard("mini");
    auto second = fixtureBoard("mini");
    int32_t lastOfFirst = first->allBlocksByUniqueId().back().first;
    EXPECT_EQ(second->allBlocksByUniqueId().begin()->first, lastOfFirst + 1);
    auto copy = first->allBlocksByUniqueId().begin()->second->copyBlock();
    EXPECT_EQ(copy->getUniqueId(), first->allBlocksByUniqueId().begin()->first);
    EXPECT_TRUE(copy->isEqualToSet(first->allBlocksByUniqueId().begin()->second.get()));
}

TEST(SudokuBoardBuild, CagesChainsAndSpecialCells) {
    auto sum = fixtureBoard("sum");
    EXPECT_EQ(sum->getSumBlockCount(), 6);
    for (const auto& [id, block] : sum->allBlocksByUniqueId()) {
        if (block->getType() != SudBlockTypeSum) continue;
        int32_t total = 0;
        // Solutions of givens are negative, so without the absolute value a given 4 would lower
        // the cage total by 4 when it should raise it.
        for (int32_t cell : *block) total += std::abs(sum->getCellSolution(cell));
        EXPECT_EQ(block->getSum(), total);
        EXPECT_FALSE(block->getHoldsAllValues());
    }

    auto chain = fixtureBoard("chain");
    EXPECT_EQ(chain->getBridgesCount(), 6);
    EXPECT_EQ(chain->getBridgesMap()->getBridgeIndex(7, 0), 0);
    EXPECT_EQ(chain->getBridgesMap()->getBridgeIndex(14, 15), 2);

    auto oddEven = fixtureBoard("oddeven");
    EXPECT_EQ(oddEven->getSpecialCells()->values(), (std::vector<int32_t>{0, 7, 14, 21, 28, 35}));
    EXPECT_TRUE(oddEven->isSpecialOddCell(0));
    EXPECT_FALSE(oddEven->isSpecialEvenCell(0));
    EXPECT_TRUE(oddEven->isSpecialEvenCell(7));
    for (int32_t cell : {0, 7, 14, 21, 28, 35}) {
        // The odd or even rule must already be applied to the candidates: each digit offered has
        // the parity of its cell, so an odd cell may offer 1, 3 or 5 but not 2.
        auto digits = oddEven->possibleCellValues(cell);
        // An empty cell can always take its solution digit.
        if (oddEven->getCellCurrent(cell) == 0) {
            EXPECT_TRUE(digits->containsValue(oddEven->getCellSolution(cell))) << cell;
        }
        for (int32_t d : *digits) EXPECT_EQ(d % 2, oddEven->isSpecialOddCell(cell) ? 1 : 0) << cell;
    }
}

}  // namespace
