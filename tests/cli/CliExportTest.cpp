// A puzzle written out: as a line, a game id or the text format, where the format can hold
// it; read back by import, it is the same puzzle.
#include "CliRunner.h"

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

}  // namespace
