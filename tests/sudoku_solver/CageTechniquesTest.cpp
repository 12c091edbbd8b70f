// The cage techniques (Locked Set in cage, Innies and Outies, Hard Combinations) on small
// constructed boards, and the solve by hints of generated killer puzzles without givens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "KillerPuzzles.h"
#include "SolveByHints.h"
#include "SolverTestBoards.h"
#include "sudoku/solver/techniques/Cages.h"

namespace {

using namespace solvertest;

// Every candidate the reductions of one technique remove on the board, as "digit[cell]".
std::set<std::string> removalsOf(VxSudModelBoard& board, SudSolutionTechniqueType type) {
    auto solver = SudSolver::create();
    solver->setBoard(&board);
    std::set<std::string> texts;
    for (const auto& reduction : solver->reductionsForTechnique(type)) {
        EXPECT_EQ(reduction->type, type);
        for (const auto& candidate : reduction->technique->candidates) texts.insert(candidate->description());
    }
    return texts;
}

// The texts of each digit in each cell.
std::set<std::string> candidates(const std::vector<int>& cells, const std::vector<int>& digits) {
    std::set<std::string> texts;
    for (int cell : cells)
        for (int digit : digits) texts.insert(std::to_string(digit) + "[" + std::to_string(cell) + "]");
    return texts;
}

std::set<std::string> joined(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

std::vector<int> range(int from, int to) {
    std::vector<int> values;
    for (int v = from; v <= to; ++v) values.push_back(v);
    return values;
}

std::vector<int> except(std::vector<int> values, const std::vector<int>& gone) {
    std::erase_if(values, [&](int v) { return std::find(gone.begin(), gone.end(), v) != gone.end(); });
    return values;
}

BoardOptions withCages(std::vector<ExtraBlock> cages) { return BoardOptions{true, std::move(cages), {}}; }

std::string emptyGrid(int n) { return std::string(size_t(n * n), '.'); }

// The record of the technique's reduction on exactly these cells, or null.
engine::RefPtr<CageCombination> recordFor(VxSudModelBoard& board, SudSolutionTechniqueType type,
                                          const std::vector<int32_t>& cells) {
    auto solver = SudSolver::create();
    solver->setBoard(&board);
    for (const auto& reduction : solver->reductionsForTechnique(type)) {
        auto* record = dynamic_cast<CageCombination*>(reduction->technique.get());
        if (record && record->cells == cells) return engine::RefPtr<CageCombination>(record);
    }
    return nullptr;
}

std::set<std::string> removalsOf(const CageCombination& record) {
    std::set<std::string> texts;
    for (const auto& candidate : record.candidates) texts.insert(candidate->description());
    return texts;
}

// A two-cell cage of total 3 is {1,2}: the cells keep 1 and 2, and its row and box, which
// hold the whole cage, lose them elsewhere. The hint comes from that step of the ladder,
// names the cage and its combination, and adds no common blocks.
TEST(LockedSetInCage, OneCombinationLeavesTheCellsAndTheHousesTheCageLiesIn) {
    auto board = makeBoard(emptyGrid(9), "", withCages({{"sum", {0, 1}, 3}}));
    const std::vector<int> others = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 20};
    EXPECT_EQ(removalsOf(*board, SudSolutionTechniqueLockedSetInCage),
              joined(candidates({0, 1}, range(3, 9)), candidates(others, {1, 2})));
    SudHintList hints = stepsOf(*board);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]->advancedType, SudSolutionTechniqueLockedSetInCage);
    EXPECT_EQ(board->getNextMoveHintCategory(), 30);
    ASSERT_TRUE(hints[0]->details);
    EXPECT_EQ(hints[0]->details->value(), "A1 B1 = 3: {1,2}");
    const std::vector<int32_t> blocks = members(&hints[0]->blocks);
    EXPECT_EQ(std::set<int32_t>(blocks.begin(), blocks.end()),
              (std::set<int32_t>{blockIdOf(*board, SudBlockTypeSum, 0), rowId(*board, 0), boxId(*board, 0)}));
    EXPECT_EQ(hints[0]->patternCandidates.size(), 2u);
}

// One cage on an empty board of n digits: what Locked Set in cage removes.
struct LockedSetCase {
    const char* name;
    int n;
    std::vector<int> cage;
    int total;
    std::set<std::string> removed;
};

