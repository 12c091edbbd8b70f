/*
 * Checks the exact solver by comparing its solution counts with a second, independent count, and
 * its fillings with the rules of the puzzle. Small random puzzles from a fixed seed are counted
 * again by plain backtracking; nine by nine grids from the corpus files are solved twice, on the
 * classic path and by the general search. Both sides of a comparison must use the same limit,
 * because a count stops there. Other tests pin the options, the error texts and the block layouts
 * the classic path accepts. Several tests end with a check on how many or which kinds of cases
 * occurred, so that a short data file or a tame generator cannot pass by comparing little.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "sudoku/exact/VxSudExactClassic.h"
#include "sudoku/exact/VxSudExactSolver.h"
#include "sudoku/import/VxSudImportLine.h"

namespace {

using Parity = VxSudExactPuzzle::Parity;

// True when the digits fill every cell, keep every block distinct, meet every cage sum,
// the parities and the givens.
bool satisfies(const VxSudExactPuzzle& p, const std::vector<int32_t>& digits) {
    // The size comes first because the loops below index digits by cell number; a solver result
    // without a filling is rejected here instead of being read out of range.
    if (int32_t(digits.size()) != p.cellCount) return false;
    for (int32_t c = 0; c < p.cellCount; ++c) {
        if (digits[c] < 1 || digits[c] > p.digitCount) return false;
        // An empty givens list means no givens, and a 0 within the list means that this cell has
        // none. The parity list may be empty in the same way.
        if (!p.givens.empty() && p.givens[c] && p.givens[c] != digits[c]) return false;
        if (!p.parity.empty() && p.parity[c] == Parity::Odd && digits[c] % 2 == 0) return false;
        if (!p.parity.empty() && p.parity[c] == Parity::Even && digits[c] % 2 == 1) return false;
    }
    for (const auto& b : p.blocks) {
        std::set<int32_t> seen;
        int32_t sum = 0;
        for (int32_t c : b.cells) {
            // The insert reports false when the digit is already in the block, so one pass checks
            // distinctness and gathers the sum.
            if (!seen.insert(digits[c]).second) return false;
            sum += digits[c];
        }
        // A negative sum marks a block that only asks for distinct digits, as rows, columns and
        // diagonals do with -1.
        if (b.sum >= 0 && sum != b.sum) return false;
    }
    return true;
}

// Plain backtracking in cell order, checking every block after each placement: slow,
// obviously right, and the reference the exact solver is compared with.
class BruteForce {
public:
    // Keeps a reference to the puzzle, which must outlive this object. The block lists are turned
    // round into a list of blocks per cell, so a placement rechecks the blocks it touches and no
    // others.
    explicit BruteForce(const VxSudExactPuzzle& p) : p_(p), digits_(p.cellCount, 0), cellBlocks_(p.cellCount) {
        for (size_t b = 0; b < p.blocks.size(); ++b)
            for (int32_t c : p.blocks[b].cells) cellBlocks_[c].push_back(b);
    }
    // Returns the number of solutions or cap, whichever is smaller, so a result equal to cap means
    // at least that many. The digits are all back at 0 when the search unwinds, which lets count
    // be called again.
    int32_t count(int32_t cap) {
        cap_ = cap;
        found_ = 0;
        step(0);
        return found_;
    }

private:
    // Judges the digit just placed in cell, with 0 standing for a cell not yet filled. Comparing
    // this one cell with its block mates is enough, since earlier pairs were compared when the
    // later of the two was placed.
    bool fits(int32_t cell) const {
        for (size_t b : cellBlocks_[cell]) {
            const auto& block = p_.blocks[b];
            int32_t sum = 0;
            bool full = true;
            for (int32_t o : block.cells) {
                if (o != cell && digits_[o] == digits_[cell]) return false;
                sum += digits_[o];
                full = full && digits_[o] != 0;
            }
            // A partial sum may not exceed the target, and a full block must meet it exactly. In a
            // two-cell cage of sum 3, a 3 in the first cell still passes (3 is not above 3 and the
            // block is not full), but then each digit in the second cell takes the sum past 3 and
            // fails.
            if (block.sum >= 0 && (sum > block.sum || (full && sum != block.sum))) return false;
        }
        return true;
    }
    void step(int32_t cell) {
        // Once the cap is reached the callers' loops still run on, but each deeper call returns
        // here at once.
        if (found_ >= cap_) return;
        // Every cell was checked as it was placed, so reaching the end means a complete solution
        // and needs no further test.
        if (cell == p_.cellCount) {
            ++found_;
            return;
        }
        for (int32_t d = 1; d <= p_.digitCount; ++d) {
            if (!p_.givens.empty() && p_.givens[cell] && p_.givens[cell] != d) continue;
            if (!p_.parity.empty() && p_.parity[cell] == Parity::Odd && d % 2 == 0) continue;
            if (!p_.parity.empty() && p_.parity[cell] == Parity::Even && d % 2 == 1) continue;
            digits_[cell] = d;
            if (fits(cell)) step(cell + 1);
            // The cell must read as empty again before the search goes back: a digit left behind
            // would count in the sums and clashes that fits works out for earlier cells.
            digits_[cell] = 0;
        }
    }
    const VxSudExactPuzzle& p_;
    std::vector<int32_t> digits_;
    std::vector<std::vector<size_t>> cellBlocks_;
    int32_t cap_ = 0, found_ = 0;
};

// A small generator with its whole state in one number, so a seed gives the same puzzles on every
// platform, which the standard library's distributions do not promise. Unsigned arithmetic wraps
// at 32 bits by definition.
struct Lcg {
    uint32_t state;
    uint32_t next(uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods (the lowest just
        // alternates), so eight are dropped before the remainder is taken. The bound must not be
        // 0.
        return (state >> 8) % bound;
    }
};

// A 4 × 4 grid with rows and columns, and by choice regular or irregular boxes,
// diagonals, cages with sums, odd and even cells, givens, or five digits instead of four.
VxSudExactPuzzle randomSmallPuzzle(Lcg& rng) {
    // Every draw advances the shared generator, so adding, removing or reordering one changes all
    // the puzzles after it, and with them the mix of counts the comparing test expects.
    VxSudExactPuzzle p;
    p.cellCount = 16;
    // One puzzle in five has five digits for rows of four cells, so a row no longer has to contain
    // every digit and a solver may not assume that it does.
    p.digitCount = rng.next(5) == 0 ? 5 : 4;
    for (int32_t i = 0; i < 4; ++i) {
        VxSudExactPuzzle::Block row, col;
        for (int32_t j = 0; j < 4; ++j) row.cells.push_back(i * 4 + j), col.cells.push_back(j * 4 + i);
        p.blocks.push_back(row);
        p.blocks.push_back(col);
    }
    static const char* const kRegions[] = {"AABBAABBCCDDCCDD", "AAABCABBCCDBCDDD", "AABBACCBACDBDDCD"};
    // Each string gives the region letter of the 16 cells in order, with every letter on four
    // cells. The region is drawn even when the next draw leaves the boxes out.
    const char* regions = kRegions[rng.next(3)];
    if (rng.next(3) != 0) {
        for (char r = 'A'; r <= 'D'; ++r) {
            VxSudExactPuzzle::Block box;
            for (int32_t c = 0; c < 16; ++c)
                if (regions[c] == r) box.cells.push_back(c);
            p.blocks.push_back(box);
        }
    }
    if (rng.next(3) == 0) {
        p.blocks.push_back({{0, 5, 10, 15}, -1});
        p.blocks.push_back({{3, 6, 9, 12}, -1});
    }
    // Sums and parities are usually taken from a valid filling, so the puzzles have solutions.
    std::vector<int32_t> filling = {1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1};
    for (int32_t& d : filling) d = (d + int32_t(rng.next(2)) * 2 - 1 + 4) % 4 + 1;
    int32_t cages = int32_t(rng.next(4));
    for (int32_t k = 0; k < cages; ++k) {
        // Starts run from 0 to 14, and the cage normally takes the cell to the right. At the right
        // edge that cell would be in the next row, so the one below is used: start 3 gives the
        // cells 3 and 7.
        int32_t start = int32_t(rng.next(15));
        VxSudExactPuzzle::Block cage{{start, start + 1}, 0};
        if (start % 4 == 3) cage.cells[1] = start + 4 < 16 ? start + 4 : start - 1;
        for (int32_t c : cage.cells) cage.sum += filling[c];
        // One cage in six is moved off the sum of its filling, which helps to produce puzzles
        // without a solution.
        if (rng.next(6) == 0) cage.sum += 1;
        p.blocks.push_back(cage);
    }
    p.givens.assign(16, 0);
    p.parity.assign(16, Parity::Any);
    for (int32_t c = 0; c < 16; ++c) {
        // One roll decides for the cell, so it gets a given or a parity but not both: 0 copies the
        // filling, 1 takes a random digit that may contradict the rest, 2 and 3 set the filling's
        // parity, and 4 to 11 leave it free.
        uint32_t roll = rng.next(12);
        if (roll == 0) p.givens[c] = filling[c];
        if (roll == 1) p.givens[c] = int32_t(rng.next(uint32_t(p.digitCount))) + 1;
        if (roll == 2 || roll == 3) p.parity[c] = filling[c] % 2 ? Parity::Odd : Parity::Even;
    }
    return p;
}

// A regular grid from the one-line format.
VxSudExactPuzzle fromLine(const std::string& line) {
    VxSudImportPuzzle p;
    std::string error;
    // A line that does not parse is recorded as a failure but does not stop the caller, because a
    // fatal assertion cannot be used in a function that returns a value.
    EXPECT_TRUE(VxSudImportLine::parse(line, p, error)) << error;
    return p.toExact();
}

std::vector<int32_t> digitsOf(const std::string& line) {
    std::vector<int32_t> out;
    for (char c : line) out.push_back(VxSudImportLine::digitOf(c));
    return out;
}

}  // namespace

TEST(VxSudExactSolver, SolvesTheRegularGridsOfTheTable) {
    std::ifstream in(SUDOKU_TEST_DATA_DIR "/regular.txt");
    ASSERT_TRUE(in) << "regular.txt is missing";
    std::string line;
    int32_t cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // A line reads puzzle:count:solution. Without the last field the solution stays empty and
        // just the count and the rules are checked.
        std::istringstream fields(line);
        std::string puzzle, count, solution;
        std::getline(fields, puzzle, ':');
        std::getline(fields, count, ':');
        std::getline(fields, solution, ':');
        SCOPED_TRACE(line);
        VxSudExactPuzzle p = fromLine(puzzle);
        VxSudExactResult r = VxSudExactSolver::solve(p);
        ASSERT_TRUE(r.valid) << r.error;
        // The solve uses the default limit, which stops at two solutions (the empty grid below
        // shows it), so a 2 in the table stands for two or more.
        EXPECT_EQ(r.solutionCount, std::stoi(count));
        if (r.solutionCount > 0) {
            EXPECT_TRUE(satisfies(p, r.solution));
        }
        if (!solution.empty()) {
            EXPECT_EQ(r.solution, digitsOf(solution));
        }
        ++cases;
    }
    EXPECT_GT(cases, 20);
}

TEST(VxSudExactSolver, AgreesWithPlainBacktrackingOnSmallVariantPuzzles) {
    Lcg rng{12345};
    std::set<int32_t> countsSeen;
    for (int32_t i = 0; i < 400; ++i) {
        VxSudExactPuzzle p = randomSmallPuzzle(rng);
        SCOPED_TRACE("puzzle " + std::to_string(i));
        // The cap equals the solver's limit, so both sides report 3 for three or more solutions
        // and the counts can be compared directly.
        int32_t expected = BruteForce(p).count(3);
        VxSudExactOptions options;
        options.limit = 3;
        VxSudExactResult r = VxSudExactSolver::solve(p, options);
        if (r.solutionCount > 0) {
            EXPECT_TRUE(satisfies(p, r.solution));
        }
        ASSERT_EQ(r.solutionCount, expected);
        countsSeen.insert(expected);
    }
    // The generator reaches contradictions, unique puzzles and ambiguous ones.
    EXPECT_EQ(countsSeen, (std::set<int32_t>{0, 1, 2, 3}));
}

TEST(VxSudExactSolver, EachConstraintNarrowsTheSolutions) {
    // The empty 4 × 4 grid with boxes has 288 fillings; each added constraint must cut
    // them to what plain backtracking counts.
    auto base = [] {
        VxSudExactPuzzle q;
        q.cellCount = 16;
        q.digitCount = 4;
        for (int32_t i = 0; i < 4; ++i) {
            VxSudExactPuzzle::Block row, col, box;
            for (int32_t j = 0; j < 4; ++j) {
                row.cells.push_back(i * 4 + j);
                col.cells.push_back(j * 4 + i);
                // Cell j of box i, from the box's corner and the offset within it: i = 3, j = 2
                // gives 8 + 2 + 4 + 0 = 14, the lower left cell of the last box.
                box.cells.push_back((i / 2) * 8 + (i % 2) * 2 + (j / 2) * 4 + j % 2);
            }
            q.blocks.insert(q.blocks.end(), {row, col, box});
        }
        return q;
    };
    VxSudExactOptions all;
    // Well above 288, so the counts below are complete and not cut off by the limit.
    all.limit = 1000;
    VxSudExactPuzzle plain = base();
    EXPECT_EQ(VxSudExactSolver::solve(plain, all).solutionCount, 288);

    VxSudExactPuzzle diagonal = base();
    diagonal.blocks.push_back({{0, 5, 10, 15}, -1});
    diagonal.blocks.push_back({{3, 6, 9, 12}, -1});
    VxSudExactPuzzle cage = base();
    // Cells 0 and 1 share a row, so their digits form one of 12 ordered pairs, each equally
    // frequent by renaming digits. The sum leaves 1,2 and 2,1, hence 288 × 2 / 12 = 48 fillings.
    cage.blocks.push_back({{0, 1}, 3});  // only 1 and 2
    VxSudExactPuzzle parity = base();
    parity.parity.assign(16, Parity::Any);
    parity.parity[0] = Parity::Even;
    parity.parity[5] = Parity::Odd;
    for (const auto* p : {&diagonal, &cage, &parity}) {
        int32_t expected = BruteForce(*p).count(1000);
        // Without these bounds a constraint ignored by both counters, or one that rules out
        // everything, would still pass the comparison.
        EXPECT_LT(expected, 288);
        EXPECT_GT(expected, 0);
        EXPECT_EQ(VxSudExactSolver::solve(*p, all).solutionCount, expected);
    }
}

TEST(VxSudExactSolver, StopsAtTheLimitAndIsDeterministic) {
    VxSudExactPuzzle empty = fromLine(std::string(81, '.'));
    VxSudExactOptions one;
    one.limit = 1;
    EXPECT_EQ(VxSudExactSolver::solve(empty, one).solutionCount, 1);
    VxSudExactResult a = VxSudExactSolver::solve(empty), b = VxSudExactSolver::solve(empty);
    EXPECT_EQ(a.solutionCount, 2);
    // The empty grid has a vast number of solutions, so equal fillings show that the search order
    // is repeatable.
    EXPECT_EQ(a.solution, b.solution);
    EXPECT_TRUE(satisfies(empty, a.solution));
}

TEST(VxSudExactSolver, GuessBudgetStopsALongSearchWithoutAVerdict) {
    // 17 givens and two solutions, which take many guesses to tell apart: tens of
    // thousands for the general search, about a hundred on the classic path.
    VxSudExactPuzzle sparse = fromLine("...9...0.4.93......................2..3.0........4..15.28..........0.....3.0...2.");
    for (bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic path" : "general search");
        VxSudExactOptions unbounded;
        unbounded.classicPath = classic;
        VxSudExactResult full = VxSudExactSolver::solve(sparse, unbounded);
        // Makes sure the search is long enough for half its guesses to be a real cut. The general
        // search needs far more guesses than the classic path, hence two thresholds.
        ASSERT_GT(full.guesses, classic ? 50 : 1000);
        EXPECT_FALSE(full.exhausted);
        EXPECT_EQ(full.solutionCount, 2);
        VxSudExactOptions bounded = unbounded;
        bounded.maxGuesses = full.guesses / 2;
        VxSudExactResult cut = VxSudExactSolver::solve(sparse, bounded);
        // Here exhausted means that the guess budget ran out, not that the search was completed.
        // The count is then what was found so far and proves neither uniqueness nor the lack of a
        // solution.
        EXPECT_TRUE(cut.exhausted);
        EXPECT_EQ(cut.guesses, bounded.maxGuesses);
        EXPECT_LT(cut.solutionCount, 2);
        // Within the budget the result is the same as without one.
        bounded.maxGuesses = full.guesses + 1;
        VxSudExactResult within = VxSudExactSolver::solve(sparse, bounded);
        EXPECT_FALSE(within.exhausted);
        EXPECT_EQ(within.solutionCount, 2);
        EXPECT_EQ(within.solution, full.solution);
    }
}

TEST(VxSudExactSolver, DeductionsAloneStopWhereAGuessIsNeeded) {
    VxSudExactOptions deduce;
    deduce.branching = false;
    // Trivially rated: singles finish it.
    VxSudExactResult easy = VxSudExactSolver::solve(
        fromLine("36...1.2.7..9536......6...7......2..9.3...4.6..4......5...1......8237..9.2.5...74"), deduce);
    EXPECT_EQ(easy.solutionCount, 1);
    EXPECT_FALSE(easy.stuck);
    VxSudExactResult hard = VxSudExactSolver::solve(
        fromLine("1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3.."), deduce);
    // A count of 0 together with stuck says that the deductions ran out, not that the puzzle has
    // no solution, so callers must look at stuck before they read the count.
    EXPECT_EQ(hard.solutionCount, 0);
    EXPECT_TRUE(hard.stuck);
    EXPECT_EQ(hard.guesses, 0);
}

TEST(VxSudExactSolver, CageSumsAloneCanDecideCells) {
    // Two cells of a 9-digit row: sum 3 forces {1, 2}, sum 17 forces {8, 9}.
    VxSudExactPuzzle p;
    p.cellCount = 4;
    p.digitCount = 9;
    // Cell 0 is 1 or 2 and cell 2 is 8 or 9. Of the four pairs, 1+8 = 9 and 2+9 = 11 miss the sum
    // of 10, which leaves 1,2,9,8 and 2,1,8,9.
    p.blocks = {{{0, 1, 2, 3}, -1}, {{0, 1}, 3}, {{2, 3}, 17}, {{0, 2}, 10}};
    VxSudExactOptions all;
    all.limit = 10;
    VxSudExactResult r = VxSudExactSolver::solve(p, all);
    // 1+9 or 2+8 in cells 0 and 2; the others follow.
    EXPECT_EQ(r.solutionCount, 2);
    EXPECT_EQ(BruteForce(p).count(10), 2);
}

TEST(VxSudExactSolver, RefusesMalformedDescriptions) {
    struct Case {
        const char* what;
        VxSudExactPuzzle puzzle;
        const char* error;
    };
    VxSudExactPuzzle ok;
    ok.cellCount = 2;
    ok.digitCount = 2;
    ok.blocks = {{{0, 1}, -1}};
    // Each case changes a fresh copy of the valid two-cell puzzle, so the error can come from that
    // one change alone.
    auto with = [&](auto change) {
        VxSudExactPuzzle p = ok;
        change(p);
        return p;
    };
    std::vector<Case> cases = {
        {"no cells", with([](auto& p) { p.cellCount = 0; }), "the puzzle has no cells"},
        {"digits", with([](auto& p) { p.digitCount = 32; }), "the digit count 32 is outside 1 to 31"},
        {"cell index", with([](auto& p) { p.blocks[0].cells.push_back(2); }),
         "block 0 names the cell 2, outside the puzzle"},
        {"given", with([](auto& p) { p.givens = {0, 3}; }), "cell 1 has the given 3, outside 1 to 2"},
        {"parity", with([](auto& p) { p.parity = {Parity::Odd}; }), "the parity list does not cover every cell"},
        {"empty block", with([](auto& p) { p.blocks.push_back({}); }), "block 1 has no cells"},
    };
    for (const auto& c : cases) {
        VxSudExactResult r = VxSudExactSolver::solve(c.puzzle);
        EXPECT_FALSE(r.valid) << c.what;
        // The whole text is compared, so the block and cell numbers in the messages, which count
        // from 0, are part of what is fixed here.
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.solutionCount, 0) << c.what;
    }
    EXPECT_TRUE(VxSudExactSolver::solve(ok).valid);
    // A block larger than the digit count is well formed but cannot be filled.
    EXPECT_EQ(VxSudExactSolver::solve(with([](auto& p) { p.digitCount = 1; })).solutionCount, 0);
}

namespace {

// A file that cannot be opened gives an empty list rather than an error, so the tests using it
// need their own check that something was compared. Whatever follows the 81 cells on a line is cut
// off.
std::vector<std::string> puzzleLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line.substr(0, 81));
    return lines;
}

// A search for up to limit solutions, on the classic path or the general search.
VxSudExactOptions searchOptions(int32_t limit, bool classicPath) {
    VxSudExactOptions options;
    options.limit = limit;
    options.classicPath = classicPath;
    return options;
}

}  // namespace

TEST(VxSudExactClassic, AgreesWithTheGeneralSearchOnEveryClassicCorpusPuzzle) {
    VxSudExactOptions general;
    general.classicPath = false;
    int32_t compared = 0;
    for (const char* file : {"classic.line", "classic-17clue.line"}) {
        auto lines = puzzleLines(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus-exact/" + file);
        ASSERT_GT(lines.size(), 50u) << file;
        for (const auto& line : lines) {
            VxSudExactPuzzle p = fromLine(line);
            // Needed for the comparison to mean anything: a puzzle outside the classic layout
            // would not exercise the classic path.
            ASSERT_TRUE(VxSudExactClassic::matches(p)) << line;
            VxSudExactResult fast = VxSudExactSolver::solve(p), reference = VxSudExactSolver::solve(p, general);
            ASSERT_EQ(fast.solutionCount, reference.solutionCount) << line;
            ASSERT_EQ(fast.solution, reference.solution) << line;
            ++compared;
        }
    }
    EXPECT_GT(compared, 4900);
}

TEST(VxSudExactClassic, CountsLikeTheGeneralSearchWhenGivensAreTakenAwayOrClash) {
    const VxSudExactOptions general = searchOptions(3, false), fastOptions = searchOptions(3, true);
    auto lines = puzzleLines(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus-exact/classic.line");
    std::set<int32_t> counts;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Every other puzzle loses givens (several solutions), the rest gain a clash.
        size_t given = line.find_first_not_of(".0");
        // Odd puzzles lose their first three givens, or fewer if the line runs out of them.
        if (i % 2) {
            for (int k = 0; k < 3 && given != std::string::npos; ++k, given = line.find_first_not_of(".0", given + 1))
                line[given] = '.';
        } else {
            size_t empty = line.find_first_of(".0");
            // The copied digit clashes for certain only if both cells are in one row. A line
            // starting "..5" has its first given in cell 2 and its first gap in cell 0, so cell 0
            // becomes 5 and the row holds two; puzzles where the rows differ are skipped.
            if (empty / 9 != given / 9) continue;
            line[empty] = line[given];
        }
        SCOPED_TRACE(line);
        VxSudExactPuzzle p = fromLine(line);
        VxSudExactResult fast = VxSudExactSolver::solve(p, fastOptions), reference = VxSudExactSolver::solve(p, general);
        EXPECT_EQ(fast.solutionCount, reference.solutionCount);
        // With several solutions the counts are what is compared; the filling is judged by the
        // rules instead of against the other search's.
        if (fast.solutionCount > 0) {
            EXPECT_TRUE(satisfies(p, fast.solution));
        }
        counts.insert(fast.solutionCount);
    }
    // Both kinds of puzzle occurred: none and several solutions.
    EXPECT_TRUE(counts.count(0));
    EXPECT_TRUE(counts.count(3) || counts.count(2));
}

TEST(VxSudExactClassic, CountsEverySolutionOfOpenGridsLikeTheGeneralSearch) {
    // Puzzles stripped of many givens have hundreds of solutions: a deduction that drops
    // a possible digit shows as a count smaller than the general search's.
    const VxSudExactOptions general = searchOptions(5000, false), fastOptions = searchOptions(5000, true);
    auto lines = puzzleLines(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus-exact/classic.line");
    ASSERT_GE(lines.size(), 20u);
    int32_t several = 0;
    for (size_t i = 0; i < 20; ++i) {
        std::string line = lines[i];
        // Every third given taken away, starting at a different one for each puzzle.
        int32_t seen = 0;
        // The counter moves on givens alone, as the tests for an empty cell come first. Puzzle 0
        // loses the givens 0, 3, 6 and so on, puzzle 1 the givens 2, 5, 8.
        for (char& c : line)
            if (c != '.' && c != '0' && (seen++ + int32_t(i)) % 3 == 0) c = '.';
        SCOPED_TRACE(line);
        VxSudExactPuzzle p = fromLine(line);
        VxSudExactResult fast = VxSudExactSolver::solve(p, fastOptions), reference = VxSudExactSolver::solve(p, general);
        EXPECT_EQ(fast.solutionCount, reference.solutionCount);
        if (fast.solutionCount > 0) {
            EXPECT_TRUE(satisfies(p, fast.solution));
        }
        several += fast.solutionCount > 100;
    }
    // At least six of the twenty grids must have more than 100 solutions, or the test would say
    // little about lost candidates.
    EXPECT_GT(several, 5);
}

TEST(VxSudExactClassic, CountsLikeTheGeneralSearchWithDiagonalsAndCagesWithoutSums) {
    // The corpus puzzles with blocks laid over them: both diagonals, or cages of two to
    // four neighbouring cells (rows of the grid cut into runs) whose digits must differ. Some
    // keep one solution, some lose all, and with givens taken away some have several.
    const VxSudExactOptions general = searchOptions(50, false), fastOptions = searchOptions(50, true);
    auto lines = puzzleLines(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus-exact/classic.line");
    std::set<int32_t> counts;
    for (size_t i = 0; i < 30 && i < lines.size(); ++i) {
        std::string line = lines[i];
        int32_t seen = 0;
        // Every third puzzle loses every other given, beginning with the first, to bring in grids
        // with several solutions.
        for (char& c : line)
            if (c != '.' && c != '0' && i % 3 == 2 && seen++ % 2 == 0) c = '.';
        VxSudExactPuzzle p = fromLine(line);
        if (i % 2) {
            p.blocks.push_back({{0, 10, 20, 30, 40, 50, 60, 70, 80}, -1});
            p.blocks.push_back({{8, 16, 24, 32, 40, 48, 56, 64, 72}, -1});
        } else {
            // Run lengths go through 2, 3 and 4 with puzzle and row. For puzzle 0, row 1 is cut
            // into three runs of 3, and row 2 into two runs of 4 with one cell left over, which is
            // dropped because a single cell constrains nothing.
            for (int32_t row = 0; row < 9; ++row)
                for (int32_t from = 0, size = 2 + int32_t(i + row) % 3; from < 9; from += size) {
                    VxSudExactPuzzle::Block cage;
                    for (int32_t c = from; c < std::min(9, from + size); ++c) cage.cells.push_back(9 * row + c);
                    if (cage.cells.size() > 1) p.blocks.push_back(cage);
                }
        }
        SCOPED_TRACE(line + (i % 2 ? " with diagonals" : " with cages"));
        ASSERT_TRUE(VxSudExactClassic::matches(p));
        VxSudExactResult fast = VxSudExactSolver::solve(p, fastOptions), reference = VxSudExactSolver::solve(p, general);
        EXPECT_EQ(fast.solutionCount, reference.solutionCount);
        // Two searches may list several solutions in different orders, but a single solution has
        // to be the same one.
        if (fast.solutionCount == 1) {
            EXPECT_EQ(fast.solution, reference.solution);
        }
        if (fast.solutionCount > 0) {
            EXPECT_TRUE(satisfies(p, fast.solution));
        }
        // Counts above 1 are folded into 2, so the set ends with exactly three members when none,
        // one and several all occur.
        counts.insert(std::min(fast.solutionCount, 2));
    }
    EXPECT_EQ(counts.size(), 3u) << "puzzles with none, one and several solutions all occur";
}

TEST(VxSudExactClassic, OnlyThePlainGridAndFurtherBlocksWithoutSumsTakeThisPath) {
    VxSudExactPuzzle plain = fromLine(std::string(81, '.'));
    EXPECT_TRUE(VxSudExactClassic::matches(plain));
    VxSudExactPuzzle withSum = plain;
    // Nine distinct digits add up to 45 anyway, so this sum changes no solution; the layout is
    // turned down merely for having a sum.
    withSum.blocks[0].sum = 45;
    VxSudExactPuzzle withDiagonal = plain;
    withDiagonal.blocks.push_back({{0, 10, 20, 30, 40, 50, 60, 70, 80}, -1});
    EXPECT_TRUE(VxSudExactClassic::matches(withDiagonal));
    VxSudExactPuzzle withCageSum = plain;
    withCageSum.blocks.push_back({{0, 1}, 3});
    VxSudExactPuzzle withLongBlock = plain;  // ten cells cannot hold distinct digits
    withLongBlock.blocks.push_back({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, -1});
    VxSudExactPuzzle withParity = plain;
    withParity.parity.assign(81, VxSudExactPuzzle::Parity::Any);
    withParity.parity[4] = VxSudExactPuzzle::Parity::Odd;
    VxSudExactPuzzle repeated = plain;
    // The number of blocks is still right, but one unit now appears twice and another is gone, so
    // counting blocks would not be enough.
    repeated.blocks[1] = repeated.blocks[0];
    VxSudExactPuzzle repeatedCell = plain;  // a row naming one cell twice
    repeatedCell.blocks[0].cells[1] = repeatedCell.blocks[0].cells[0];
    VxSudExactPuzzle outside = plain;
    // Cells run from 0 to 80, so 81 is the first index outside the grid.
    outside.blocks[26].cells[8] = 81;
    VxSudExactPuzzle shuffled = plain;  // units in another order, cells in another order
    // The units are recognised by the cells they contain, not by their position in the list or the
    // order of their cells.
    std::reverse(shuffled.blocks.begin(), shuffled.blocks.end());
    std::reverse(shuffled.blocks[3].cells.begin(), shuffled.blocks[3].cells.end());
    EXPECT_TRUE(VxSudExactClassic::matches(shuffled));
    for (const auto* p : {&withSum, &withCageSum, &withLongBlock, &withParity, &repeated, &repeatedCell, &outside})
        EXPECT_FALSE(VxSudExactClassic::matches(*p));
    // A malformed description is refused the same way whether or not it has the plain layout.
    EXPECT_FALSE(VxSudExactSolver::solve(outside).valid);
    VxSudExactPuzzle shortParity = plain;
    shortParity.parity.assign(5, VxSudExactPuzzle::Parity::Any);
    EXPECT_FALSE(VxSudExactSolver::solve(shortParity).valid);
    VxSudExactPuzzle badGiven = plain;
    badGiven.givens.assign(81, 0);
    // A nine-digit grid allows givens from 1 to 9, with 0 for none, so 10 is the first value to be
    // refused.
    badGiven.givens[7] = 10;
    EXPECT_FALSE(VxSudExactSolver::solve(badGiven).valid);
}
