// X-Wing and Swordfish: the patterns found on rows and on columns, the candidates their
// application removes, and the shapes on which a Swordfish is refused.
#include <gtest/gtest.h>

#include "HardTestBoards.h"
#include "sudoku/VxSudFormatSave.h"
#include "sudoku/solver/techniques/Fish.h"

namespace {

using hardtest::PreparedSolver;

// Excludes the digit from the cells of a grid row (or column) other than those at the
// listed columns (rows).
void confineInRow(VxSudModelBoard& board, int row, int digit, const std::vector<int>& cols) {
    // A position without a cell yields a negative index and is skipped, so the helper also works
    // on boards with gaps. On a full 9 x 9 grid, row 0 with columns 1 and 4 excludes the digit
    // from the other seven cells.
    for (int col = 0; col < board.getColsCount(); ++col) {
        int cell = board.getCellIndex(row, col);
        if (cell >= 0 && std::find(cols.begin(), cols.end(), col) == cols.end()) solvertest::exclude(board, cell, {digit});
    }
}
void confineInColumn(VxSudModelBoard& board, int col, int digit, const std::vector<int>& rows) {
    for (int row = 0; row < board.getRowsCount(); ++row) {
        int cell = board.getCellIndex(row, col);
        if (cell >= 0 && std::find(rows.begin(), rows.end(), row) == rows.end()) solvertest::exclude(board, cell, {digit});
    }
}

// The digit in the listed rows of the listed columns, as candidate names.
std::vector<std::string> gridNames(const VxSudModelBoard& board, int digit, const std::vector<int>& rows,
                                   const std::vector<int>& cols) {
    // There is no gap check here, so callers must name only positions that hold a cell.
    std::vector<int32_t> cells;
    for (int row : rows)
        for (int col : cols) cells.push_back(board.getCellIndex(row, col));
    // The tests compare whole vectors against removedBy, which lists its names in cell order;
    // sorting lets callers pass rows and columns in whatever order reads best.
    std::sort(cells.begin(), cells.end());
    return hardtest::names(board, digit, cells);
}

const std::vector<int> kAll = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// Complement within 0..8, in ascending order: skipping 0 and 3 leaves 1, 2, 4, 5, 6, 7, 8.
std::vector<int> allBut(std::vector<int> skip) {
    std::vector<int> rest;
    for (int i : kAll)
        if (std::find(skip.begin(), skip.end(), i) == skip.end()) rest.push_back(i);
    return rest;
}

TEST(XWing, FromRowsFromColumnsAndFromBoth) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::vector<int>>> rows;     // row -> columns keeping 5
        std::vector<std::pair<int, std::vector<int>>> columns;  // column -> rows keeping 5
        std::vector<bool> alongRows;                            // per reduction found
        std::vector<std::vector<std::string>> removed;          // per reduction
    };
    // Needed before the table because gridNames reads cell positions from it. The names are built
    // as plain strings at once, so replacing the board in the loop below does not disturb the
    // expectations.
    auto board = solvertest::makeBoard(std::string(81, '.'));
    // In the first case rows 0 and 3 are the base, so 5 goes from columns 1 and 4 in the seven
    // other rows, 14 candidates in all, and alongRows is false because the removal runs down
    // columns. The second case mirrors it. In the third, only the four corners still hold 5 in any
    // of the lines involved, which leaves both reductions with empty lists, the row-based one
    // expected first.
    const Case cases[] = {
        {"base rows", {{0, {1, 4}}, {3, {1, 4}}}, {}, {false}, {gridNames(*board, 5, allBut({0, 3}), {1, 4})}},
        {"base columns", {}, {{2, {1, 7}}, {6, {1, 7}}}, {true}, {gridNames(*board, 5, {1, 7}, allBut({2, 6}))}},
        // Confined both ways: one reduction from each side, neither removes anything.
        {"both", {{0, {1, 4}}, {3, {1, 4}}}, {{1, {0, 3}}, {4, {0, 3}}}, {false, true}, {{}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exclusions accumulate on a board, so each case starts from a fresh one.
        board = solvertest::makeBoard(std::string(81, '.'));
        for (const auto& [row, cols] : c.rows) confineInRow(*board, row, 5, cols);
        for (const auto& [col, rows] : c.columns) confineInColumn(*board, col, 5, rows);
        // Built after the exclusions, since the constructor prepares the solver's state from the
        // board as it stands at that moment.
        PreparedSolver prepared(*board);
        auto reductions = prepared.collect(XWingSearch());
        // Must stop the test on a mismatch: the loop uses the reduction's index to read alongRows
        // and removed from the case.
        ASSERT_EQ(reductions.size(), c.alongRows.size());
        for (size_t i = 0; i < reductions.size(); ++i) {
            EXPECT_EQ(reductions[i]->type, SudSolutionTechniqueXWing);
            EXPECT_EQ(reductions[i]->alongRows, c.alongRows[i]);
            // Two base lines with two candidates each give the four corners, and the two lines
            // themselves are the blocks.
            EXPECT_EQ(reductions[i]->patternCells.count(), 4);
            EXPECT_EQ(reductions[i]->blocks.count(), 2);
            // removedBy puts the working candidates back, so in the case with two reductions the
            // second is measured on the same grid as the first.
            EXPECT_EQ(prepared.removedBy(XWingSearch(), *reductions[i]), c.removed[i]);
        }
    }
}

// Takes the pattern through the ordinary sequence of hints instead of calling the search directly,
// and checks how the reduction is presented in the resulting hint.
TEST(XWing, TheLadderGivesItsHint) {
    auto board = solvertest::makeBoard(std::string(81, '.'));
    confineInRow(*board, 0, 5, {1, 4});
    confineInRow(*board, 3, 5, {1, 4});
    auto hints = solvertest::stepsOf(*board);
    ASSERT_EQ(hints.size(), 1u);
    const SudNextMoveHintData& hint = *hints[0];
    EXPECT_EQ(hint.type, SudSolutionTechniqueRemovedCandidates);
    EXPECT_EQ(hint.advancedType, SudSolutionTechniqueXWing);
    // The hint removes candidates and places nothing, hence value 0 and block -1.
    EXPECT_EQ(hint.value, 0);
    EXPECT_EQ(hint.block, -1);
    EXPECT_EQ(hint.cell, board->getCellIndex(8, 4));  // the highest cell removed from
    // Seven rows outside the base times two cover columns.
    EXPECT_EQ(hint.removedCandidates->size(), 14u);
    EXPECT_EQ(hint.patternCandidates.size(), 4u);
    // A digit is held as the bit at its own position, so 5 alone is 1 << 5 = 32.
    for (const auto& [cell, mask] : hint.patternCandidates) EXPECT_EQ(mask, 1 << 5) << cell;
    // The two base rows; the four corners share no other block.
    EXPECT_EQ(hint.blocks.values(), (std::vector<int32_t>{solvertest::rowId(*board, 0), solvertest::rowId(*board, 3)}));
}

// No base row holds 7 in all three cover columns: rows 0, 4 and 8 keep two each, and only their
// union is columns 0, 3 and 6. That makes 6 pattern cells, not 9.
TEST(Swordfish, RowsAsBaseLinesClearTheirColumns) {
    auto board = solvertest::makeBoard(std::string(81, '.'));
    confineInRow(*board, 0, 7, {0, 3});
    confineInRow(*board, 4, 7, {3, 6});
    confineInRow(*board, 8, 7, {0, 6});
    PreparedSolver prepared(*board);
    auto reductions = prepared.collect(SwordfishSearch());
    ASSERT_EQ(reductions.size(), 1u);
    const Reduction& fish = *reductions[0];
    EXPECT_FALSE(fish.alongRows);
    EXPECT_EQ(fish.patternCells.count(), 6);
    EXPECT_EQ(fish.blocks.count(), 3);
    // Targets: one cell per cover column, on the base row of the third record.
    ASSERT_EQ(fish.targets.size(), 1u);
    std::vector<int32_t> targetCells;
    for (const auto& [cell, digit] : fish.targets.begin()->second) {
        targetCells.push_back(cell);
        EXPECT_EQ(digit, 7);
    }
    // Row 8 keeps 7 only at columns 0 and 6, yet its cell at column 3 is expected too: targets
    // mark where the base row crosses each cover column, whether or not the candidate is there.
    EXPECT_EQ(targetCells, (std::vector<int32_t>{board->getCellIndex(8, 0), board->getCellIndex(8, 3),
                                                 board->getCellIndex(8, 6)}));
    EXPECT_EQ(prepared.removedBy(SwordfishSearch(), *reductions[0]),
              gridNames(*board, 7, allBut({0, 4, 8}), {0, 3, 6}));
}

// The same pattern turned by a quarter, with one base column full: 2 + 2 + 3 candidates give 7
// pattern cells, and the removal runs along rows 2, 5 and 7.
TEST(Swordfish, ColumnsAsBaseLinesClearTheirRows) {
    auto board = solvertest::makeBoard(std::string(81, '.'));
    confineInColumn(*board, 1, 2, {2, 5});
    confineInColumn(*board, 4, 2, {5, 7});
    confineInColumn(*board, 8, 2, {2, 5, 7});
    PreparedSolver prepared(*board);
    auto reductions = prepared.collect(SwordfishSearch());
    ASSERT_EQ(reductions.size(), 1u);
    EXPECT_TRUE(reductions[0]->alongRows);
    EXPECT_EQ(reductions[0]->patternCells.count(), 7);
    EXPECT_EQ(prepared.removedBy(SwordfishSearch(), *reductions[0]),
              gridNames(*board, 2, {2, 5, 7}, allBut({1, 4, 8})));
}

// A 9 x 9 grid of rows and columns only, with gaps (no cell) at some positions and
// optionally one column made of two column blocks split above splitRow.
engine::RefPtr<VxSudModelBoard> shapeBoard(const std::vector<std::pair<int, int>>& gaps, int splitColumn = -1,
                                           int splitRow = 0) {
    auto isGap = [&](int r, int c) { return std::find(gaps.begin(), gaps.end(), std::make_pair(r, c)) != gaps.end(); };
    // Cells are numbered consecutively in row order and gaps get -1 without using up a number.
    // With a gap at row 2, column 6, the cell at column 5 is 23 and the one at column 7 is 24, so
    // r * 9 + c does not hold after a gap.
    int index[9][9];
    int count = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) index[r][c] = isGap(r, c) ? -1 : count++;
    std::string xml = "<data><dimensions width='9' height='9'/><source>";
    // One source entry per real cell, thus 80 entries for a grid with one gap.
    for (int i = 0; i < count; ++i) xml += (i ? " 9" : "9");
    xml += "</source><placement>";
    for (int r = 0; r < 9; ++r) {
        xml += "<row y='" + std::to_string(r) + "'>";
        for (int c = 0; c < 9; ++c) xml += (c ? " " : "") + std::to_string(index[r][c]);
        xml += "</row>";
    }
    xml += "</placement><blocks>";
    // Appends to the shared xml string, so blocks appear in the document in the order of the
    // calls.
    auto block = [&](const char* type, const std::vector<int>& cells) {
        xml += std::string("<block type='") + type + "'>";
        for (size_t i = 0; i < cells.size(); ++i) xml += (i ? " " : "") + std::to_string(cells[i]);
        xml += "</block>";
    };
    for (int r = 0; r < 9; ++r) {
        // Gaps are left out, so a row crossing one becomes a block of eight cells.
        std::vector<int> cells;
        for (int c = 0; c < 9; ++c)
            if (index[r][c] >= 0) cells.push_back(index[r][c]);
        block("row", cells);
    }
    for (int c = 0; c < 9; ++c) {
        std::vector<int> upper;
        std::vector<int> lower;
        // With splitColumn 6 and splitRow 6, rows 0 to 5 of that column go to one block and rows 6
        // to 8 to the other. The default -1 matches no column, so lower stays empty and each
        // column is a single block.
        for (int r = 0; r < 9; ++r)
            if (index[r][c] >= 0) (c == splitColumn && r >= splitRow ? lower : upper).push_back(index[r][c]);
        block("column", upper);
        if (!lower.empty()) block("column", lower);
    }
    xml += "</blocks></data>";
    std::string error;
    auto board = boardFromDataXml(xml, &error);
    EXPECT_TRUE(board) << error;
    return board;
}

