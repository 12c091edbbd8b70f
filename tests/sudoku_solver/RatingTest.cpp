// The fine rating: each technique's difficulty, the rating of a solve (hardest step, a
// tenth per further hard step, the cage puzzles by their cage steps), and the rating over
// the graded sample puzzles rising with their grade.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "SolverTestBoards.h"
#include "sudoku/solver/rating/SudRating.h"

namespace {

using namespace solvertest;

engine::RefPtr<SudNextMoveHintData> placement(SudSolutionTechniqueType type) {
    auto hint = SudNextMoveHintData::create();
    hint->type = type;
    hint->cell = 0;
    hint->value = 1;
    return hint;
}

engine::RefPtr<SudNextMoveHintData> elimination(SudSolutionTechniqueType type, int patternCells = 2) {
    auto hint = SudNextMoveHintData::create();
    hint->type = SudSolutionTechniqueRemovedCandidates;
    hint->advancedType = type;
    hint->removedCandidates.emplace();
    hint->removedCandidates->push_back(Candidate::create(0, 1));
    for (int cell = 1; cell <= patternCells; ++cell) hint->patternCandidates[cell] = 2;
    return hint;
}

TEST(Rating, EveryTechniqueHasADifficultyInTheLaddersSpirit) {
    for (const SudSolutionTechniqueInfo& row : sudSolutionTechniqueTable()) {
        SCOPED_TRACE(row.englishName);
        const bool technique = row.type >= SudSolutionTechniqueLastDigit;
        EXPECT_EQ(SudRating::techniqueTenths(row.type) > 0, technique);
    }
    // Families in order: singles, pointing and pairs, fish and wings, chains, the trial
    // search, forcing chains, forcing nets, the revealed digit.
    const std::vector<std::vector<SudSolutionTechniqueType>> families = {
        {SudSolutionTechniqueLastDigit, SudSolutionTechniqueScanningOneDirection, SudSolutionTechniqueHiddenSingle,
         SudSolutionTechniqueNakedSingle},
        {SudSolutionTechniquePointingPairs, SudSolutionTechniqueLockedCandidates, SudSolutionTechniqueNakedPair,
         SudSolutionTechniqueHiddenPair},
        {SudSolutionTechniqueXWing, SudSolutionTechniqueSwordfish, SudSolutionTechniqueXYWing, SudSolutionTechniqueXYZWing},
        {SudSolutionTechniqueXYChain, SudSolutionTechniqueAlternatingInferenceChains},
        {SudSolutionTechniqueBruteForce},
        {SudSolutionTechniqueForcingChains},
        {SudSolutionTechniqueForcingNets},
        {SudSolutionTechniqueRevealedDigit},
    };
    for (size_t f = 1; f < families.size(); ++f) {
        int32_t below = 0;
        for (auto type : families[f - 1]) below = std::max(below, SudRating::techniqueTenths(type));
        for (auto type : families[f]) EXPECT_LT(below, SudRating::techniqueTenths(type)) << type;
    }
}

struct Case {
    const char* name;
    bool withCages;
    std::vector<engine::RefPtr<SudNextMoveHintData>> steps;
    const char* rating;
};

TEST(Rating, HardestStepAndHowOftenHardStepsAreNeeded) {
    using S = SudSolutionTechniqueType;
    auto many = [](int n, engine::RefPtr<SudNextMoveHintData> (*make)(S), S type) {
        std::vector<engine::RefPtr<SudNextMoveHintData>> steps;
        for (int i = 0; i < n; ++i) steps.push_back(make(type));
        return steps;
    };
    auto pairs = [](int n) {
        std::vector<engine::RefPtr<SudNextMoveHintData>> steps = {placement(SudSolutionTechniqueLastDigit)};
        for (int i = 0; i < n; ++i) steps.push_back(elimination(SudSolutionTechniqueNakedPair));
        return steps;
    };
    auto cages = [](std::vector<engine::RefPtr<SudNextMoveHintData>> steps, int innies) {
        for (int i = 0; i < innies; ++i) steps.push_back(elimination(SudSolutionTechniqueInniesAndOuties));
        return steps;
    };
    const std::vector<Case> cases = {
        {"no step", false, {}, "0.0"},
        {"last digits only", false, many(30, placement, SudSolutionTechniqueLastDigit), "1.0"},
        // Singles are never hard steps, however many.
        {"naked singles", false, many(20, placement, SudSolutionTechniqueNakedSingle), "2.3"},
        {"one naked pair", false, pairs(1), "3.0"},
        {"three naked pairs", false, pairs(3), "3.2"},
        {"twenty naked pairs: at most four tenths", false, pairs(20), "3.4"},
        {"a wide cage combination", true, {elimination(SudSolutionTechniqueLockedSetInCage, 5)}, "2.6"},
        // With cages a quad counts as a cage combination; two innies add six tenths.
        {"a quad among cages", true, {elimination(SudSolutionTechniqueNakedQuad, 4)}, "2.0"},
        {"innies and outies twice", true, cages({elimination(SudSolutionTechniqueLockedSetInCage, 2)}, 2), "3.7"},
        {"a quad without cages", false, {elimination(SudSolutionTechniqueNakedQuad, 4)}, "5.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SudRating rating(c.withCages);
        for (const auto& step : c.steps) rating.add(*step);
        EXPECT_EQ(rating.text(), c.rating);
        EXPECT_EQ(rating.steps(), int32_t(c.steps.size()));
    }
}

// The sixty puzzles of each grade of the benchmarks' graded sample: the median rating
// rises from easy to intermediate to expert.
TEST(Rating, RisesWithTheGradeOverTheGradedSample) {
    std::vector<double> medians;
    for (const char* grade : {"easy", "intermediate", "expert"}) {
        SCOPED_TRACE(grade);
        std::ifstream in(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus-graded/" + grade + ".txt");
        std::vector<int32_t> ratings;
        for (std::string line; std::getline(in, line) && ratings.size() < 20;) {
            if (line.empty() || line[0] == '#') continue;
            auto board = makeBoard(line.substr(0, 81));
            ASSERT_TRUE(board);
            SudRating rating;
            while (!board->getIsSolved() && board->getNextMoveHintCategory() >= 0) {
                SudNextMoveHintData* hint = board->getCurrentMoveHintData();
                rating.add(*hint);
                board->commitHintMove(hint, true);
            }
            ratings.push_back(rating.tenths());
        }
        ASSERT_EQ(ratings.size(), 20u);
        std::sort(ratings.begin(), ratings.end());
        medians.push_back(ratings[10] / 10.0);
    }
    EXPECT_LT(medians[0], medians[1]);
    EXPECT_LT(medians[1], medians[2]);
}

// The ladder's own order (a naked single before a hidden single, a naked pair before
// pointing) is not the order of difficulty: each committed step rates as the easiest step
// its position offered, which is never harder than the step taken, always found for a
// placement, and over these solves is easier than the step taken for both kinds.
TEST(Rating, EachStepRatesAsTheEasiestItsPositionOffered) {
    std::ifstream in(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus/classic-subsets.txt");
    int32_t easierPlacements = 0, easierEliminations = 0, steps = 0;
    int32_t puzzles = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++puzzles;
        auto board = makeBoardFromLine(line);
        ASSERT_TRUE(board);
        SudRating rating;
        while (!board->getIsSolved() && board->getNextMoveHintCategory() >= 0) {
            engine::RefPtr<SudNextMoveHintData> hint(board->getCurrentMoveHintData());
            const int32_t own = SudRating::stepTenths(*hint);
            const int32_t easiest = rating.easiestTenths(*board, *hint);
            SCOPED_TRACE(line + " step " + std::to_string(steps));
            EXPECT_LE(easiest, own);
            if (!hint->isElimination()) {
                EXPECT_GT(easiest, 0) << "a placement is there: the one taken";
                easierPlacements += easiest < own;
            } else {
                easierEliminations += easiest > 0;
            }
            ++steps;
            rating.add(*hint, easiest);
            board->commitHintMove(hint.get(), true);
        }
        EXPECT_TRUE(board->getIsSolved());
    }
    EXPECT_GE(puzzles, 5);
    EXPECT_GT(easierPlacements, 0) << "a hidden single beside a naked single taken first";
    EXPECT_GT(easierEliminations, 0) << "pointing beside a pair taken first";
}

}  // namespace
