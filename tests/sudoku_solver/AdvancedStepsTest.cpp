// The ladder of advanced techniques on boards made of exclusions over an empty grid (no
// simple step anywhere): subsets, pointing, the ladder's order and the hint order.
#include <gtest/gtest.h>

#include "SolverTestBoards.h"
#include "sudoku/solver/core/SudSolverSearch.h"
#include "sudoku/solver/techniques/Subsets.h"

namespace {

using namespace solvertest;

// An empty grid gives every cell all nine digits, so whatever step a test on this board finds
// comes from the exclusions that the test itself adds.
const std::string kEmpty(81, '.');

// Cells are listed in ascending order; row 8 gives 72 to 80.
std::vector<int> rowCells(int row) {
    std::vector<int> cells;
    for (int c = 0; c < 9; ++c) cells.push_back(at(row, c));
    return cells;
}

// Boxes count from left to right, then down. The integer division picks the band of rows and the
// remainder the band of columns: box 5 starts at row 5 / 3 * 3 = 3 and column 5 % 3 * 3 = 6, so it
// covers rows 3 to 5 and columns 6 to 8.
std::vector<int> boxCells(int box) {
    std::vector<int> cells;
    for (int r = box / 3 * 3; r < box / 3 * 3 + 3; ++r)
        for (int c = box % 3 * 3; c < box % 3 * 3 + 3; ++c) cells.push_back(at(r, c));
    return cells;
}

// Excludes the digits from every listed cell except the kept ones.
void excludeExcept(VxSudModelBoard& board, const std::vector<int>& cells, const std::vector<int>& keep,
                   const std::vector<int>& digits) {
    // Kept cells lose nothing, so they still hold their other digits too. Keeping 0 and 1 for
    // digits 1 and 2 in row 0 therefore builds a hidden pair with all nine candidates left in both
    // cells, whereas keepOnly builds naked subsets.
    for (int cell : cells) {
        if (std::find(keep.begin(), keep.end(), cell) == keep.end()) exclude(board, cell, digits);
    }
}

// The removed candidates as "value[cell]" texts, in the hint's order.
std::vector<std::string> removedOf(const SudNextMoveHintData& hint) {
    // The order is taken over unsorted, so comparing the texts with removals() also checks how the
    // hint sorts its candidates.
    std::vector<std::string> texts;
    for (const auto& candidate : *hint.removedCandidates) texts.push_back(candidate->description());
    return texts;
}

// Builds the expected texts for every listed cell combined with every listed digit. The cells may
// come in any order, but a cell listed twice would give its texts twice, so callers must pass
// lists that don't overlap.
std::vector<std::string> removals(const std::vector<int>& cells, const std::vector<int>& digits) {
    // Descending cell, then descending digit: the hint's order.
    std::vector<std::pair<int, int>> keys;
    for (int cell : cells)
        for (int digit : digits) keys.push_back({cell, digit});
    // Pairs compare by cell first and digit second. Cells 0 and 1 with digits 1 and 2 become 2[1],
    // 1[1], 2[0], 1[0].
    std::sort(keys.begin(), keys.end(), std::greater<>());
    std::vector<std::string> texts;
    for (auto [cell, digit] : keys) texts.push_back(std::to_string(digit) + "[" + std::to_string(cell) + "]");
    return texts;
}

// Takes the list by value, so the caller's list stays as it was. Entries of drop that are not in
// the list are ignored, which lets a whole row be dropped from a box.
std::vector<int> without(std::vector<int> cells, const std::vector<int>& drop) {
    std::erase_if(cells, [&](int c) { return std::find(drop.begin(), drop.end(), c) != drop.end(); });
    return cells;
}

// Keeps duplicates. Where a row and its box are joined for removals(), the row's cells are first
// taken out of the box, because cells 0 to 2 lie in both.
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The baseline for the other tests on this grid: without exclusions not even the last rungs of the
// ladder may offer a hint.
TEST(AdvancedSteps, EmptyGridHasNoStep) {
    auto board = makeBoard(kEmpty);
    EXPECT_TRUE(stepsOf(*board).empty());
}

// One pattern per row of the table: the board, the technique expected, the cells and
// digits it removes, the blocks highlighted (rows r, columns c, boxes b by ordinal).
TEST(AdvancedSteps, EachSubsetTechnique) {
    // Each case gets a fresh board, so its pattern must be the only one that the ladder's first
    // successful technique finds there.
    struct Case {
        const char* name;
        std::function<void(VxSudModelBoard&)> setUp;
        SudSolutionTechniqueType type;
        std::vector<std::string> removed;
        std::vector<std::pair<int, int>> blocks;  // (type, ordinal)
        SudCellIntMap pattern;
    };
    // Digit masks use the bit numbered like the digit and leave bit 0 unused: digits 1 and 2 give
    // 2 + 4 = 6, adding 3 gives 14 and adding 4 gives 30. The 2 in the pointing cases is digit 1
    // alone.
    const int m12 = 6, m123 = 14, m1234 = 30;
    const std::vector<Case> cases = {
        {"naked pair in a row and its box",
         [](VxSudModelBoard& b) {
             // Cells 0 and 1 share both row 0 and box 0, so the pair clears seven other row cells
             // and six further box cells: 13 cells with two digits each, 26 removals.
             keepOnly(b, 0, {1, 2});
             keepOnly(b, 1, {1, 2});
         },
         SudSolutionTechniqueNakedPair,
         removals(concat(without(rowCells(0), {0, 1}), without(boxCells(0), rowCells(0))), {1, 2}),
         {{SudBlockTypeRow, 0}, {SudBlockTypeBox, 0}},
         {{0, m12}, {1, m12}}},
        // 1 and 2 keep places in the rest of box 0: the pair is hidden in the row alone.
        {"hidden pair in a row",
         [](VxSudModelBoard& b) { excludeExcept(b, rowCells(0), {0, 1}, {1, 2}); },
         SudSolutionTechniqueHiddenPair,
         removals({0, 1}, {3, 4, 5, 6, 7, 8, 9}),
         {{SudBlockTypeRow, 0}},
         {{0, m12}, {1, m12}}},
        {"hidden pair in a row and its box",
         [](VxSudModelBoard& b) {
             excludeExcept(b, rowCells(0), {0, 1}, {1, 2});
             // Clearing the rest of the box as well hides the pair there too, so the box joins the
             // highlighted blocks. The removals stay the same, since they all lie in the two pair
             // cells.
             excludeExcept(b, boxCells(0), {0, 1}, {1, 2});
         },
         SudSolutionTechniqueHiddenPair,
         removals({0, 1}, {3, 4, 5, 6, 7, 8, 9}),
         {{SudBlockTypeRow, 0}, {SudBlockTypeBox, 0}},
         {{0, m12}, {1, m12}}},
        {"pointing pair from a row into its box",
         [](VxSudModelBoard& b) { excludeExcept(b, rowCells(0), {0, 1}, {1}); },
         SudSolutionTechniquePointingPairs,
         removals(without(boxCells(0), rowCells(0)), {1}),
         {{SudBlockTypeRow, 0}, {SudBlockTypeBox, 0}},
         {{0, 2}, {1, 2}}},
        {"pointing pair from a box into its row",
         [](VxSudModelBoard& b) { excludeExcept(b, boxCells(0), {0, 1}, {1}); },
         SudSolutionTechniquePointingPairs,
         removals(without(rowCells(0), {0, 1, 2}), {1}),
         {{SudBlockTypeRow, 0}, {SudBlockTypeBox, 0}},
         {{0, 2}, {1, 2}}},
        {"pointing triple",
         [](VxSudModelBoard& b) { excludeExcept(b, rowCells(0), {0, 1, 2}, {1}); },
         SudSolutionTechniquePointingTriples,
         removals(without(boxCells(0), rowCells(0)), {1}),
         {{SudBlockTypeRow, 0}, {SudBlockTypeBox, 0}},
         {{0, 2}, {1, 2}, {2, 2}}},
        {"naked triple",
         [](VxSudModelBoard& b) {
             // No cell holds all three digits; only their union is 1, 2, 3. The expected pattern
             // still gives each cell the full mask 14, so it records the subset's digits and not
             // the cell's own candidates.
             keepOnly(b, 0, {1, 2});
             keepOnly(b, 1, {2, 3});
             keepOnly(b, 2, {1, 3});
         },
         SudSolutionTechniqueNakedTriple,
         removals(concat(without(rowCells(0), {0, 1, 2}), without(boxCells(0), rowCells(0))), {1, 2, 3}),
         {{SudBlockTypeRow, 0}, {SudBlockTypeBox, 0}},
         {{0, m123}, {1, m123}, {2, m123}}},
        {"hidden triple across three boxes",
         [](VxSudModelBoard& b) { excludeExcept(b, rowCells(0), {0, 3, 6}, {1, 2, 3}); },
         SudSolutionTechniqueHiddenTriple,
         removals({0, 3, 6}, {4, 5, 6, 7, 8, 9}),
         {{SudBlockTypeRow, 0}},
         {{0, m123}, {3, m123}, {6, m123}}},
        {"naked quad",
         [](VxSudModelBoard& b) {
             // Any two of these cells together hold at least three digits and any three hold all
             // four, so no naked pair or triple gets in first. Cell 3 lies in box 1, which leaves
             // the row as the only common block.
             keepOnly(b, 0, {1, 2});
             keepOnly(b, 1, {2, 3});
             keepOnly(b, 2, {3, 4});
             keepOnly(b, 3, {1, 4});
         },
         SudSolutionTechniqueNakedQuad,
         removals(without(rowCells(0), {0, 1, 2, 3}), {1, 2, 3, 4}),
         {{SudBlockTypeRow, 0}},
         {{0, m1234}, {1, m1234}, {2, m1234}, {3, m1234}}},
        {"hidden quad",
         [](VxSudModelBoard& b) { excludeExcept(b, rowCells(0), {0, 3, 6, 7}, {1, 2, 3, 4}); },
         SudSolutionTechniqueHiddenQuad,
         removals({0, 3, 6, 7}, {5, 6, 7, 8, 9}),
         {{SudBlockTypeRow, 0}},
         {{0, m1234}, {3, m1234}, {6, m1234}, {7, m1234}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = makeBoard(kEmpty);
        c.setUp(*board);
        SudHintList hints = stepsOf(*board);
        // A pattern seen through both its row and its box must still come out as one hint. The
        // check is fatal because the next line reads the first element.
        ASSERT_EQ(hints.size(), 1u);
        const SudNextMoveHintData& hint = *hints[0];
        EXPECT_EQ(hint.type, SudSolutionTechniqueRemovedCandidates);
        EXPECT_EQ(hint.advancedType, c.type);
        EXPECT_EQ(hint.value, 0);
        EXPECT_EQ(hint.block, -1);
        EXPECT_EQ(removedOf(hint), c.removed);
        // The hint's cell is where the first removal happens, not a cell of the pattern. For the
        // naked pair above that is cell 20, the highest cell of box 0 outside row 0.
        EXPECT_EQ(hint.cell, hint.removedCandidates->front()->cell);
        std::vector<int32_t> blocks;
        for (auto [type, ordinal] : c.blocks) blocks.push_back(blockIdOf(*board, type, ordinal));
        // The case lists its blocks by type and ordinal, whose ids need not ascend in that order,
        // while the hint's values are compared as an ascending list.
        std::sort(blocks.begin(), blocks.end());
        EXPECT_EQ(hint.blocks.values(), blocks);
        // Equal sizes together with a lookup of each expected cell rule out both missing and extra
        // pattern cells.
        EXPECT_EQ(hint.patternCandidates.size(), c.pattern.size());
        for (const auto& [cell, mask] : c.pattern) EXPECT_EQ(hint.patternCandidates.at(cell), mask) << cell;
        // The hint's eliminations are still candidates on the board: the solver never
        // changes it.
        for (const auto& candidate : *hint.removedCandidates)
            EXPECT_TRUE(board->possibleCellValuesWithoutExcluded(candidate->cell)->containsValue(candidate->value));
    }
}

TEST(AdvancedSteps, SubsetRecordsOfTheReductions) {
    auto board = makeBoard(kEmpty);
    keepOnly(*board, 0, {1, 2});
    keepOnly(*board, 1, {1, 2});
    auto solver = SudSolver::create();
    solver->setBoard(board.get());
    // Met in row 0 and again in box 0: one reduction, named after the row.
    const SudReductionList& pairs = solver->reductionsForTechnique(SudSolutionTechniqueNakedPair);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0]->technique->description(),
              "<NakedPair 0 1 (1 2) block(" + std::to_string(rowId(*board, 0)) + ")>");
    // The reduction names only the row, although the hint for the same pair in EachSubsetTechnique
    // highlights row and box.
    EXPECT_EQ(pairs[0]->blocks.values(), std::vector<int32_t>{rowId(*board, 0)});

    // Hidden records name no block; a hidden pair with nothing else in its cells is no
    // pattern at all.
    auto hidden = makeBoard(kEmpty);
    excludeExcept(*hidden, rowCells(0), {0, 1}, {1, 2});
    solver->setBoard(hidden.get());
    const SudReductionList& hiddenPairs = solver->reductionsForTechnique(SudSolutionTechniqueHiddenPair);
    ASSERT_EQ(hiddenPairs.size(), 1u);
    EXPECT_EQ(hiddenPairs[0]->technique->description(), "<HiddenPair 0 1 (1 2) block(-1)>");
    // The board changes under the solver without another setBoard call, so the next query has to
    // see the new exclusions instead of repeating its earlier answer.
    keepOnly(*hidden, 0, {1, 2});
    keepOnly(*hidden, 1, {1, 2});
    EXPECT_TRUE(solver->reductionsForTechnique(SudSolutionTechniqueHiddenPair).empty());

    // Pointing records carry the digit itself.
    auto pointing = makeBoard(kEmpty);
    // Digit 7 tells the two notations apart: the record must show 7, where a bit mask would show
    // 128.
    excludeExcept(*pointing, rowCells(0), {0, 1, 2}, {7});
    solver->setBoard(pointing.get());
    const SudReductionList& triples = solver->reductionsForTechnique(SudSolutionTechniquePointingTriples);
    ASSERT_EQ(triples.size(), 1u);
    EXPECT_EQ(triples[0]->technique->description(),
              "<PointingTriple 0 1 2 mask(7) block(" + std::to_string(rowId(*pointing, 0)) + ")>");
}

TEST(AdvancedSteps, MaskSharedByMoreThanTwoCellsIsNoNakedPair) {
    auto board = makeBoard(kEmpty);
    // Three cells cannot share two digits, so choosing two of them as a pair would be arbitrary.
    // If they counted, further hints would join the single one expected from row 4.
    for (int cell : {0, 1, 2}) keepOnly(*board, cell, {1, 2});
    // A genuine pair elsewhere, in one row and two boxes.
    keepOnly(*board, at(4, 4), {3, 4});
    keepOnly(*board, at(4, 7), {3, 4});
    SudHintList hints = stepsOf(*board);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]->advancedType, SudSolutionTechniqueNakedPair);
    EXPECT_EQ(removedOf(*hints[0]), removals(without(rowCells(4), {at(4, 4), at(4, 7)}), {3, 4}));
}

