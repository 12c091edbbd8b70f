/*
 * Checks the puzzles that the generator makes from a variant, a layout and a seed. One puzzle per
 * case is made with seed 11 and shared by tests that only read it, while others generate their
 * own. They are checked for shape, a single solution, acceptance by the application once written
 * to disk, repeatability, symmetry and a lossless trip through text. A further test compares two
 * ways of grading: the assistant's grade has to equal the one from a solve taken to its end. Tests
 * that use the application's checks or grades create a CliHost first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "CliHost.h"
#include "CliScratchDir.h"
#include "CliSession.h"
#include "CliSolve.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/generate/VxSudGenerator.h"
#include "sudoku/import/VxSudImportLine.h"
#include "sudoku/import/VxSudImportText.h"
#include "sudoku/model/VxSudModelBoard.h"

namespace {

struct Case {
    const char* variant;
    int32_t grids;
};

// Every variant, and the multi-grid in both layouts.
const Case kCases[] = {{"0", 2}, {"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}, {"5", 2},
                       {"5", 5}, {"6", 2}, {"7", 2}, {"8", 2}, {"9", 2}};

VxSudImportResult make(const Case& c, uint64_t seed, bool symmetry = false) {
    VxSudGeneratorOptions o;
    o.variant = c.variant;
    o.grids = c.grids;
    o.seed = seed;
    o.symmetry = symmetry;
    VxSudImportResult r;
    std::string error;
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one. After a failure the caller still gets r as generate left it.
    EXPECT_TRUE(VxSudGenerator::generate(o, r, error)) << error;
    return r;
}

// The puzzle of each case made with seed 11, made once for the tests that only read it.
const VxSudImportResult& made(const Case& c) {
    static std::map<std::pair<std::string, int32_t>, VxSudImportResult> cache;
    // The grid count belongs to the key because variant 5 occurs twice, with 2 and with 5 grids.
    // References handed out stay valid, as a std::map does not move its entries when others are
    // added.
    auto key = std::make_pair(std::string(c.variant), c.grids);
    auto at = cache.find(key);
    if (at == cache.end()) at = cache.emplace(key, make(c, 11)).first;
    return at->second;
}

std::string label(const Case& c) { return std::string("variant ") + c.variant + ", " + std::to_string(c.grids) + " grids"; }

// What each variant's puzzle must hold beyond rows and columns.
void expectVariantShape(const VxSudImportResult& r) {
    const auto& p = r.puzzle;
    const char v = p.variant[0];
    std::map<std::string, int32_t> types;
    for (const auto& b : p.blocks) ++types[b.type];
    EXPECT_EQ(p.digitCount, v == '1' ? 6 : v == '2' ? 16 : 9);
    EXPECT_EQ(types.count("diagonal") > 0, v == '4');
    EXPECT_EQ(types.count("sum") > 0, v == '6');
    EXPECT_EQ(types.count("chain") > 0, v == '9');
    EXPECT_EQ(p.specialCells.empty(), v != '7');
    if (v == '9') {
        EXPECT_EQ(types.count("box"), 0u);
    }
    if (v == '5') {
        // An entry of -1 is a position without a cell; the grids of this variant leave such gaps
        // in the enclosing rectangle.
        EXPECT_TRUE(std::count(p.placement.begin(), p.placement.end(), -1) > 0);
    }
    if (v == '3') {
        // Irregular: nine connected regions of nine, not the boxes of a classic grid.
        ASSERT_EQ(types["box"], 9);
        // Stays true only while every cell lies in the same 3 by 3 square as the first cell of its
        // region. Cells at row 2, columns 2 and 3, give 2 / 3 = 0 and 3 / 3 = 1, so one such pair
        // is enough to clear it.
        bool allSquare = true;
        for (const auto& b : p.blocks) {
            if (b.type != "box") continue;
            EXPECT_EQ(b.cells.size(), 9u);
            auto [r0, c0] = p.positionOf(b.cells.front());
            for (int32_t c : b.cells) {
                auto [rr, cc] = p.positionOf(c);
                allSquare = allSquare && rr / 3 == r0 / 3 && cc / 3 == c0 / 3;
            }
        }
        EXPECT_FALSE(allSquare);
    }
    if (v == '6') {
        // Totals of the solution, settled without them (the board shows none).
        for (const auto& b : p.blocks) {
            if (b.type != "sum") continue;
            int32_t total = 0;
            for (int32_t c : b.cells) total += r.solution[c];
            EXPECT_EQ(b.sum, total);
        }
        EXPECT_EQ(VxSudExactSolver::solve(p.toExact(false)).solutionCount, 1);
        EXPECT_LE(std::count_if(p.givens.begin(), p.givens.end(), [](int32_t g) { return g; }), 40);
    }
    // One comparison covers both kinds: an odd cell must hold an odd digit, and a cell of another
    // type an even one.
    for (const auto& s : p.specialCells) EXPECT_EQ(s.type == "odd", r.solution[s.index] % 2 == 1);
    // A chain's links are a tree over its cells.
    for (const auto& b : p.blocks)
        if (b.type == "chain") {
            // A tree has one link fewer than it has cells, so five cells need four links.
            EXPECT_EQ(b.edges.size() + 1, b.cells.size());
        }
}

TEST(VxSudGenerator, EveryVariantMakesAUniqueConsistentPuzzleTheApplicationAccepts) {
    CliHost host;
    for (const auto& c : kCases) {
        SCOPED_TRACE(label(c));
        const VxSudImportResult& r = made(c);
        EXPECT_EQ(r.puzzle.variant, c.variant);
        EXPECT_EQ(r.puzzle.validate(), "");
        std::vector<int32_t> solution;
        std::string error;
        // The solution is worked out again from the puzzle, not taken from the generator, and must
        // come out the same.
        ASSERT_TRUE(VxSudImport::solveUnique(r.puzzle, solution, error)) << error;
        EXPECT_EQ(solution, r.solution);
        bool someEmpty = false;
        for (int32_t i = 0; i < r.puzzle.cellCount(); ++i) {
            if (r.puzzle.givens[i]) {
                EXPECT_EQ(r.puzzle.givens[i], r.solution[i]);
            }
            someEmpty = someEmpty || !r.puzzle.givens[i];
        }
        EXPECT_TRUE(someEmpty);
        EXPECT_GE(r.difficulty, 1);
        EXPECT_LE(r.difficulty, 7);
        EXPECT_EQ(r.id, r.family + c.variant + r.serial);
        expectVariantShape(r);
        // The application's own judgement of the written file, and its uniqueness.
        char tmpl[] = "/tmp/sudoku-generate-XXXXXX";
        std::string dir = ::mkdtemp(tmpl);
        ASSERT_TRUE(VxSudImport::writeCaf(r, dir, error)) << error;
        std::vector<std::string> problems = cliCheckPuzzleFile(dir + "/caf.xml");
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        std::filesystem::remove_all(dir);
    }
}

TEST(VxSudGenerator, TheSameSeedGivesTheSamePuzzleAndOthersDiffer) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(label(c));
        // The first result comes from the shared puzzles and the second is generated afresh, so
        // equal results show that the outcome follows from the options.
        const VxSudImportResult& a = made(c);
        VxSudImportResult b = make(c, 11), other = make(c, 12);
        EXPECT_EQ(a.puzzle.givens, b.puzzle.givens);
        EXPECT_EQ(a.solution, b.solution);
        EXPECT_EQ(a.serial, b.serial);
        EXPECT_EQ(VxSudImportText::write(a.puzzle), VxSudImportText::write(b.puzzle));
        EXPECT_NE(a.solution, other.solution);
    }
    std::set<uint64_t> seeds;
    // Seeds derived from one base seed must not collide: 100 indices have to leave 100 different
    // values in the set.
    for (int32_t i = 0; i < 100; ++i) seeds.insert(VxSudGenerator::seedOf(1, i));
    EXPECT_EQ(seeds.size(), 100u);
}

TEST(VxSudGenerator, SymmetricGivensComeInPairsHalfATurnApart) {
    // The picks are variants 0 and 1, variant 5 with two grids, and variant 8. The indices depend
    // on the order of kCases, where variant 5 takes two places.
    for (const auto& c : {kCases[0], kCases[1], kCases[5], kCases[9]}) {
        SCOPED_TRACE(label(c));
        VxSudImportPuzzle p = make(c, 3, true).puzzle;
        for (int32_t i = 0; i < p.cellCount(); ++i) {
            auto [r, col] = p.positionOf(i);
            // A half turn maps a cell to height - 1 - row and width - 1 - column; in a 9 by 9 grid
            // (0, 1) goes to (8, 7). The assertion below demands that the partner is a cell and
            // not a gap.
            int32_t m = p.cellAt(p.height - 1 - r, p.width - 1 - col);
            ASSERT_GE(m, 0);
            EXPECT_EQ(p.givens[i] != 0, p.givens[m] != 0) << "cell " << i;
        }
    }
}

TEST(VxSudGenerator, TheTextOfAPuzzleReadsBackAsTheSamePuzzle) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(label(c));
        const VxSudImportPuzzle& p = made(c).puzzle;
        VxSudImportPuzzle back;
        std::string error;
        ASSERT_TRUE(VxSudImportText::parse(VxSudImportText::write(p), back, error)) << error;
        EXPECT_EQ(back.variant, p.variant);
        EXPECT_EQ(back.name, p.name);
        EXPECT_EQ(back.digitCount, p.digitCount);
        EXPECT_EQ(back.placement, p.placement);
        EXPECT_EQ(back.givens, p.givens);
        ASSERT_EQ(back.blocks.size(), p.blocks.size());
        // Blocks are compared by position, so the text has to keep their order and the order of
        // their cells.
        for (size_t b = 0; b < p.blocks.size(); ++b) {
            EXPECT_EQ(back.blocks[b].type, p.blocks[b].type) << "block " << b;
            EXPECT_EQ(back.blocks[b].cells, p.blocks[b].cells) << "block " << b;
            EXPECT_EQ(back.blocks[b].sum, p.blocks[b].sum) << "block " << b;
            EXPECT_EQ(back.blocks[b].edges, p.blocks[b].edges) << "block " << b;
        }
        ASSERT_EQ(back.specialCells.size(), p.specialCells.size());
        for (size_t s = 0; s < p.specialCells.size(); ++s) {
            EXPECT_EQ(back.specialCells[s].index, p.specialCells[s].index);
            EXPECT_EQ(back.specialCells[s].type, p.specialCells[s].type);
        }
    }
}

TEST(VxSudGenerator, AimingForAGradeReachesTheEasyEndWithTheAssistant) {
    CliHost host;
    for (const char* variant : {"0", "3", "6"}) {
        SCOPED_TRACE(variant);
        VxSudGeneratorOptions o;
        o.variant = variant;
        o.seed = 2;
        o.difficulty = 1;
        // The same function serves as the generator's grader and as the check below, where it
        // grades the finished puzzle once more.
        o.grade = cliAssistantDifficulty;
        VxSudImportResult r;
        std::string error;
        ASSERT_TRUE(VxSudGenerator::generate(o, r, error)) << error;
        EXPECT_EQ(r.difficulty, 1);
        EXPECT_EQ(cliAssistantDifficulty(r.puzzle, r.solution), 1);
        // Easier than the minimal puzzle of the same seed: givens were kept.
        o.difficulty = 0;
        VxSudImportResult minimal;
        ASSERT_TRUE(VxSudGenerator::generate(o, minimal, error)) << error;
        auto count = [](const std::vector<int32_t>& g) { return std::count_if(g.begin(), g.end(), [](int32_t x) { return x; }); };
        // Equality is allowed, since the minimal puzzle may already be of grade 1.
        EXPECT_GE(count(r.puzzle.givens), count(minimal.puzzle.givens));
    }
}

// The grade of a solve by hints taken to its end, as the assistant's grade was made before
// it stopped at the top grade's first step.
int32_t gradeOfWholeSolve(const VxSudImportResult& made) {
    CliScratchDir scratch("whole");
    VxSudImportResult draft = made;
    std::string error, detail;
    // The value -1 lies outside the grades 1 to 7, so a failed write or open shows up in the
    // caller's checks.
    if (!scratch.ok() || !VxSudImport::writeCaf(draft, scratch.path(), error)) return -1;
    CliSession session(false);
    if (!session.open(scratch.path(), error, detail)) return -1;
    CliSolveResult r = cliSolveByHints(*session.board(), 5000, nullptr, false);
    return cliDifficultyOfCategory(r.hardestCategory, r.solved);
}

TEST(VxSudGenerator, TheAssistantsGradeIsThatOfTheWholeSolve) {
    CliHost host;
    // The first puzzle of corpus files whose hardest steps span the grades (singles,
    // subsets, fish and wings, chains, the trial search; a 16 x 16 of singles), and a
    // generated 16 x 16 that goes on to forcing chains after its first chain.
    std::vector<std::string> lines;
    for (const char* name : {"classic-simple", "classic-subsets", "hard-xwing", "hard-xywing", "hard-swordfish",
                             "hard-xychain", "hard-aic", "hard-bruteforce", "mega"}) {
        std::ifstream in(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus/" + name + ".txt");
        std::string line;
        // The loop has an empty body: it skips blank lines and those starting with #, and stops
        // with the first puzzle in line. A file that cannot be opened leaves line empty, which the
        // assertion below catches.
        while (std::getline(in, line) && (line.empty() || line[0] == '#')) {
        }
        ASSERT_FALSE(line.empty()) << name;
        lines.push_back(line.substr(0, line.find(' ')));
    }
    lines.push_back(
        ".1.3...6.F4...B....7.1...G....8....2B.C...1...G...F.8......6.D.AB...7....56E..23.E....8......BFC...84...9...6G..."
        "G.C..2....7.E....GB..D.238..F....C5.4.A1.....E6..76....59.A..C8.4....B......5..6F.....8.2.5C4....BG9....47..2.F2."
        "........C3...5..DE.56...G.9...");
    std::set<int32_t> grades;
    for (const std::string& line : lines) {
        VxSudImportResult r;
        std::string error;
        ASSERT_TRUE(VxSudImportLine::parse(line, r.puzzle, error)) << error;
        ASSERT_TRUE(VxSudImport::solveUnique(r.puzzle, r.solution, error)) << error;
        // Parsing and solving fill the puzzle and its solution; the naming fields are set by hand.
        // The serial has to come before the id, which is built from it.
        r.family = "sudoku";
        r.serial = VxSudImport::defaultSerial(r.puzzle);
        r.id = r.family + r.puzzle.variant + r.serial;
        const int32_t grade = cliAssistantDifficulty(r.puzzle, r.solution);
        EXPECT_EQ(grade, gradeOfWholeSolve(r)) << line;
        grades.insert(grade);
    }
    // The set is exact, so a puzzle that moves to a grade outside it is noticed even when both
    // ways of grading agree. Grades 1 and 5 do not occur.
    EXPECT_EQ(grades, (std::set<int32_t>{2, 3, 4, 6, 7}));
}

TEST(VxSudGenerator, RefusesAnUnknownVariantAndLayout) {
    VxSudGeneratorOptions o;
    VxSudImportResult r;
    std::string error;
    o.variant = "x";
    EXPECT_FALSE(VxSudGenerator::generate(o, r, error));
    EXPECT_NE(error.find("variant"), std::string::npos) << error;
    o.variant = SUD_VARIANT_MULTI;
    // The variant is now a known one, so what is refused is the layout of 3 grids, and the message
    // must name the two valid counts.
    o.grids = 3;
    EXPECT_FALSE(VxSudGenerator::generate(o, r, error));
    EXPECT_NE(error.find("2 or 5"), std::string::npos) << error;
}

}  // namespace