TEST(Swordfish, RefusedWhereTheCoverLinesDoNotCrossAsWholeLines) {
    // 7 in rows 0 and 4 at columns 0 and 3, in row 8 at columns 3 and 6: a Swordfish on
    // columns 0, 3 and 6 when all nine crossings are cells of three whole columns.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> gaps;
        int splitColumn;
        size_t found;
    };
    // The gap at row 4, column 6 refuses the pattern although row 4 keeps no 7 there anyway. The
    // gap at row 2, column 6 lies outside the base rows and merely costs one removal. The split
    // leaves base rows 0 and 4 in one block of column 6 and row 8 in the other.
    const Case cases[] = {
        {"whole grid", {}, -1, 1},
        {"a crossing is a gap", {{4, 6}}, -1, 0},
        {"a gap off the crossings", {{2, 6}}, -1, 1},
        {"cover column made of two blocks", {}, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The split row is passed in every case but matters only where splitColumn is not -1.
        auto board = shapeBoard(c.gaps, c.splitColumn, 6);
        confineInRow(*board, 0, 7, {0, 3});
        confineInRow(*board, 4, 7, {0, 3});
        confineInRow(*board, 8, 7, {3, 6});
        PreparedSolver prepared(*board);
        auto reductions = prepared.collect(SwordfishSearch());
        EXPECT_EQ(reductions.size(), c.found);
        // The count check above does not stop the test, so this guards the access to the first
        // reduction.
        if (reductions.size() == 1) {
            // Six rows outside the base times three columns make 18 removals; a gap in a cover
            // column has no candidate to lose, leaving 17.
            EXPECT_EQ(prepared.removedBy(SwordfishSearch(), *reductions[0]).size(),
                      c.gaps.empty() ? 18u : 17u);
        }
    }
}

}  // namespace