TEST(AdvancedSteps, TwoPairsGiveTwoHintsMoreRemovalsFirst) {
    auto board = makeBoard(kEmpty);
    // A pair in column 8 across two boxes (14 removals) and one in row 0 inside box 0
    // (26 removals).
    keepOnly(*board, at(4, 8), {3, 4});
    keepOnly(*board, at(7, 8), {3, 4});
    keepOnly(*board, 0, {1, 2});
    keepOnly(*board, 1, {1, 2});
    SudHintList hints = stepsOf(*board);
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0]->removedCandidates->size(), 26u);
    EXPECT_EQ(removedOf(*hints[1]), removals(without({8, 17, 26, 35, 44, 53, 62, 71, 80}, {at(4, 8), at(7, 8)}), {3, 4}));
    // Each hint lists only its own removals.
    for (const auto& candidate : *hints[0]->removedCandidates) EXPECT_LE(candidate->value, 2);
}

TEST(AdvancedSteps, EqualCountsOrderByTheLargerCandidateKey) {
    auto board = makeBoard(kEmpty);
    // Pointing pairs in rows 0 and 8: six removals each; the row-8 one removes higher cells.
    excludeExcept(*board, rowCells(0), {0, 1}, {1});
    // Row 0 clears digit 1 from cells 9 to 11 and 18 to 20, row 8 clears digit 9 from 54 to 56 and
    // 63 to 65. With six removals each, the first candidates decide, and cell 65 goes before cell
    // 20.
    excludeExcept(*board, rowCells(8), {at(8, 0), at(8, 1)}, {9});
    SudHintList hints = stepsOf(*board);
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0]->removedCandidates->front()->description(), "9[65]");
    EXPECT_EQ(hints[1]->removedCandidates->front()->description(), "1[20]");
}

