// The solver's records: technique names and groups, hint categories, record equality and
// the diagnostic descriptions.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "generic/app/VxFakeHost.h"
#include "sudoku/solver/core/BlockPairOrTripleValues.h"
#include "sudoku/solver/core/Candidate.h"
#include "sudoku/solver/core/Reduction.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"
#include "sudoku/solver/core/SudSolverSearch.h"
#include "sudoku/solver/techniques/Pointing.h"
#include "sudoku/solver/techniques/Subsets.h"

namespace {

// A placement takes its category from type alone, 1 to 6. An elimination has the type
// RemovedCandidates in every row, so its category must come from advancedType and is a multiple of
// ten, which several techniques may share: a naked pair, a pointing triple and locked candidates
// are all 10.
TEST(SolverRecords, CategoryOfEveryHintKind) {
    struct Case {
        SudSolutionTechniqueType type;
        SudSolutionTechniqueType advancedType;
        int32_t category;
    };
    const Case cases[] = {
        {SudSolutionTechniqueLastDigit, SudSolutionTechniqueNotFound, 1},
        {SudSolutionTechniqueScanningOneDirection, SudSolutionTechniqueNotFound, 2},
        {SudSolutionTechniqueScanningTwoDirections, SudSolutionTechniqueNotFound, 3},
        {SudSolutionTechniqueNakedSingle, SudSolutionTechniqueNotFound, 4},
        {SudSolutionTechniqueHiddenSingle, SudSolutionTechniqueNotFound, 5},
        {SudSolutionTechniqueEliminatingNumbers, SudSolutionTechniqueNotFound, 6},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueNakedPair, 10},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniquePointingTriples, 10},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueHiddenTriple, 20},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueLockedSetInCage, 30},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueXWing, 40},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueInniesAndOuties2, 40},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueSwordfish, 50},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueXYChain, 60},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueAlternatingInferenceChains, 70},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueBruteForce, 80},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueForcingChains, 90},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueLockedCandidates, 10},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueForcingNets, 100},
        {SudSolutionTechniqueRemovedCandidates, SudSolutionTechniqueRevealedDigit, 110},
    };
    for (const Case& c : cases) {
        auto hint = SudNextMoveHintData::create();
        hint->type = c.type;
        hint->advancedType = c.advancedType;
        // The call does two things: it stores the category in the hint and returns the group. It
        // has to run before the category is read below.
        int32_t group = hint->convertTypeToCategory();
        EXPECT_EQ(hint->category, c.category) << c.type << "/" << c.advancedType;
        // Integer division gives the group: a hidden single's 5 / 10 is 0, as for the other
        // placements, while a revealed digit's 110 / 10 is 11.
        EXPECT_EQ(group, c.category / 10) << c.type << "/" << c.advancedType;
    }
    // Types that are not advanced techniques have category 0. That covers a simple step as well as
    // 31 and -1, the two numbers that the name lookup also answers with "Not found".
    EXPECT_EQ(SudNextMoveHintData::advancedCategory(SudSolutionTechniqueHiddenSingle), 0);
    EXPECT_EQ(SudNextMoveHintData::advancedCategory(31), 0);
    EXPECT_EQ(SudNextMoveHintData::advancedCategory(-1), 0);
}

TEST(SolverRecords, NamesFallBackToEnglishWithoutTranslation) {
    VxFakeHost host;  // no method: every lookup takes the missing-method path
    EXPECT_EQ(SudNextMoveHintData::solutionTypeName(0), "Not found");
    EXPECT_EQ(SudNextMoveHintData::solutionTypeName(1), "Removed candidates");
    // A number without a technique, whether 31 or the negative -1 below, gets the same name as
    // type 0, so a caller can pass an unchecked type.
    EXPECT_EQ(SudNextMoveHintData::solutionTypeName(31), "Not found");
    EXPECT_EQ(SudNextMoveHintData::solutionTypeName(SudSolutionTechniqueRevealedDigit),
              "SUD: Assistant: solution technique Revealed digit");
    EXPECT_EQ(SudNextMoveHintData::solutionTypeName(-1), "Not found");
    // The English text differs between techniques in more than its last words: this one says
    // SumSudoku where the others here do not, so the whole text has to come from the technique and
    // cannot be put together from one prefix.
    EXPECT_EQ(SudNextMoveHintData::solutionTypeName(23),
              "SUD: Assistant: SumSudoku solution technique Innies and Outies");
    EXPECT_EQ(SudNextMoveHintData::solutionTypeName(5),
              "SUD: Assistant: solution technique Scanning in one direction");
    // A host that answers the key itself has no translation either.
    host.answerAll("Sudoku");
    EXPECT_EQ(SudNextMoveHintData::solutionTypeName(18), "SUD: Assistant: solution technique X-Wing");
}

