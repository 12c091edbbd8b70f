// The assistant over the puzzle corpus of the benchmarks, as its index (bench/corpus/INDEX)
// describes each file: each puzzle has exactly the listed solution; while it is solved by
// hints (request, commit, request, ...) every placement the solver proposes is the
// solution digit and no elimination removes a solution digit; and the solve ends as the
// index says (solved, or stopped after so many hints), takes the file's technique and
// keeps its categories in the file's range.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "SolveByHints.h"
#include "SolverTestBoards.h"
#include "sudoku/exact/VxSudExactSolver.h"

namespace {

using namespace solvertest;

const std::string kCorpusFolder = std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus";

// One line of the index.
struct CorpusFile {
    std::string name;
    // The advanced type every solve takes, or -1.
    int32_t takes = -1;
    // The range of the highest committed category; lowest -1 when not checked.
    int32_t lowestCategory = -1;
    int32_t highestCategory = -1;
    // Puzzle (from 1) -> hints committed before its solve stops; the others are solved.
    std::map<int, int> stops;
    // Set when the index line lacks a field.
    bool malformed = false;
};

void PrintTo(const CorpusFile& file, std::ostream* out) { *out << file.name; }

// The index lines (read while the tests are registered, so a malformed line is marked and
// fails its test).
std::vector<CorpusFile> readIndex() {
    std::vector<CorpusFile> files;
    std::ifstream in(kCorpusFolder + "/INDEX");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string takes, categories, stops;
        CorpusFile file;
        fields >> file.name >> takes >> categories >> stops;
        file.malformed = stops.empty();
        if (takes != "-") file.takes = std::stoi(takes);
        if (categories != "-") {
            const size_t dash = categories.find('-');
            file.lowestCategory = std::stoi(categories.substr(0, dash));
            file.highestCategory = std::stoi(categories.substr(dash + 1));
        }
        if (stops != "-") {
            std::istringstream entries(stops);
            for (std::string entry; std::getline(entries, entry, ',');) {
                const size_t colon = entry.find(':');
                file.stops[std::stoi(entry.substr(0, colon))] = std::stoi(entry.substr(colon + 1));
            }
        }
        files.push_back(file);
    }
    return files;
}

TEST(CorpusIndex, ListsEveryCorpusFileOnce) {
    std::vector<std::string> listed;
    for (const CorpusFile& file : readIndex()) {
        EXPECT_FALSE(file.malformed) << file.name;
        listed.push_back(file.name);
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, corpusFileNames(kCorpusFolder));
}

class CorpusSoundness : public ::testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusSoundness, EveryHintAgreesWithTheSolution) {
    const CorpusFile& file = GetParam();
    ASSERT_FALSE(file.malformed) << "the index line of " << file.name << " lacks a field";
    const std::vector<CorpusLine> corpus = readCorpus(kCorpusFolder + "/" + file.name);
    ASSERT_FALSE(corpus.empty());
    int solved = 0;
    int puzzle = 0;
    std::set<int32_t> used;
    for (const CorpusLine& line : corpus) {
        ++puzzle;
        SCOPED_TRACE(line.puzzle);
        auto board = makeBoard(line.puzzle, line.solution);
        ASSERT_TRUE(board);
        const VxSudExactResult exact = VxSudExactSolver::solve(exactPuzzleOf(*board));
        ASSERT_EQ(exact.solutionCount, 1);
        std::string solution;
        for (int digit : exact.solution) solution += charOf(digit);
        ASSERT_EQ(solution, line.solution);

        auto solving = makeBoard(line.puzzle, line.solution);
        const SolveResult result = solveByHints(*solving, compact(line.solution));
        solved += result.solved ? 1 : 0;
        used.insert(result.used.begin(), result.used.end());
        const auto stop = file.stops.find(puzzle);
        if (stop == file.stops.end()) {
            EXPECT_TRUE(result.solved);
        } else {
            EXPECT_FALSE(result.solved);
            EXPECT_EQ(result.hints, stop->second) << "hints before the solve stops";
        }
        if (file.takes >= 0) {
            EXPECT_TRUE(result.used.count(file.takes)) << "never took the technique";
        }
        if (file.lowestCategory >= 0) {
            EXPECT_GE(result.highestCategory, file.lowestCategory);
            EXPECT_LE(result.highestCategory, file.highestCategory);
        }
    }
    EXPECT_EQ(solved, int(corpus.size() - file.stops.size()));
    RecordProperty("solved", solved);
    std::string techniques;
    for (int32_t type : used) techniques += " " + std::to_string(type);
    std::printf("%s: %d of %zu solved by hints, techniques used:%s\n", file.name.c_str(), solved, corpus.size(),
                techniques.c_str());
}

// Every corpus file: the classic ones of every difficulty, the puzzles of each hard
// technique, mini and mega.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusSoundness, ::testing::ValuesIn(readIndex()), [](const auto& info) {
    std::string id;
    for (char c : info.param.name.substr(0, info.param.name.find('.')))
        id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return id;
});

}  // namespace