TEST(AdvancedSteps, LadderSkipsStepsThatRemoveNothing) {
    auto board = makeBoard(kEmpty);
    // A naked (and hidden) pair whose digits are gone from the rest of its row and box:
    // its reductions remove nothing.
    keepOnly(*board, 0, {1, 2});
    keepOnly(*board, 1, {1, 2});
    // Cell 2 is in both lists and gets excluded twice, which must leave it excluded: if 1 and 2
    // came back there, the naked pair would have something to remove and would win.
    excludeExcept(*board, concat(rowCells(0), boxCells(0)), {0, 1}, {1, 2});
    auto solver = SudSolver::create();
    solver->setBoard(board.get());
    EXPECT_FALSE(solver->reductionsForTechnique(SudSolutionTechniqueNakedPair).empty());
    // A pointing pair in row 8 is the first step that removes something.
    excludeExcept(*board, rowCells(8), {at(8, 0), at(8, 1)}, {9});
    SudHintList hints = stepsOf(*board);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]->advancedType, SudSolutionTechniquePointingPairs);
    EXPECT_EQ(removedOf(*hints[0]), removals(without(boxCells(6), rowCells(8)), {9}));
}

TEST(AdvancedSteps, LadderStopsAtTheFirstTechniqueThatRemoves) {
    auto board = makeBoard(kEmpty);
    // A hidden pair in row 0 and a naked triple in row 8: the pair is tried first.
    excludeExcept(*board, rowCells(0), {0, 1}, {1, 2});
    // The triple's cells lie in three different boxes, so row 8 is its only block.
    keepOnly(*board, at(8, 0), {4, 5});
    keepOnly(*board, at(8, 4), {5, 6});
    keepOnly(*board, at(8, 8), {4, 6});
    SudHintList hints = stepsOf(*board);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]->advancedType, SudSolutionTechniqueHiddenPair);
    auto solver = SudSolver::create();
    solver->setBoard(board.get());
    // The triple does exist on this board, so its absence from the hints comes from the ladder
    // stopping early.
    EXPECT_EQ(solver->reductionsForTechnique(SudSolutionTechniqueNakedTriple).size(), 1u);
}