TEST(SolverRecords, NamesComeFromTheHostWhenTranslated) {
    VxFakeHost host;
    host.answer("getLocalizedString", std::string("Naked pair"));
    EXPECT_EQ(SudNextMoveHintData::solutionTypeName(SudSolutionTechniqueNakedPair), "Naked pair");
    // This stops the test when there was no call, because the next check indexes the first
    // recorded call.
    ASSERT_EQ(host.callsOf("getLocalizedString").size(), 1u);
    // The host is asked with the localisation key, not with the English text that serves as the
    // fallback.
    EXPECT_EQ(std::get<std::string>(host.callsOf("getLocalizedString")[0].args.at(0)),
              "SudAssistantSudokuSolutionTechniqueNakedPair");
    // The two fixed names never ask the host.
    EXPECT_EQ(SudNextMoveHintData::solutionTypeName(1), "Removed candidates");
    // The recorded calls add up over the whole test, so a count that is still one shows that the
    // name just read caused no lookup.
    EXPECT_EQ(host.callsOf("getLocalizedString").size(), 1u);
}

// The technique table's rows fit together: every advanced type has a search, the simple
// steps have none, and every localisation key has its English text in the bundled strings.
TEST(SolverRecords, TechniqueTableRowsAreComplete) {
    std::set<std::string> keys;
    std::ifstream strings(std::string(SUDOKU_SOURCE_DIR) + "/resources/strings/en.strings");
    ASSERT_TRUE(strings.good());
    for (std::string line; std::getline(strings, line);) {
        // The key is everything before the first " = ", so a text that contains another one does
        // no harm. Lines without the separator, such as blank ones, are skipped.
        const size_t eq = line.find(" = ");
        if (eq != std::string::npos) keys.insert(line.substr(0, eq));
    }
    // With no keys read, each key in the table would be reported as missing. Stopping here gives
    // the real cause once.
    ASSERT_FALSE(keys.empty());
    int32_t advanced = 0;
    for (const SudSolutionTechniqueInfo& row : sudSolutionTechniqueTable()) {
        SCOPED_TRACE(row.englishName);
        // Comparing the two conditions checks both directions: an advanced row without a search
        // fails, and so does a simple row that has one.
        EXPECT_EQ(row.group > 0, row.search != nullptr);
        // Only rows from RemovedCandidates upwards that have no group carry a base category.
        // NotFound, which lies below, and the advanced rows must hold a negative one.
        EXPECT_EQ(row.baseCategory >= 0, row.type >= SudSolutionTechniqueRemovedCandidates && row.group == 0);
        // A row may do without a key; only the keys that are present are looked up.
        if (row.localisationKey) {
            EXPECT_TRUE(keys.count(row.localisationKey));
        }
        advanced += row.group > 0 ? 1 : 0;
    }
    // Every advanced type is on the ladder but the second Innies and Outies type, which has
    // a search to apply its reductions and no rung; the revealed digit is the last rung.
    EXPECT_EQ(sudSolverLadder().size(), size_t(advanced - 1));
    EXPECT_EQ(sudSolutionTechniqueInfo(SudSolutionTechniqueInniesAndOuties2).rung, 0);
    EXPECT_EQ(sudSolverLadder().back().type, SudSolutionTechniqueRevealedDigit);
}

TEST(SolverRecords, HintDescriptions) {
    VxFakeHost host;
    auto single = SudNextMoveHintData::create();
    single->type = SudSolutionTechniqueHiddenSingle;
    single->cell = 12;
    single->value = 7;
    EXPECT_EQ(single->description(), "hint SUD: Assistant: solution technique Hidden Single, cell 12, value 7");

    auto elimination = SudNextMoveHintData::create();
    elimination->type = SudSolutionTechniqueRemovedCandidates;
    elimination->advancedType = SudSolutionTechniqueNakedPair;
    elimination->cell = 20;
    // The values are digit masks in which bit d stands for digit d: 6 is (1 << 1) | (1 << 2),
    // digits 1 and 2. The description prints the raw number. Cell 3 is entered before cell 1 to
    // show that the cells are listed in the order of insertion, not sorted.
    elimination->patternCandidates[3] = 6;
    elimination->patternCandidates[1] = 6;
    elimination->removedCandidates.emplace();
    elimination->removedCandidates->push_back(Candidate::create(20, 2));
    // Candidates are created as cell, then digit, but print as digit[cell], so this one appears as
    // 1[5].
    elimination->removedCandidates->push_back(Candidate::create(5, 1));
    EXPECT_EQ(elimination->description(),
              "hint SUD: Assistant: solution technique Naked Pair, cell 20, cells: \n3 = 6;\n1 = 6;\n removed 2[20] 1[5] ");
    // An elimination places no digit, so value and block still have the defaults from create.
    EXPECT_EQ(elimination->value, 0);
    EXPECT_EQ(elimination->block, -1);
}