TEST(LockedSetInCage, CagesOfEverySize) {
    const std::vector<int> peers40 = {36, 37, 38, 39, 41, 42, 43, 44, 4, 13, 22, 31, 49, 58, 67, 76, 30, 32, 48, 50};
    const std::vector<LockedSetCase> cases = {
        {"one cell: its total is its digit, which its houses lose", 9, {40}, 7,
         joined(candidates({40}, except(range(1, 9), {7})), candidates(peers40, {7}))},
        {"across a box border: only the row holds the cage", 9, {2, 3}, 17,
         joined(candidates({2, 3}, range(1, 7)), candidates({0, 1, 4, 5, 6, 7, 8}, {8, 9}))},
        {"several combinations, no digit in all: only 5 goes", 9, {0, 1}, 10, candidates({0, 1}, {5})},
        {"6x6: 15 in three cells is {4,5,6}", 6, {0, 1, 2}, 15,
         joined(candidates({0, 1, 2}, {1, 2, 3}), candidates({3, 4, 5, 6, 7, 8}, {4, 5, 6}))},
        {"16x16: 31 in two cells is {15,16}", 16, {0, 1}, 31,
         joined(candidates({0, 1}, range(1, 14)),
                candidates({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 32, 33, 34, 35, 48, 49, 50, 51},
                           {15, 16}))},
        {"16x16: fifteen cells of total 129 leave out 7", 16, range(0, 14), 129,
         joined(candidates(range(0, 14), {7}), candidates({15}, except(range(1, 16), {7})))},
    };
    for (const LockedSetCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = makeBoard(emptyGrid(c.n), "", withCages({{"sum", c.cage, c.total}}));
        ASSERT_TRUE(board);
        EXPECT_EQ(removalsOf(*board, SudSolutionTechniqueLockedSetInCage), c.removed);
    }
}

// The cells' candidates decide which combinations are open: with 1 or 2 in the first cell,
// 10 leaves {1,9} and {2,8}, so the second keeps 8 and 9; a cage whose candidates allow no
// combination (a contradiction) gives nothing.
TEST(LockedSetInCage, CombinationsFollowTheCandidates) {
    auto board = makeBoard(emptyGrid(9), "", withCages({{"sum", {0, 1}, 10}}));
    keepOnly(*board, 0, {1, 2});
    auto record = recordFor(*board, SudSolutionTechniqueLockedSetInCage, {0, 1});
    ASSERT_TRUE(record);
    EXPECT_EQ(removalsOf(*record), candidates({1}, range(1, 7)));
    ASSERT_EQ(record->combinations.size(), 2u);
    EXPECT_NE(record->description().find("total 10 combinations(1+9 2+8)"), std::string::npos) << record->description();

    auto stuck = makeBoard(emptyGrid(9), "", withCages({{"sum", {0, 1}, 3}}));
    keepOnly(*stuck, 0, {4, 5});
    EXPECT_TRUE(removalsOf(*stuck, SudSolutionTechniqueLockedSetInCage).empty());
}

// A house's total less the cages inside it: the cells that stick in, or the cells a cage
// sticks out by, have a known total.
struct InniesCase {
    const char* name;
    int n;
    BoardOptions options;
    // The group (cells, subtracted ones last) and what its record removes.
    std::vector<int32_t> cells;
    std::set<std::string> removed;
};

TEST(InniesAndOuties, KnownTotalsOfTheCellsStickingInOrOut) {
    const std::vector<InniesCase> cases = {
        {"a row: one innie", 9, withCages({{"sum", {0, 1, 2}, 6}, {"sum", {3, 4, 5}, 15}, {"sum", {6, 7}, 17}}), {8},
         candidates({8}, except(range(1, 9), {7}))},
        {"a box: one outie", 9, withCages({{"sum", {0, 1, 2, 3}, 20}, {"sum", {9, 10, 11, 18, 19, 20}, 30}}), {3},
         candidates({3}, except(range(1, 9), {5}))},
        {"two rows: innies that do not see each other", 9,
         withCages({{"sum", range(0, 7), 44}, {"sum", range(10, 17), 43}}), {8, 9}, candidates({8, 9}, range(3, 9))},
        {"a diagonal", 9,
         BoardOptions{true,
                      {{"diagonal", {0, 10, 20, 30, 40, 50, 60, 70, 80}, -1},
                       {"sum", {0, 10, 20}, 6},
                       {"sum", {30, 40, 50}, 15},
                       {"sum", {60, 70}, 17}},
                      {}},
         {80}, candidates({80}, except(range(1, 9), {7}))},
        {"6x6: a row totals 21", 6, withCages({{"sum", {0, 1, 2}, 6}, {"sum", {3, 4}, 11}}), {5},
         candidates({5}, except(range(1, 6), {4}))},
        {"16x16: a row totals 136", 16, withCages({{"sum", range(0, 13), 130}}), {14, 15},
         candidates({14, 15}, except(range(1, 16), {1, 2, 4, 5}))},
    };
    for (const InniesCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = makeBoard(emptyGrid(c.n), "", c.options);
        ASSERT_TRUE(board);
        auto record = recordFor(*board, SudSolutionTechniqueInniesAndOuties, c.cells);
        ASSERT_TRUE(record);
        EXPECT_EQ(removalsOf(*record), c.removed) << record->description();
    }
}