TEST(AdvancedSteps, SimpleStepKeepsTheLadderAway) {
    auto board = makeBoard(
        "........."
        "........."
        "........."
        "........."
        "........."
        "........."
        "........."
        "........."
        "12345678.");
    // The givens 1 and 2 stand in columns 0 and 1, which leaves cell 0 only 2 and cell 1 only 1.
    // More simple steps than the 9 in cell 80 are thus possible, so the test fixes no count.
    keepOnly(*board, 0, {1, 2});
    keepOnly(*board, 1, {1, 2});
    SudHintList hints = stepsOf(*board);
    ASSERT_FALSE(hints.empty());
    for (const auto& hint : hints) EXPECT_NE(hint->type, SudSolutionTechniqueRemovedCandidates);
    EXPECT_TRUE(stepFor(hints, 80));
}

TEST(AdvancedSteps, LadderHoldsEveryStepInItsPlace) {
    // The order decides which technique a player is shown, because the ladder stops at the first
    // one that removes something. Adding or moving a step means changing this list too.
    const std::vector<SudSolutionTechniqueType> expected = {
        SudSolutionTechniqueNakedPair,         SudSolutionTechniqueHiddenPair,
        SudSolutionTechniquePointingPairs,     SudSolutionTechniquePointingTriples,
        SudSolutionTechniqueLockedCandidates,  SudSolutionTechniqueNakedTriple,       SudSolutionTechniqueHiddenTriple,
        SudSolutionTechniqueNakedQuad,         SudSolutionTechniqueHiddenQuad,
        SudSolutionTechniqueLockedSetInCage,   SudSolutionTechniqueInniesAndOuties,
        SudSolutionTechniqueXWing,             SudSolutionTechniqueXYWing,
        SudSolutionTechniqueXYZWing,           SudSolutionTechniqueSwordfish,
        SudSolutionTechniqueXYChain,           SudSolutionTechniqueHardCombinations,
        SudSolutionTechniqueAlternatingInferenceChains, SudSolutionTechniqueBruteForce,
        SudSolutionTechniqueForcingChains,     SudSolutionTechniqueForcingNets,
        SudSolutionTechniqueRevealedDigit,
    };
    std::vector<SudSolutionTechniqueType> ladder;
    for (const auto& step : sudSolverLadder()) ladder.push_back(step.type);
    EXPECT_EQ(ladder, expected);
}