// Each field is first given a value other than its default, then compared with a new hint instead
// of with literals, so the test still holds if a default changes. A field added to the hint needs
// a line in both halves, or a clear that forgets it goes unnoticed.
TEST(SolverRecords, AClearedHintIsAsNewAndKeepsItsReferences) {
    auto hint = SudNextMoveHintData::create();
    hint->moveId = 2000301;
    hint->cell = 20;
    hint->value = 4;
    hint->block = 7;
    hint->category = 12;
    hint->distance = 3;
    hint->type = SudSolutionTechniqueRemovedCandidates;
    hint->reasonCells.emplace(std::vector<int32_t>{1, 2});
    hint->reasonBlocks = VxGenModelIntSet::create({5});
    hint->advancedType = SudSolutionTechniqueXYChain;
    hint->blocks.addValue(9);
    hint->patternCandidates[3] = 6;
    hint->removedCandidates.emplace();
    hint->removedCandidates->push_back(Candidate::create(20, 2));
    hint->details = engine::String::create("chain");
    hint->chainLinks.push_back({{1}, 2, {3}, 2, true});
    // A second owner of the same object brings the count to two before the clear.
    engine::RefPtr<SudNextMoveHintData> other(hint.get());
    hint->clear();

    const auto fresh = SudNextMoveHintData::create();
    // The count belongs to the owners, not to the contents. If clear reset it as well, the two
    // references would release the object wrongly.
    EXPECT_EQ(hint->referenceCount(), 2u);
    EXPECT_EQ(hint->moveId, fresh->moveId);
    EXPECT_EQ(hint->cell, fresh->cell);
    EXPECT_EQ(hint->value, fresh->value);
    EXPECT_EQ(hint->block, fresh->block);
    EXPECT_EQ(hint->category, fresh->category);
    EXPECT_EQ(hint->distance, fresh->distance);
    EXPECT_EQ(hint->type, fresh->type);
    EXPECT_FALSE(hint->reasonCells);
    EXPECT_FALSE(hint->reasonBlocks);
    EXPECT_EQ(hint->advancedType, fresh->advancedType);
    EXPECT_TRUE(hint->blocks.empty());
    EXPECT_TRUE(hint->patternCandidates.empty());
    // The list must be absent, not just empty: solveByHints takes a hint without this list for a
    // placement, so a cleared hint that kept an empty one would pass for an elimination.
    EXPECT_FALSE(hint->removedCandidates);
    EXPECT_FALSE(hint->details);
    EXPECT_TRUE(hint->chainLinks.empty());
    EXPECT_EQ(hint->description(), fresh->description());
}

TEST(SolverRecords, CandidateEqualityAndCopies) {
    auto a = Candidate::create(12, 5);
    EXPECT_EQ(a->description(), "5[12]");
    // The key is cell * 1000 + digit, here 12 * 1000 + 5, so sorting by it goes by cell first and
    // by digit within a cell.
    EXPECT_EQ(a->sortKey(), 12005);
    EXPECT_TRUE(a->isEqual(Candidate::create(12, 5).get()));
    EXPECT_FALSE(a->isEqual(Candidate::create(12, 6).get()));
    EXPECT_FALSE(a->isEqual(nullptr));

    auto group = Candidate::create(3, 4);
    group->isGroup = true;
    group->groupCells.addValue(3);
    group->groupCells.addValue(4);
    auto copy = group->clone();
    EXPECT_TRUE(copy->isEqual(group.get()));
    // Changing the copy must leave the original alone: the group still has its two cells, so clone
    // copies the cell set and does not share it.
    copy->groupCells.addValue(5);
    EXPECT_FALSE(copy->isEqual(group.get()));
    EXPECT_EQ(group->groupCells.count(), 2);
    auto plain = Candidate::create(3, 4);
    // Cell and digit agree here, so only the group part tells the two apart, even when the plain
    // candidate is the one asked.
    EXPECT_FALSE(plain->isEqual(group.get()));
    // Cell 0 is a real cell, so an unset one is -1.
    EXPECT_EQ(Candidate::create()->cell, -1);
}