// The outie of the box example, as a hint: the subtracted cell is written with a '-', and
// the hint shows the box.
TEST(InniesAndOuties, OutieHintNamesTheDifference) {
    auto board = makeBoard(emptyGrid(9), "", withCages({{"sum", {0, 1, 2, 3}, 20}, {"sum", {9, 10, 11, 18, 19, 20}, 30}}));
    auto record = recordFor(*board, SudSolutionTechniqueInniesAndOuties, {3});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->signs, std::vector<int32_t>{-1});
    EXPECT_EQ(record->total, -5);
    EXPECT_NE(record->description().find("outies of blocks " + std::to_string(boxId(*board, 0))), std::string::npos)
        << record->description();
    // No board without cages has innies or outies.
    auto plain = makeBoard(emptyGrid(9));
    EXPECT_TRUE(removalsOf(*plain, SudSolutionTechniqueInniesAndOuties).empty());
    EXPECT_TRUE(removalsOf(*plain, SudSolutionTechniqueLockedSetInCage).empty());
    EXPECT_TRUE(removalsOf(*plain, SudSolutionTechniqueHardCombinations).empty());
}

// A cage across two boxes whose 9 can only go to its cells in the first row: the rest of
// the row loses 9. Two cages in one row hold different digits: 3 is {1,2}, so 7 can only
// be {3,4}.
TEST(HardCombinations, ConfinedDigitsAndClashingCages) {
    auto confined = makeBoard(emptyGrid(9), "", withCages({{"sum", {2, 3, 12}, 24}}));
    keepOnly(*confined, 12, {7, 8});
    EXPECT_EQ(removalsOf(*confined, SudSolutionTechniqueHardCombinations), candidates({0, 1, 4, 5, 6, 7, 8}, {9}));

    auto clash = makeBoard(emptyGrid(9), "", withCages({{"sum", {0, 1}, 3}, {"sum", {2, 3}, 7}}));
    EXPECT_EQ(removalsOf(*clash, SudSolutionTechniqueHardCombinations), candidates({2, 3}, {1, 2, 5, 6}));
    auto record = recordFor(*clash, SudSolutionTechniqueHardCombinations, {2, 3});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->combinations, std::vector<int32_t>{SudSolver::maskFromCellValue(3) | SudSolver::maskFromCellValue(4)});
}

// Generated killer puzzles without givens (unique by the exact solver): every hint the
// solver offers on the way agrees with the solution, and the solve by hints ends solved.
struct KillerCase {
    int n;
    uint32_t seed;
};

class KillerByHints : public ::testing::TestWithParam<KillerCase> {};

TEST_P(KillerByHints, EveryHintAgreesAndTheSolveEnds) {
    const KillerCase c = GetParam();
    const KillerPuzzle puzzle = makeKillerPuzzle(c.n, c.seed);
    auto board = makeBoard(puzzle.emptyGrid(), puzzle.solution, puzzle.options());
    ASSERT_TRUE(board);
    const VxSudExactResult exact = VxSudExactSolver::solve(exactPuzzleOf(*board));
    ASSERT_EQ(exact.solutionCount, 1);
    const SolveResult result = solveByHints(*board, puzzle.solution);
    std::string used;
    for (int32_t type : result.used) used += " " + std::to_string(type);
    std::printf("killer %dx%d seed %u: %zu cages, %s after %d hints, used%s\n", c.n, c.n, c.seed, puzzle.cages.size(),
                result.solved ? "solved" : "stuck", result.hints, used.c_str());
    EXPECT_TRUE(result.solved);
}

INSTANTIATE_TEST_SUITE_P(Killers, KillerByHints,
                         ::testing::Values(KillerCase{6, 1}, KillerCase{6, 2}, KillerCase{6, 3}, KillerCase{6, 4},
                                           KillerCase{9, 1}, KillerCase{9, 2}, KillerCase{9, 3}, KillerCase{9, 4},
                                           KillerCase{12, 1}),
                         [](const auto& info) {
                             return std::to_string(info.param.n) + "x" + std::to_string(info.param.n) + "_" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
