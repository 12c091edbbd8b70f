/*
 * Checks how the sgt, line and text parsers turn a string into one common description of blocks,
 * givens, placement, special cells and a variant code. Blocks are expected in a fixed order, rows,
 * columns, then boxes or chains, with cages after them, and many tests index them on that basis:
 * block 8 of a 4 × 4 grid is its first box or chain. Inputs to be accepted go through parsed,
 * those to be refused through expectErrors, which compares the whole message. Only the sgt test
 * goes on to solve what it parsed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "sudoku/import/VxSudImport.h"
#include "sudoku/import/VxSudImportLine.h"

namespace {

// A type that does not occur gets no key at all, so comparing the whole map also catches blocks
// that should not be there.
std::map<std::string, int32_t> blockCounts(const VxSudImportPuzzle& p) {
    std::map<std::string, int32_t> counts;
    for (const auto& b : p.blocks) ++counts[b.type];
    return counts;
}

// Uses the line parser's own digit reading, so letters for digits above 9 compare with the
// solver's numbers.
std::vector<int32_t> digitsOf(const std::string& line) {
    std::vector<int32_t> out;
    for (char c : line) out.push_back(VxSudImportLine::digitOf(c));
    return out;
}

// Holds bare pointers. Some cases take c_str() of a temporary string, which lives until the end of
// the full expression; the list must therefore be written inside the expectErrors call, as storing
// it in a variable first would leave those pointers dangling.
struct ErrorCase {
    const char* format;
    const char* input;
    const char* error;
};

// Messages must match to the letter, so rewording one in a parser means changing it here as well.
// Puzzle and error start fresh for each case, so nothing carries over from the one before.
void expectErrors(const std::vector<ErrorCase>& cases) {
    for (const auto& c : cases) {
        VxSudImportPuzzle p;
        std::string error;
        EXPECT_FALSE(VxSudImport::parse(c.format, c.input, p, error)) << c.input;
        EXPECT_EQ(error, c.error) << c.input;
    }
}

// A function that returns a value cannot use the ASSERT macros, so a failed parse is recorded and
// the caller goes on with whatever the puzzle then holds.
VxSudImportPuzzle parsed(const char* format, const std::string& input) {
    VxSudImportPuzzle p;
    std::string error;
    EXPECT_TRUE(VxSudImport::parse(format, input, p, error)) << error;
    return p;
}

}  // namespace

TEST(VxSudImportSgt, DescriptionsSolveToTheGamesOwnSolutions) {
    std::ifstream in(SUDOKU_TEST_DATA_DIR "/sgt.txt");
    ASSERT_TRUE(in);
    // Expected variant and blocks per kind of description.
    struct Expect {
        const char* variant;
        std::map<std::string, int32_t> blocks;
    };
    // Keyed by the part of the description before its first colon. A count of -1 means that the
    // type must occur but its number depends on the puzzle. With both x and k the variant is 6,
    // not 4, though the two diagonals are still expected.
    const std::map<std::string, Expect> kinds = {
        {"3x3", {"0", {{"row", 9}, {"column", 9}, {"box", 9}}}},
        {"2x3", {"1", {{"row", 6}, {"column", 6}, {"box", 6}}}},
        {"3x2", {"1", {{"row", 6}, {"column", 6}, {"box", 6}}}},
        {"4x4", {"2", {{"row", 16}, {"column", 16}, {"box", 16}}}},
        {"9j", {"3", {{"row", 9}, {"column", 9}, {"box", 9}}}},
        {"6j", {"3", {{"row", 6}, {"column", 6}, {"box", 6}}}},
        {"3x3x", {"4", {{"row", 9}, {"column", 9}, {"box", 9}, {"diagonal", 2}}}},
        {"3x3k", {"6", {{"row", 9}, {"column", 9}, {"box", 9}, {"sum", -1}}}},
        {"9jk", {"6", {{"row", 9}, {"column", 9}, {"box", 9}, {"sum", -1}}}},
        {"3x3xk", {"6", {{"row", 9}, {"column", 9}, {"box", 9}, {"diagonal", 2}, {"sum", -1}}}},
    };
    std::string line;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        SCOPED_TRACE(line);
        // The line is split from its end because the description contains a colon itself. In a
        // line such as 2x2:p:3:1234 last is 7 and count is 5, which gives the description 2x2:p,
        // the solution 1234 and the parameters 2x2; the field between the last two colons is not
        // used.
        size_t last = line.rfind(':'), count = line.rfind(':', last - 1);
        std::string desc = line.substr(0, count), solution = line.substr(last + 1);
        std::string params = desc.substr(0, desc.find(':'));
        VxSudImportPuzzle p = parsed("sgt", desc);
        std::vector<int32_t> solved;
        std::string error;
        // Fails unless there is exactly one solution, so the comparison below cannot depend on
        // which of several the solver met first.
        ASSERT_TRUE(VxSudImport::solveUnique(p, solved, error)) << error;
        EXPECT_EQ(solved, digitsOf(solution));
        // at() throws for parameters missing from the table, so a new kind of line in the data
        // file needs an entry above.
        const Expect& expect = kinds.at(params);
        EXPECT_EQ(p.variant, expect.variant);
        auto counts = blockCounts(p);
        int32_t cageCells = 0;
        for (const auto& b : p.blocks) {
            if (b.type == "box") {
                // Holds for irregular regions too: whatever its shape, a box has one cell for each
                // digit.
                EXPECT_EQ(int32_t(b.cells.size()), p.digitCount);
            }
            if (b.type == "sum") cageCells += int32_t(b.cells.size());
        }
        // Has to run before the loop below, because counts[type] inserts a missing type with a
        // count of 0 and would change the size.
        EXPECT_EQ(counts.size(), expect.blocks.size());
        for (auto [type, n] : expect.blocks) {
            if (n > 0) {
                EXPECT_EQ(counts[type], n) << type;
            }
        }
        // Cages tile the whole grid.
        EXPECT_EQ(cageCells, expect.blocks.count("sum") ? p.cellCount() : 0);
        seen.insert(params);
    }
    // Together with the lookup by at(), this makes the data file and the table cover the same
    // kinds: an entry without a line in the file fails here.
    EXPECT_EQ(seen.size(), kinds.size());
}

TEST(VxSudImportSgt, RejectsMalformedDescriptions) {
    // In the givens a letter is a run of open cells as long as its place in the alphabet: o is 15
    // and p is 16. So 2x2:o is one cell short, while 2x2:5o fills all 16 and fails only on its
    // digit. The 25 edges of 4j are one more than the 24 borders between neighbouring cells; 25
    // underscores therefore pass the count, but close off each cell by itself, and the region size
    // is what fails.
    expectErrors({
        {"sgt", "3x3", "sgt: no ':' between the parameters and the description"},
        {"sgt", "x3:a", "sgt: the parameters do not begin with a size"},
        {"sgt", "3y3:a", "sgt: the size \"3y3\" is neither CxR nor Nj"},
        {"sgt", "1x1:a", "sgt: a side of 1 cells is not supported"},
        {"sgt", "2x2:o", "sgt: the givens cover 15 cells; the grid has 16"},
        {"sgt", "2x2:5o", "sgt: the given 5 exceeds the 4 digits"},
        {"sgt", "2x2:o!", "sgt: unexpected character '!' in the givens"},
        {"sgt", "2x2:p,a", "sgt: the description has 2 comma-separated parts; 2x2 needs 1"},
        {"sgt", "4j:p", "sgt: the description has 1 comma-separated parts; 4j needs 2"},
        {"sgt", "4j:p,a", "sgt: the regions describe 2 edges; the grid has 25"},
        {"sgt", "4j:p,__________________________", "sgt: the regions describe 26 edges; the grid has 25"},
        {"sgt", "4j:p,_________________________", "sgt: a region holds 1 cells instead of 4"},
        {"sgt", "2x2k:p,x,p", "sgt: the cage at cell 0 has no sum"},
    });
}

TEST(VxSudImportLine, ReadsTheThreeSizesAndRejectsOthers) {
    struct Case {
        std::string line;
        int32_t side;
        const char* variant;
    };
    // The first row spells out all sixteen digits, 1 to 9 and then A to G, and 240 open cells make
    // up the 256.
    std::string mega = "123456789ABCDEFG" + std::string(240, '.');
    // The middle case is written in zeros, which are accepted as well as dots.
    for (const Case& c : {Case{std::string(36, '.'), 6, "1"}, Case{std::string(81, '0'), 9, "0"}, Case{mega, 16, "2"}}) {
        VxSudImportPuzzle p = parsed("line", c.line);
        EXPECT_EQ(p.digitCount, c.side);
        EXPECT_EQ(p.variant, c.variant);
        EXPECT_EQ(p.width, c.side);
        auto counts = blockCounts(p);
        EXPECT_EQ(counts["box"], c.side);
        EXPECT_EQ(counts["row"], c.side);
    }
    VxSudImportPuzzle p = parsed("line", mega);
    EXPECT_EQ(std::vector<int32_t>(p.givens.begin(), p.givens.begin() + 16),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    // The 6 × 6 boxes are 3 wide and 2 tall.
    EXPECT_EQ(parsed("line", std::string(36, '.')).blocks[12].cells, (std::vector<int32_t>{0, 1, 2, 6, 7, 8}));
    // White space between the cells is ignored.
    EXPECT_EQ(parsed("line", "1........ \n" + std::string(72, '.')).givens[0], 1);
    // Cells are counted from 1 in these messages: the x is at index 8 and is reported as cell 9.
    // The unknown format is the one refusal here without a format name in front.
    expectErrors({
        {"line", "123", "line: 3 cell characters; expected 36, 81 or 256"},
        {"line", "", "line: 0 cell characters; expected 36, 81 or 256"},
        {"line", "7...................................", "line: the character '7' at cell 1 is not a digit of a 6x6 puzzle"},
        {"line",
         "........x........................................................................",
         "line: the character 'x' at cell 9 is not a digit of a 9x9 puzzle"},
        {"xml", "", "unknown format \"xml\" (line, sgt or text)"},
    });
}

TEST(VxSudImportText, EveryFeatureMakesItsBlocks) {
    // Cell 0 holds 1 in this grid and in the two-grid case, which is what lets the loop below
    // check the first given for every case.
    const std::string grid4 = "grid:\n1...\n....\n....\n...4\n";
    struct Case {
        const char* what;
        std::string text;
        const char* variant;
        std::map<std::string, int32_t> blocks;
        size_t specialCells;
    };
    // Append new cases at the end, since the checks after the loop pick cases 3, 6 and 7 by index.
    // Where no variant line is present the code follows from the sections used: regions give 3,
    // cages 6, parity 7, chains 9 and several grids 5. The two grids share a 2 × 2 corner that is
    // a box of both and is counted once, so there are 4 + 4 - 1 = 7 boxes but 8 rows and 8
    // columns.
    std::vector<Case> cases = {
        {"default boxes", grid4, "0", {{"row", 4}, {"column", 4}, {"box", 4}}, 0},
        {"regions", grid4 + "regions:\nAAAB\nCABB\nCCDB\nCDDD\n", "3", {{"row", 4}, {"column", 4}, {"box", 4}}, 0},
        {"diagonals", "variant: diagonal\ndiagonals: both\n" + grid4, "4",
         {{"row", 4}, {"column", 4}, {"box", 4}, {"diagonal", 2}}, 0},
        {"cages", grid4 + "cages:\naabb\nc..b\nc...\n.dd.\nsums: a=3 b=9\n  c=5 d=5\n", "6",
         {{"row", 4}, {"column", 4}, {"box", 4}, {"sum", 4}}, 0},
        {"parity", grid4 + "parity:\n.o..\n..e.\n....\no...\n", "7", {{"row", 4}, {"column", 4}, {"box", 4}}, 3},
        {"chains", grid4 + "chains:\nABAB\nCDCD\nABAB\nCDCD\n", "9", {{"row", 4}, {"column", 4}, {"chain", 4}}, 0},
        {"two grids",
         "digits: 4\ngrids: r1c1 r3c3\ngrid:\n1...--\n....--\n......\n......\n--....\n--....\n", "5",
         {{"row", 8}, {"column", 8}, {"box", 7}}, 0},
        {"picture", "variant: picture\nname: Frame\n" + grid4, "8", {{"row", 4}, {"column", 4}, {"box", 4}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VxSudImportPuzzle p = parsed("text", c.text);
        EXPECT_EQ(p.variant, c.variant);
        EXPECT_EQ(blockCounts(p), c.blocks);
        EXPECT_EQ(p.specialCells.size(), c.specialCells);
        EXPECT_EQ(p.givens[0], 1);
    }
    // Gaps: the second grid's first cell is at r1c... of the layout, numbered in reading order.
    VxSudImportPuzzle multi = parsed("text", cases[6].text);
    // Two grids of 16 cells share 4, which leaves 28. The layout is 6 × 6, so its placement has 36
    // entries, 8 of them gaps marked -1. Gaps take no number: the first two rows hold four cells
    // each, so the third row starts at cell 8.
    EXPECT_EQ(multi.cellCount(), 28);
    EXPECT_EQ(multi.cellAt(0, 4), -1);
    EXPECT_EQ(multi.cellAt(2, 0), 8);
    EXPECT_EQ(multi.placement.size(), 36u);
    VxSudImportPuzzle cages = parsed("text", cases[3].text);
    // Four rows, four columns and four boxes come first, so the cages start at block 12. Cage b
    // bends round the corner, from cells 2 and 3 down to 7.
    EXPECT_EQ(cages.blocks[12].cells, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(cages.blocks[12].sum, 3);
    EXPECT_EQ(cages.blocks[13].cells, (std::vector<int32_t>{2, 3, 7}));
    VxSudImportPuzzle name = parsed("text", cases[7].text);
    EXPECT_EQ(name.name, "Frame");
}

TEST(VxSudImportText, ChainsAreLinkedAlongRowsAndColumns) {
    const std::string base = "grid:\n....\n....\n....\n....\nchains:\nABAB\nCDCD\nABAB\nCDCD\n";
    VxSudImportPuzzle p = parsed("text", base);
    // Chain A holds r1c1, r1c3, r3c1, r3c3: shortest links first, lowest cells first.
    const VxSudImportBlock& a = p.blocks[8];
    EXPECT_EQ(a.cells, (std::vector<int32_t>{0, 2, 8, 10}));
    // Four cells need only three links. All the candidates here have length 2, so the lowest cells
    // decide: 0-2, 0-8 and 2-10 are taken, and 8-10 would merely close a ring.
    EXPECT_EQ(a.edges, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {0, 8}, {2, 10}}));
    // Listed links replace the automatic ones.
    VxSudImportPuzzle listed = parsed("text", base + "links:\nA = r1c1-r3c1 r3c1-r3c3 r3c3-r1c3\n");
    // Listed links keep the order and direction in which they were written: r3c3-r1c3 becomes 10
    // to 2, not 2 to 10.
    EXPECT_EQ(listed.blocks[8].edges, (std::vector<std::pair<int32_t, int32_t>>{{0, 8}, {8, 10}, {10, 2}}));
    // In the first case the letters run diagonally, so no two cells of A share a row or column.
    // Cell 5 in the third belongs to chain D. In the last, 0-2 and 8-10 are valid links but leave
    // two separate halves. Faults found in a finished block name the block instead of a line.
    expectErrors({
        {"text", "grid:\n....\n....\n....\n....\nchains:\nABCD\nBCDA\nCDAB\nDABC\n",
         "text: line 6: the chain A cannot be joined by links along rows and columns; list its links"},
        {"text", (base + "links:\nE = r1c1-r1c3\n").c_str(), "text: line 12: links for E, which is no chain"},
        {"text", (base + "links:\nA = r1c1-r2c2\n").c_str(),
         "text: block 8 (chain) has the link 0-5 between cells that are not two of its own"},
        {"text", (base + "links:\nA = r1c1-r1c3 r3c1-r3c3\n").c_str(),
         "text: block 8 (chain) has links that leave some of its cells apart"},
    });
}

TEST(VxSudImportText, RejectsMalformedInput) {
    // Some numbers behind the messages: a 4 × 4 grid placed at r2c2 reaches column 5, but the
    // layout ends at column 4. Two distinct digits out of 1 to 4 add up to at least 1 + 2 = 3 and
    // at most 3 + 4 = 7, so a=9 is impossible. In the uneven regions A takes five cells and B
    // three, and the check stops at A.
    expectErrors({
        {"text", "", "text: the puzzle has no \"grid:\" section"},
        {"text", "size: 9\ngrid:\n.", "text: line 1: unknown key \"size\""},
        {"text", "grid: 123", "text: line 1: \"grid\" takes its rows on the lines below it"},
        {"text", "123\ngrid:\n.", "text: line 1: \"123\" is outside any section"},
        {"text", "name: a\nname: b\ngrid:\n.", "text: line 2: \"name\" appears twice"},
        {"text", "digits:\ngrid:\n.", "text: line 1: \"digits\" has no value"},
        {"text", "grid:\n...\n..", "text: line 1: a grid that is not square needs \"digits:\" and \"grids:\""},
        {"text", "grid:\n1....\n.....\n.....\n.....\n.....\n",
         "text: line 1: no box size is known for 5 digits; give \"boxes:\""},
        {"text", "grid:\n5...\n....\n....\n....\n", "text: line 2: '5' is not a digit of this puzzle"},
        {"text", "boxes: 3x3\ngrid:\n....\n....\n....\n....\n", "text: line 1: boxes of 3x3 do not hold 4 cells"},
        {"text", "boxes: 2by2\ngrid:\n....\n....\n....\n....\n", "text: line 1: \"boxes\" must be WIDTHxHEIGHT or none"},
        // Box sides whose product overflows 32 bits.
        {"text", "boxes: 99999x99999\ngrid:\n1\n", "text: line 1: boxes of 99999x99999 do not hold 1 cells"},
        // A chain of more cells than digits is refused before its links are searched.
        {"text", "digits: 4\nboxes: none\ngrid:\n.....\n.....\n.....\n.....\n.....\nchains:\nAAAAA\nAAAAA\nAAAAA\nAAAAA\nAAAAA\n",
         "text: line 9: the chain A has 25 cells for 4 digits"},
        {"text", "digits: 4\ngrids: r1c1 r2c2\ngrid:\n....\n....\n....\n....\n",
         "text: line 2: the 4x4 grid at r2c2 has no cell at r2c5"},
        {"text", "digits: 4\ngrids: x1\ngrid:\n....\n....\n....\n....\n", "text: line 2: \"x1\" is not a position like r1c1"},
        {"text", "grid:\n....\n....\n....\n....\nregions:\nAAAB\nCABB\nCCDB\n",
         "text: line 6: \"regions\" has 3 rows; the grid has 4"},
        {"text", "grid:\n....\n....\n....\n....\nregions:\nAAAB\nCABB\nCCDB\nCDD\n",
         "text: line 10: this row of \"regions\" is not as long as the grid's"},
        {"text", "grid:\n....\n....\n....\n....\nregions:\nAAAB\nCABB\nCCDB\nCDD-\n",
         "text: line 10: the gaps of \"regions\" differ from the grid's at column 4"},
        {"text", "grid:\n....\n....\n....\n....\nregions:\nAAAB\nCABB\nCCDB\nCDD*\n",
         "text: line 10: '*' in \"regions\" is neither a letter, a digit nor '.'"},
        {"text", "grid:\n....\n....\n....\n....\nregions:\nAAAA\nABBB\nCCCC\nDDDD\n",
         "text: block 8 (box) has 5 cells for 4 digits"},
        {"text", "diagonals: one\ngrid:\n....\n....\n....\n....\n", "text: line 1: \"diagonals\" must be both, main, anti or none"},
        {"text", "grid:\n....\n....\n....\n....\ncages:\naa..\n....\n....\n....\n", "text: line 6: \"cages\" without \"sums\""},
        {"text", "sums: a=3\ngrid:\n....\n....\n....\n....\n", "text: line 1: \"sums\" without \"cages\""},
        {"text", "grid:\n....\n....\n....\n....\ncages:\naa..\n....\n....\n....\nsums: a3\n",
         "text: line 11: \"a3\" is not a cage sum like a=12"},
        {"text", "grid:\n....\n....\n....\n....\ncages:\naab.\n....\n....\n....\nsums: a=3\n",
         "text: line 11: the cage b has no sum"},
        {"text", "grid:\n....\n....\n....\n....\ncages:\naa..\n....\n....\n....\nsums: a=3 c=4\n",
         "text: line 11: the sum for c has no cage"},
        {"text", "grid:\n....\n....\n....\n....\ncages:\naa..\n....\n....\n....\nsums: a=9\n",
         "text: block 12 (sum) has the sum 9; 2 distinct digits make 3 to 7"},
        {"text", "grid:\n....\n....\n....\n....\nparity:\nx...\n....\n....\n....\n",
         "text: line 7: 'x' in \"parity\" is neither o, e nor '.'"},
        {"text", "variant: killer\ngrid:\n....\n....\n....\n....\n", "text: line 1: unknown variant \"killer\""},
        {"text", "variant: 12\ngrid:\n....\n....\n....\n....\n", "text: line 1: unknown variant \"12\""},
    });
}

TEST(VxSudImport, DamagedInputIsRefusedWithAReasonOrStillConsistent) {
    // Every bundled source, cut short and with characters replaced: each parse either
    // fails with a message or yields a description that passes its own checks.
    const std::string sources = std::string(SUDOKU_SOURCE_DIR) + "/puzzles/sources/";
    const char* const files[][2] = {{"classic-3.line", "line"}, {"mega-2.sgt", "sgt"},     {"irregular-1.sgt", "sgt"},
                                    {"sum-1.txt", "text"},      {"multi-1.txt", "text"},   {"chain-2.txt", "text"},
                                    {"oddeven-1.txt", "text"},  {"diagonal-2.txt", "text"}};
    // Mixes characters that mean something to the formats, such as colons, line breaks and digits,
    // with some that do not belong, so damage can change the structure as well as single cells.
    const std::string replacements = ".0-9Azx_,:=\n #*";
    // A fixed seed makes each run damage the files in the same way, so a failure can be repeated.
    uint32_t state = 99;
    int32_t refused = 0, accepted = 0;
    for (const auto& [file, format] : files) {
        std::ifstream in(sources + file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened also reads as empty text, and the remainders below would
        // then divide by zero.
        ASSERT_FALSE(text.empty()) << file;
        for (int32_t round = 0; round < 150; ++round) {
            std::string damaged = text;
            // A linear congruential step; unsigned arithmetic wraps at 32 bits by definition. The
            // low bits of such a generator repeat quickly, which is why the draws below shift them
            // away.
            state = state * 1664525u + 1013904223u;
            // Every third round cuts the text to between 1 and its full length. The added 1 keeps
            // it from becoming empty, which the position draw below relies on.
            if (round % 3 == 0) damaged.resize(1 + (state >> 8) % damaged.size());
            // Makes one to four replacements, depending on the round; a later one may hit the same
            // position again.
            for (int32_t k = 0; k <= round % 4; ++k) {
                state = state * 1664525u + 1013904223u;
                damaged[(state >> 8) % damaged.size()] = replacements[(state >> 20) % replacements.size()];
            }
            VxSudImportPuzzle p;
            std::string error;
            if (VxSudImport::parse(format, damaged, p, error)) {
                // An empty string from validate means that it found nothing wrong.
                EXPECT_EQ(p.validate(), "") << damaged;
                ++accepted;
            } else {
                EXPECT_FALSE(error.empty()) << damaged;
                // rfind with position 0 can only match at the start, so this tests that the
                // message begins with the format's name.
                EXPECT_EQ(error.rfind(std::string(format) + ": ", 0), 0u) << error;
                ++refused;
            }
        }
    }
    // Both outcomes must occur, or one branch of the loop would have checked nothing.
    EXPECT_GT(refused, 0);
    EXPECT_GT(accepted, 0);
}

TEST(VxSudImportText, LargeGridsUseLettersAndTheirBoxes) {
    // 16 × 16: G is 16, boxes 4 × 4; 12 × 12: boxes 4 wide and 3 tall.
    std::string mega = "grid:\nG" + std::string(15, '.') + "\n";
    for (int32_t r = 1; r < 16; ++r) mega += std::string(16, '.') + "\n";
    VxSudImportPuzzle p = parsed("text", mega);
    EXPECT_EQ(p.variant, "2");
    EXPECT_EQ(p.digitCount, 16);
    EXPECT_EQ(p.givens[0], 16);
    EXPECT_EQ(blockCounts(p)["box"], 16);
    std::string twelve = "grid:\n";
    for (int32_t r = 0; r < 12; ++r) twelve += std::string(12, '.') + "\n";
    VxSudImportPuzzle q = parsed("text", twelve);
    EXPECT_EQ(q.digitCount, 12);
    // Twelve rows and twelve columns come first, so block 24 is the first box.
    EXPECT_EQ(q.blocks[24].cells, (std::vector<int32_t>{0, 1, 2, 3, 12, 13, 14, 15, 24, 25, 26, 27}));
    // With digits fixed at 9, G stands for 16 and is too large; its line is 3 because the digits
    // line now comes first. In the empty 12 × 12 layout a 9 × 9 grid ends at column 9, so cell 9,
    // the tenth of the first row, is the first one outside every block.
    expectErrors({{"text", ("digits: 9\n" + mega).c_str(), "text: line 3: 'G' is not a digit of this puzzle"},
                  {"text", ("digits: 9\n" + twelve).c_str(), "text: cell 9 belongs to no block"}});
}
