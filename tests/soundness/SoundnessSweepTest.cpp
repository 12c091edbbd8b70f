// The soundness sweep over generated puzzles of every variant (see SoundnessSweep.h). The
// quick build sweeps 50 generated and 20 partial boards a variant; the long build
// (SWEEP_LONG, ctest label "long", scripts/test --long) 1,000 of each. The work is cut
// into chunks so that ctest runs them side by side.
#include <gtest/gtest.h>

#include <cstdio>

#include "SoundnessSweep.h"

namespace {

#ifdef SWEEP_LONG
constexpr int32_t kGenerated = 1000;
constexpr int32_t kPartial = 1000;
#else
constexpr int32_t kGenerated = 50;
constexpr int32_t kPartial = 20;
#endif

struct Chunk {
    sweep::Variant variant;
    bool partial = false;
    int32_t first = 0;
    int32_t count = 0;
};

void PrintTo(const Chunk& chunk, std::ostream* out) {
    *out << chunk.variant.name << (chunk.partial ? " partial " : " ") << chunk.first << "+" << chunk.count;
}

// Puzzles per chunk: the large boards take longest a puzzle.
int32_t chunkSize(const sweep::Variant& variant) {
    const std::string name = variant.name;
    if (name == "mega") return 5;
    if (name == "multi5") return 10;
    return 25;
}

std::vector<Chunk> chunks() {
    std::vector<Chunk> all;
    for (const sweep::Variant& variant : sweep::variants())
        for (bool partial : {false, true}) {
            const int32_t total = partial ? kPartial : kGenerated;
            for (int32_t first = 0; first < total; first += chunkSize(variant))
                all.push_back({variant, partial, first, std::min(chunkSize(variant), total - first)});
        }
    return all;
}

class Sweep : public ::testing::TestWithParam<Chunk> {};

TEST_P(Sweep, EveryStepAgreesWithTheStoredSolutionAndTheSolveEnds) {
    const Chunk& chunk = GetParam();
    int32_t steps = 0;
    int32_t unsound = 0;
    for (int32_t index = chunk.first; index < chunk.first + chunk.count; ++index) {
        VxSudImportResult made;
        std::string error;
        ASSERT_TRUE(sweep::make(chunk.variant, chunk.partial, index, made, error)) << "puzzle " << index << ": " << error;
        auto board = sweep::boardOf(made);
        ASSERT_TRUE(board) << "puzzle " << index << " does not open";
        const sweep::Outcome outcome = sweep::solveByHints(*board, made.solution);
        steps += outcome.steps;
        if (!outcome.problem.empty()) {
            ++unsound;
            ADD_FAILURE() << chunk.variant.name << (chunk.partial ? " partial" : "") << " puzzle " << index << ": "
                          << outcome.problem << "\n"
                          << sweep::textOf(made);
        }
    }
    EXPECT_EQ(unsound, 0);
    std::printf("%s%s %d-%d: %d puzzles, %d steps, %d unsound\n", chunk.variant.name, chunk.partial ? " partial" : "",
                chunk.first, chunk.first + chunk.count - 1, chunk.count, steps, unsound);
}

INSTANTIATE_TEST_SUITE_P(Variants, Sweep, ::testing::ValuesIn(chunks()), [](const auto& info) {
    const Chunk& c = info.param;
    return std::string(c.variant.name) + (c.partial ? "_partial_" : "_") + std::to_string(c.first);
});

// The judge itself: a record that removes a solution digit, or places a wrong one, is
// refused; the true ones pass.
TEST(SweepJudge, RefusesAWrongPlacementAndARemovedSolutionDigit) {
    const std::vector<int32_t> solution = {1, 2, 3, 4};
    auto placement = SudNextMoveHintData::create();
    placement->cell = 2;
    placement->value = 3;
    EXPECT_EQ(sweep::unsoundness(*placement, solution), "");
    placement->value = 4;
    EXPECT_NE(sweep::unsoundness(*placement, solution), "");

    auto elimination = SudNextMoveHintData::create();
    elimination->advancedType = SudSolutionTechniqueXWing;
    elimination->removedCandidates.emplace();
    elimination->removedCandidates->push_back(Candidate::create(1, 3));
    EXPECT_EQ(sweep::unsoundness(*elimination, solution), "");
    elimination->removedCandidates->push_back(Candidate::create(3, 4));
    EXPECT_NE(sweep::unsoundness(*elimination, solution), "");
}

}  // namespace