TEST(SolverRecords, SubsetRecordsCompareClassCellsAndDigitsButNotTheBlock) {
    auto pair = engine::makeRef<NakedPair>();
    pair->cell1 = 1;
    pair->cell2 = 4;
    pair->digits = (1 << 2) | (1 << 7);
    pair->blockId = 3;
    // The record is copied and then only the block is changed, so nothing else can decide the
    // result. Two cells may share both a row and a box, and the pair is the same one whichever
    // block it was found in.
    auto sameInBox = engine::makeRef<NakedPair>(*pair);
    sameInBox->blockId = 9;
    EXPECT_TRUE(pair->isEqual(sameInBox.get()));

    auto hidden = engine::makeRef<HiddenPair>();
    hidden->cell1 = 1;
    hidden->cell2 = 4;
    hidden->digits = pair->digits;
    // Cells and digits are equal, so the class alone must separate the records, and it must do so
    // from either side.
    EXPECT_FALSE(pair->isEqual(hidden.get()));
    EXPECT_FALSE(hidden->isEqual(pair.get()));

    auto triple = engine::makeRef<NakedTriple>();
    triple->cell1 = 1;
    triple->cell2 = 4;
    triple->cell3 = 6;
    triple->digits = 14;
    auto other = engine::makeRef<NakedTriple>(*triple);
    EXPECT_TRUE(triple->isEqual(other.get()));
    other->cell3 = 7;
    EXPECT_FALSE(triple->isEqual(other.get()));

    auto quad = engine::makeRef<NakedQuad>();
    // The other fields keep their defaults, so this comparison depends on the fourth cell alone.
    quad->cell4 = 2;
    auto quad2 = engine::makeRef<NakedQuad>(*quad);
    EXPECT_TRUE(quad->isEqual(quad2.get()));
    quad2->cell4 = 3;
    EXPECT_FALSE(quad->isEqual(quad2.get()));
    EXPECT_FALSE(quad->isEqual(nullptr));
}

TEST(SolverRecords, SubsetRecordDescriptions) {
    NakedPair pair;
    pair.cell1 = 1;
    pair.cell2 = 4;
    pair.digits = (1 << 2) | (1 << 7);
    pair.blockId = 3;
    EXPECT_EQ(pair.description(), "<NakedPair 1 4 (2 7) block(3)>");
    HiddenQuad quad;
    quad.cell1 = 0;
    quad.cell2 = 1;
    quad.cell3 = 9;
    quad.cell4 = 10;
    quad.digits = (1 << 1) | (1 << 3) | (1 << 5) | (1 << 9);
    EXPECT_EQ(quad.description(), "<HiddenQuad 0 1 9 10 (1 3 5 9) block(-1)>");
    PointingTriple pointing;
    pointing.cell1 = 3;
    pointing.cell2 = 4;
    pointing.cell3 = 5;
    // Pointing records print the mask itself, mask(6), where the subset records above spell out
    // the digits in rising order.
    pointing.digits = 6;
    pointing.blockId = 11;
    EXPECT_EQ(pointing.description(), "<PointingTriple 3 4 5 mask(6) block(11)>");
    // With an empty mask the description still fills one place per digit, each with -1.
    EXPECT_EQ(NakedTriple().description(), "<NakedTriple -1 -1 -1 (-1 -1 -1) block(-1)>");
    EXPECT_EQ(AdvancedTechnique().description(), "");
}

TEST(SolverRecords, ReductionEquality) {
    auto record = engine::makeRef<NakedPair>();
    record->cell1 = 1;
    record->cell2 = 2;
    auto a = Reduction::create();
    a->type = SudSolutionTechniqueNakedPair;
    a->technique = record;
    auto b = Reduction::create();
    b->type = SudSolutionTechniqueNakedPair;
    // A separate copy of the record shows that techniques are compared by content, not by address.
    b->technique = engine::makeRef<NakedPair>(*record);
    EXPECT_TRUE(a->isEqual(b.get()));
    b->type = SudSolutionTechniqueHiddenPair;
    EXPECT_FALSE(a->isEqual(b.get()));

    // Without a technique there is no content to compare, so such a reduction equals only itself,
    // even when the types agree.
    auto bare = Reduction::create();
    bare->type = SudSolutionTechniqueXWing;
    auto bare2 = Reduction::create();
    bare2->type = SudSolutionTechniqueXWing;
    EXPECT_TRUE(bare->isEqual(bare.get()));
    EXPECT_FALSE(bare->isEqual(bare2.get()));
    // With no technique to describe, the type's name takes its place.
    EXPECT_NE(bare->description().find("<Reduction type(SUD: Assistant: solution technique X-Wing) cells "),
              std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(a->description().rfind("<Reduction <NakedPair 1 2 (-1 -1) block(-1)> changed cells ", 0), 0u);
}

TEST(SolverRecords, BlockPairOrTripleValuesStartsEmpty) {
    auto values = BlockPairOrTripleValues::create(4, SudBlockTypeRow, 3, 8);
    EXPECT_EQ(values->blockId, 4);
    EXPECT_EQ(values->blockType, SudBlockTypeRow);
    // The mask 8 is 1 << 3, the bit of digit 3.
    EXPECT_EQ(values->mask, 8);
    EXPECT_EQ(values->cell1, -1);
    EXPECT_FALSE(values->isTriple());
}

}  // namespace
