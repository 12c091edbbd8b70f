// The corpus puzzles that need the hard techniques: each has exactly its listed
// solution, its solve by hints (request, commit, request, ...) takes the technique its
// file is named after, and no hint placed a wrong digit or removed a solution digit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "HardTestBoards.h"
#include "sudoku/exact/VxSudExactSolver.h"

namespace {

using namespace solvertest;

// Describes the puzzle as 27 blocks of nine cells for the exact solver, giving the corpus solution
// a check separate from the hint solver. The string must hold one character for each of the 81
// cells, in row order.
VxSudExactPuzzle exactClassic(const std::string& puzzle) {
    VxSudExactPuzzle exact;
    exact.cellCount = 81;
    exact.digitCount = 9;
    for (char c : puzzle) exact.givens.push_back(digitOf(c));
    for (int i = 0; i < 9; ++i) {
        VxSudExactPuzzle::Block row, col, box;
        for (int j = 0; j < 9; ++j) {
            row.cells.push_back(i * 9 + j);
            col.cells.push_back(j * 9 + i);
            // Box i, position j: for i = 4 and j = 5 the row is 3 + 1 = 4 and the column 3 + 2 =
            // 5, which is cell 41.
            box.cells.push_back((i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3);
        }
        exact.blocks.insert(exact.blocks.end(), {row, col, box});
    }
    return exact;
}

struct HardFile {
    const char* name;
    SudSolutionTechniqueType technique;
    // Puzzles whose solve by hints stops before the end.
    int unfinished;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HardFile; failures then show the file name as the parameter.
void PrintTo(const HardFile& file, std::ostream* out) { *out << file.name; }

class HardCorpus : public ::testing::TestWithParam<HardFile> {};

TEST_P(HardCorpus, SolvedByHintsWithItsTechnique) {
    const HardFile& file = GetParam();
    const auto corpus = readCorpus(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus/" + file.name);
    // With no puzzles the loop would check nothing, and a file with unfinished 0 would pass on 0
    // == 0.
    ASSERT_FALSE(corpus.empty());
    int finished = 0;
    for (const CorpusLine& line : corpus) {
        SCOPED_TRACE(line.puzzle);
        const VxSudExactResult exact = VxSudExactSolver::solve(exactClassic(line.puzzle));
        // Uniqueness is settled first, because the checks on removed digits below make sense only
        // against a single solution.
        ASSERT_EQ(exact.solutionCount, 1);
        std::string solution;
        for (int digit : exact.solution) solution += charOf(digit);
        ASSERT_EQ(solution, line.solution);

        auto board = makeBoard(line.puzzle, line.solution);
        std::set<int32_t> used;
        int hints = 0;
        // The category call requests the hint that getCurrentMoveHintData then returns, so it must
        // come first in each round. A negative category ends the loop with the puzzle counted as
        // stopped.
        while (!board->getIsSolved() && board->getNextMoveHintCategory() >= 0) {
            SudNextMoveHintData* hint = board->getCurrentMoveHintData();
            if (hint->removedCandidates) {
                used.insert(hint->advancedType);
                // Checked before the commit, so a failure reports the hint that would lose a
                // solution digit.
                for (const auto& candidate : *hint->removedCandidates)
                    ASSERT_NE(candidate->value, digitOf(solution[size_t(candidate->cell)])) << hint->description();
            }
            ASSERT_EQ(board->commitHintMove(hint, true), 0) << hint->description();
            ++hints;
        }
        // Applies to each puzzle of the file, including those whose solve stops early.
        EXPECT_TRUE(used.count(file.technique)) << "never took the technique";
        finished += board->getIsSolved() ? 1 : 0;
        std::string techniques;
        for (int32_t type : used) techniques += " " + std::to_string(type);
        std::printf("%s %s after %d hints; advanced types:%s\n", line.puzzle.c_str(),
                    board->getIsSolved() ? "solved" : "stopped", hints, techniques.c_str());
    }
    std::printf("%s: %d of %zu solved by hints\n", file.name, finished, corpus.size());
    // An exact match: solving more puzzles than expected fails as well, and then the unfinished
    // count in the table has to be lowered.
    EXPECT_EQ(finished, int(corpus.size()) - file.unfinished);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HardCorpus,
                         ::testing::Values(HardFile{"hard-xwing.txt", SudSolutionTechniqueXWing, 0},
                                           HardFile{"hard-xywing.txt", SudSolutionTechniqueXYWing, 0},
                                           HardFile{"hard-xyzwing.txt", SudSolutionTechniqueXYZWing, 0},
                                           HardFile{"hard-swordfish.txt", SudSolutionTechniqueSwordfish, 0},
                                           HardFile{"hard-xychain.txt", SudSolutionTechniqueXYChain, 0},
                                           HardFile{"hard-aic.txt", SudSolutionTechniqueAlternatingInferenceChains, 0},
                                           HardFile{"hard-bruteforce.txt", SudSolutionTechniqueBruteForce, 2}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "hard-xwing.txt" becomes "hard_xwing".
                             std::string id;
                             for (char c : std::string(info.param.name)) {
                                 // Cuts the name at its first dot, so file names must differ
                                 // before it to give distinct test names.
                                 if (c == '.') break;
                                 id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return id;
                         });

}  // namespace