TEST(AdvancedSteps, CageReductionRemovesItsRecordsCandidatesWithoutCommonBlocks) {
    auto board = makeBoard(kEmpty);
    auto solver = SudSolver::create();
    solver->setBoard(board.get());
    // The board has no cages, so the search must leave the solver's reductions empty.
    solver->reductionsForTechnique(SudSolutionTechniqueLockedSetInCage);
    EXPECT_TRUE(solver->getReductions().empty());

    auto reduction = Reduction::create();
    reduction->type = SudSolutionTechniqueLockedSetInCage;
    reduction->technique = engine::makeRef<AdvancedTechnique>();
    // The candidate 4 in cell 3 is listed twice to check that it is removed and reported once.
    // Arguments are cell, then digit, the reverse of the text form 4[3].
    reduction->technique->candidates = {Candidate::create(3, 4), Candidate::create(3, 4), Candidate::create(5, 9)};
    SudChangedCells changed;
    SudRemovedCandidates removed;
    EXPECT_TRUE(solver->applyReduction(*reduction, changed, removed));
    ASSERT_EQ(removed.size(), 2u);
    // Removals are reported in the record's order here, lower cell first, unlike the descending
    // order of a finished hint.
    EXPECT_EQ(removed[0]->description(), "4[3]");
    EXPECT_EQ(removed[1]->description(), "9[5]");
    // The entry for a changed cell holds its candidates from before the removal: nine digits,
    // although the solver now has eight there.
    EXPECT_EQ(changed.at(3)->count(), 9);
    EXPECT_FALSE(solver->hasCandidate(3, 4));
    EXPECT_FALSE(sudSolverSearchForType(SudSolutionTechniqueLockedSetInCage).addsCommonBlocks());
    EXPECT_FALSE(sudSolverSearchForType(SudSolutionTechniqueInniesAndOuties2).addsCommonBlocks());
    EXPECT_TRUE(sudSolverSearchForType(SudSolutionTechniqueNakedPair).addsCommonBlocks());
}

}  // namespace
