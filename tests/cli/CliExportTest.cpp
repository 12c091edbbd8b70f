// A puzzle written out: as a line, a game id or the text format, where the format can hold
// it; read back by import, it is the same puzzle.
#include "CliPuzzleFormats.h"
#include "CliRunner.h"
#include "sudoku/import/VxSudImport.h"

namespace {

using namespace clitest;

// Which formats hold each variant.
TEST(CliExport, EachFormatHoldsTheVariantsItCanExpress) {
    struct Case {
        const char* variant;
        bool line, sgt;
    } cases[] = {
        {"0", true, true},   {"1", true, true},  {"2", true, true},   {"3", false, true}, {"4", false, true},
        {"5", false, false}, {"6", false, true}, {"7", false, false}, {"8", true, true},   {"9", false, false},
    };
    for (const Case& c : cases) {
        const std::string dir = bundledOfVariant(c.variant);
        SCOPED_TRACE(dir);
        ScratchDir out("");
        for (const auto& [format, holds] : {std::pair{"line", c.line}, std::pair{"sgt", c.sgt}, std::pair{"text", true}}) {
            SCOPED_TRACE(format);
            const std::string file = out.path() + "/" + format;
            CliRun r = sudoku("export " + quote(dir) + " --format " + format + " -o " + quote(file));
            EXPECT_EQ(r.exitCode, holds ? 0 : 4) << r.out;
            if (!holds) {
                EXPECT_NE(r.out.find("sudoku: The " + std::string(format) + " format cannot express the puzzle in "),
                          std::string::npos)
                    << r.out;
                EXPECT_FALSE(fs::exists(file)) << "a refused export wrote its file";
                continue;
            }
            // What was written imports as the same board (givens, layout, blocks).
            CliRun imported = sudoku("import " + std::string(format) + " " + quote(file) + " -o " + quote(file + ".dir"));
            ASSERT_EQ(imported.exitCode, 0) << imported.out;
            json back = showJson(file + ".dir"), original = showJson(dir);
            for (const char* field : {"layout", "blocks", "current", "solution", "specialCells", "links"})
                EXPECT_EQ(back[field], original[field]) << field;
            // The same text on standard output.
            EXPECT_EQ(sudoku("export " + quote(dir) + " --format " + format).out,
                      engine::FileUtils::readFile(file).value_or(""));
        }
    }
}

// Known texts: the README's classic line and the diagonal game id of the import formats.
TEST(CliExport, WritesTheGivensOnlyInTheKnownNotation) {
    ScratchDir classic(bundledOfVariant("0"));
    const std::string line = "..4.2...8...1.459........67..9.78..58.6...7.95..94.6..68........928.5...4...1.8..\n";
    EXPECT_EQ(sudoku("export " + classic.q() + " --format line").out, line);
    // The player's entries are not the puzzle: an entry leaves the export as it was.
    ASSERT_EQ(sudoku("play " + classic.q() + " --do 'set A1 9'").exitCode, 0);
    EXPECT_EQ(sudoku("export " + classic.q() + " --format line").out, line);
    EXPECT_EQ(sudoku("export " + quote(bundledOfVariant("4")) + " --format sgt").out,
              "3x3x:7c5a4g4_2a9_9a1f3g1a1e6a2g3f3a4_1a6_8g2a7c6\n");
    // A line and a game id convert into each other.
    EXPECT_EQ(sudoku("export " + quote(line.substr(0, 81)) + " --format sgt").out,
              sudoku("export " + classic.q() + " --format sgt").out);
    CliRun bad = sudoku("export " + classic.q() + " --format csv");
    EXPECT_EQ(bad.exitCode, 2) << bad.out;
}

// Runs longer than one character holds: a 9 x 9 grid whose regions are its rows, but for
// two cells traded between the first two, has 56 open edges in a run ("z" is 25 open edges
// and no boundary; for givens, 26 empty cells: 79 are "zzza"). Digits above 9 need a "_"
// between givens.
TEST(CliExport, GameIdsEncodeLongRunsAndLargeDigits) {
    VxSudImportPuzzle rows;
    rows.layOut(9, 9, std::vector<bool>(81, true));
    std::string error;
    ASSERT_TRUE(rows.addSquare(0, 0, 9, 0, 0, error)) << error;
    for (int r = 0; r < 9; ++r) {
        VxSudImportBlock region{SUD_BLOCK_BOX, {}, -1, {}};
        for (int c = 0; c < 9; ++c) region.cells.push_back(r == 0 && c == 8 ? 9 : r == 1 && c == 0 ? 8 : r * 9 + c);
        std::sort(region.cells.begin(), region.cells.end());
        rows.addBlock(region);
    }
    rows.givens[0] = 1;
    rows.givens[1] = 2;
    std::string text;
    ASSERT_TRUE(cliFormatPuzzle("sgt", rows, text, error)) << error;
    EXPECT_EQ(text.substr(0, text.find(',')), "9j:1_2zzza");
    EXPECT_NE(text.find('z', text.find(',')), std::string::npos) << text;
    VxSudImportPuzzle back;
    ASSERT_TRUE(VxSudImport::parse("sgt", text, back, error)) << error;
    std::vector<std::vector<int32_t>> regions;
    for (const auto& b : back.blocks)
        if (b.type == SUD_BLOCK_BOX) regions.push_back(b.cells);
    ASSERT_EQ(regions.size(), 9u);
    EXPECT_EQ(regions[0], (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
    EXPECT_EQ(regions[1], (std::vector<int32_t>{8, 10, 11, 12, 13, 14, 15, 16, 17}));

    CliRun mega = sudoku("export " + quote(bundledOfVariant("2")) + " --format sgt");
    ASSERT_EQ(mega.exitCode, 0);
    EXPECT_EQ(mega.out.rfind("4x4:", 0), 0u) << mega.out;
    EXPECT_NE(mega.out.find("_1"), std::string::npos) << "numbers apart by _: " << mega.out;
}

}  // namespace
