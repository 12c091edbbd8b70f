// XY-Wing and XYZ-Wing: which wing is which, a wing met through two blocks reported once,
// and the cells that lose the wings digit.
#include <gtest/gtest.h>

#include "HardTestBoards.h"
#include "sudoku/solver/techniques/Wings.h"

namespace {

using hardtest::PreparedSolver;
using solvertest::at;

struct WingCase {
    const char* name;
    std::vector<std::pair<int, std::vector<int>>> cells;  // cell -> its candidates
    int apex;
    int wing1;
    int wing2;
    int wingsValue;
    std::vector<std::string> removed;
};

void checkWings(const SudSolverSearch& technique, const WingCase& c) {
    SCOPED_TRACE(c.name);
    auto board = solvertest::makeBoard(std::string(81, '.'));
    for (const auto& [cell, digits] : c.cells) solvertest::keepOnly(*board, cell, digits);
    PreparedSolver prepared(*board);
    auto reductions = prepared.collect(technique);
    ASSERT_EQ(reductions.size(), 1u);
    const auto* wing = dynamic_cast<const XYWing*>(reductions[0]->technique.get());
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(wing->apex, c.apex);
    EXPECT_EQ(wing->wing1, c.wing1);
    EXPECT_EQ(wing->wing2, c.wing2);
    EXPECT_EQ(wing->wingsValue, c.wingsValue);
    EXPECT_EQ(reductions[0]->patternCells.values(), (std::vector<int32_t>{std::min(c.apex, std::min(c.wing1, c.wing2)),
                                                                          std::max(std::min(c.wing1, c.wing2), c.apex),
                                                                          std::max(c.wing1, c.wing2)}));
    EXPECT_EQ(prepared.removedBy(technique, *reductions[0]), c.removed);
}

TEST(XYWing, WingsPivotAndEliminations) {
    const WingCase cases[] = {
        // Pivot {1,2} in A1, {1,3} in its row, {2,3} in its column: E5 sees both wings
        // (not the pivot) and loses 3.
        {"row and column", {{at(0, 0), {1, 2}}, {at(0, 4), {1, 3}}, {at(4, 0), {2, 3}}},
         at(0, 0), at(0, 4), at(4, 0), 3, {"3@E5"}},
        // The wing holding the pivot's smaller digit is always the first.
        {"wings swapped", {{at(0, 0), {1, 2}}, {at(0, 4), {2, 3}}, {at(4, 0), {1, 3}}},
         at(0, 0), at(4, 0), at(0, 4), 3, {"3@E5"}},
        // The first wing shares the row and the box with the pivot: found through both
        // blocks, reported once.
        {"wing in two blocks", {{at(0, 0), {1, 2}}, {at(0, 1), {1, 3}}, {at(4, 0), {2, 3}}},
         at(0, 0), at(0, 1), at(4, 0), 3, {"3@A2", "3@A3", "3@B4", "3@B5", "3@B6"}},
    };
    for (const WingCase& c : cases) checkWings(XYWingSearch(), c);
}

TEST(XYWing, RecordDescriptionAndPatternCandidates) {
    auto board = solvertest::makeBoard(std::string(81, '.'));
    solvertest::keepOnly(*board, at(0, 0), {1, 2});
    solvertest::keepOnly(*board, at(0, 4), {1, 3});
    solvertest::keepOnly(*board, at(4, 0), {2, 3});
    PreparedSolver prepared(*board);
    auto reductions = prepared.collect(XYWingSearch());
    ASSERT_EQ(reductions.size(), 1u);
    const Reduction& r = *reductions[0];
    const auto& wing = static_cast<const XYWing&>(*r.technique);
    EXPECT_EQ(wing.description(), "<XYWing block1(" + std::to_string(wing.block1) + ") block2(" +
                                      std::to_string(wing.block2) + ") wing1(4) wing2(36) apex(0) wingsValue(3)>");
    EXPECT_EQ(r.blocks.count(), 2);
    std::vector<std::pair<int32_t, int32_t>> pattern(r.patternCandidates.begin(), r.patternCandidates.end());
    EXPECT_EQ(pattern, (std::vector<std::pair<int32_t, int32_t>>{{4, 0b1010}, {0, 0b0110}, {36, 0b1100}}));
}

TEST(XYZWing, CellsMustSeeThePivotToo) {
    const WingCase cases[] = {
        // First wing in the pivot's row and box: the box cells in the second wing's
        // column see all three.
        {"wing beside the pivot", {{at(0, 0), {1, 2, 3}}, {at(0, 1), {1, 3}}, {at(4, 0), {2, 3}}},
         at(0, 0), at(0, 1), at(4, 0), 3, {"3@A2", "3@A3"}},
        // E5 sees both wings but not the pivot: nothing to remove.
        {"cell away from the pivot", {{at(0, 0), {1, 2, 3}}, {at(0, 4), {1, 3}}, {at(4, 0), {2, 3}}},
         at(0, 0), at(0, 4), at(4, 0), 3, {}},
    };
    for (const WingCase& c : cases) checkWings(XYZWingSearch(), c);

    auto board = solvertest::makeBoard(std::string(81, '.'));
    solvertest::keepOnly(*board, at(0, 0), {1, 2, 3});
    solvertest::keepOnly(*board, at(0, 1), {1, 3});
    solvertest::keepOnly(*board, at(4, 0), {2, 3});
    PreparedSolver prepared(*board);
    auto reductions = prepared.collect(XYZWingSearch());
    ASSERT_EQ(reductions.size(), 1u);
    // The pivot circles only its two smallest digits.
    std::vector<std::pair<int32_t, int32_t>> pattern(reductions[0]->patternCandidates.begin(),
                                                     reductions[0]->patternCandidates.end());
    EXPECT_EQ(pattern, (std::vector<std::pair<int32_t, int32_t>>{{1, 0b1010}, {36, 0b1100}, {0, 0b0110}}));
    EXPECT_EQ(reductions[0]->technique->description(),
              "<XYZWing block1(" + std::to_string(static_cast<const XYWing&>(*reductions[0]->technique).block1) +
                  ") block2(" + std::to_string(static_cast<const XYWing&>(*reductions[0]->technique).block2) +
                  ") wing1(1) wing2(36) apex(0) wingsValue(3)>");
}

TEST(XYWing, EqualityIgnoresTheOrderOfTheWingsButNotTheClass) {
    auto a = engine::makeRef<XYWing>();
    a->apex = 0;
    a->wing1 = 4;
    a->wing2 = 36;
    a->wingsValue = 3;
    auto b = engine::makeRef<XYWing>(*a);
    std::swap(b->wing1, b->wing2);
    b->block1 = 99;
    EXPECT_TRUE(a->isEqual(b.get()));
    b->wingsValue = 5;
    EXPECT_FALSE(a->isEqual(b.get()));
    auto z = engine::makeRef<XYZWing>();
    static_cast<XYWing&>(*z) = *a;
    EXPECT_FALSE(a->isEqual(z.get()));
    EXPECT_FALSE(z->isEqual(a.get()));
}

}  // namespace
