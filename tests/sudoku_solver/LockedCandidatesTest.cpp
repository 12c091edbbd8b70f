// Locked candidates of any size: a digit of a complete block confined to the cells it
// shares with another block leaves the rest of that block, whatever the number of cells
// and whether the other block is complete (a row, a jigsaw region) or not (a cage).
#include <gtest/gtest.h>

#include <algorithm>

#include "SolverTestBoards.h"
#include "sudoku/solver/techniques/LockedCandidates.h"

namespace {

using namespace solvertest;

const std::string kEmpty(81, '.');

std::vector<int> cellsOf(int first, int count, int step = 1) {
    std::vector<int> cells;
    for (int i = 0; i < count; ++i) cells.push_back(first + i * step);
    return cells;
}

// A jigsaw layout: region 0 is A1..F1 with A2..C2, region 1 is G1..I1 with D2..I2, and
// rows 3 to 9 are regions of their own.
BoardOptions jigsaw() {
    BoardOptions options;
    options.boxes = false;
    std::vector<int> first = cellsOf(0, 6), second = cellsOf(6, 3);
    for (int cell : cellsOf(9, 3)) first.push_back(cell);
    for (int cell : cellsOf(12, 6)) second.push_back(cell);
    options.extraBlocks.push_back({"box", first, -1});
    options.extraBlocks.push_back({"box", second, -1});
    for (int row = 2; row < 9; ++row) options.extraBlocks.push_back({"box", cellsOf(row * 9, 9), -1});
    return options;
}

// A classic grid with one cage over A1..D1.
BoardOptions cageOverTwoBoxes() {
    BoardOptions options;
    options.extraBlocks.push_back({"sum", {0, 1, 2, 3}, 10});
    return options;
}

struct Case {
    const char* name;
    BoardOptions options;
    // The digit, the cells it is excluded from, and what the search must find: the
    // confined block's cells that keep it, and the cells that lose it.
    int digit;
    std::vector<int> excluded;
    std::vector<int> places;
    std::vector<int> removed;
};

std::vector<int> sorted(std::vector<int> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

TEST(LockedCandidates, DigitConfinedToWhereTwoBlocksMeetLeavesTheRestOfTheOther) {
    const std::vector<Case> cases = {
        // Region 0's 5 lies in the six cells of row 1 it holds: G1..I1 lose it.
        {"region into row, six cells", jigsaw(), 5, {9, 10, 11}, {0, 1, 2, 3, 4, 5}, {6, 7, 8}},
        // Row 1's 5 lies in four cells of region 0: the region's second row loses it.
        {"row into region, four cells", jigsaw(), 5, {4, 5, 6, 7, 8}, {0, 1, 2, 3}, {9, 10, 11}},
        // Box 1's 7 lies in A1 and B1, both in the cage: D1 leaves the cage's 7 (C1 is
        // excluded already; the rest of row 1 is a pointing pair's, not this record's).
        {"box into cage, two cells", cageOverTwoBoxes(), 7, {2, 9, 10, 11, 18, 19, 20}, {0, 1}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = makeBoard(kEmpty, "", c.options);
        ASSERT_TRUE(board);
        for (int cell : c.excluded) exclude(*board, cell, {c.digit});
        auto solver = SudSolver::create();
        solver->setBoard(board.get());
        // The confinement seen from the other side (the rest of a row inside one region)
        // may be a second record; the case's own must be there.
        const SudReductionList& found = solver->reductionsForTechnique(SudSolutionTechniqueLockedCandidates);
        const Reduction* reduction = nullptr;
        for (const auto& candidate : found) {
            const auto* record = dynamic_cast<const LockedCandidates*>(candidate->technique.get());
            ASSERT_TRUE(record);
            EXPECT_EQ(record->digit, c.digit);
            if (record->cells == c.places) reduction = candidate.get();
        }
        ASSERT_TRUE(reduction) << found.size() << " records, none on the places";
        std::vector<int> removed;
        for (const auto& entry : reduction->targets)
            for (const auto& [cell, digit] : entry.second) {
                EXPECT_EQ(digit, c.digit);
                removed.push_back(cell);
            }
        EXPECT_EQ(sorted(removed), c.removed);
        for (int cell : c.places) EXPECT_EQ(reduction->patternCandidates.at(cell), 1 << c.digit);
    }
}

// Between complete blocks, two or three places are pointing pairs and triples: the same
// confinement is not reported twice.
TEST(LockedCandidates, LeavesTwoOrThreePlacesBetweenCompleteBlocksToPointing) {
    auto board = makeBoard(kEmpty);
    for (int cell : {3, 4, 5, 6, 7, 8}) exclude(*board, cell, {4});
    auto solver = SudSolver::create();
    solver->setBoard(board.get());
    EXPECT_TRUE(solver->reductionsForTechnique(SudSolutionTechniqueLockedCandidates).empty());
    EXPECT_EQ(solver->reductionsForTechnique(SudSolutionTechniquePointingTriples).size(), 1u);
}

// On the board, the ladder reaches it right after the pointing steps: a jigsaw position
// whose only pattern is a region's digit on four cells of a row gives that one hint,
// which names the region and the row and removes the digit from the row's other cells.
TEST(LockedCandidates, IsTheHintWhenNothingEarlierApplies) {
    auto board = makeBoard(kEmpty, "", jigsaw());
    for (int cell : {4, 5, 9, 10, 11}) exclude(*board, cell, {5});
    // Row 2's 5, now only in region 1, removes the same three candidates: a second hint.
    SudHintList hints = stepsOf(*board);
    ASSERT_EQ(hints.size(), 2u);
    for (const auto& hint : hints) {
        EXPECT_EQ(hint->advancedType, SudSolutionTechniqueLockedCandidates);
        std::vector<int> removed;
        for (const auto& candidate : *hint->removedCandidates) {
            EXPECT_EQ(candidate->value, 5);
            removed.push_back(candidate->cell);
        }
        EXPECT_EQ(sorted(removed), (std::vector<int>{6, 7, 8}));
    }
    const int region = blockIdOf(*board, SudBlockTypeBox, 0);
    const bool namesRegionAndRow = std::any_of(hints.begin(), hints.end(), [&](const SudHintPtr& hint) {
        return hint->blocks.containsValue(region) && hint->blocks.containsValue(rowId(*board, 0));
    });
    EXPECT_TRUE(namesRegionAndRow);
}

}  // namespace
