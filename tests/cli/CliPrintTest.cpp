// sudoku print: the pages a PDF gets for each number of puzzles a page, every variant drawn,
// and the refusals.
#include <gtest/gtest.h>

#include <regex>

#include "CliRunner.h"

using namespace clitest;

namespace {

// The page count of a PDF: the /Count of its page tree (cairo writes one tree).
int pageCount(const std::string& pdf) {
    // A file that is missing or can't be read counts as empty text, so the search fails and the
    // result is -1, which no expected page count equals.
    const std::string text = engine::FileUtils::readFile(pdf).value_or("");
    std::smatch m;
    // `[^>]*?` can't cross a `>`, so the count comes from the same dictionary as `/Type /Pages`
    // and not from a later object.
    static const std::regex count("/Type /Pages[^>]*?/Count ([0-9]+)");
    if (!std::regex_search(text, m, count)) return -1;
    return std::stoi(m[1]);
}

}  // namespace

TEST(CliPrint, PuzzlesGoOntoPagesByTheNumberAPageHolds) {
    ScratchDir out("");
    const std::string pdf = out.path() + "/puzzles.pdf";
    std::vector<std::string> five;
    for (const auto& d : bundledPuzzles()) {
        if (five.size() < 5) five.push_back(d);
    }
    std::string args;
    for (const auto& d : five) args += " " + quote(d);
    struct Case {
        std::string options;
        int pages;
    };
    // Five puzzles need the rounded-up quotient of pages: 5/2 gives 3, 5/4 gives 2, 5/6 gives 1.
    // The solutions take as many pages again, so 4 a page becomes 2 + 2 and the default of one a
    // page becomes 5 + 5.
    for (const Case& c : {Case{"", 5}, Case{"--per-page 2", 3}, Case{"--per-page 4", 2}, Case{"--per-page 6", 1},
                          Case{"--per-page 4 --solutions", 4}, Case{"--solutions", 10}}) {
        // Every case writes the same path, so the exit code is asserted first; otherwise the count
        // could be read from the previous case's PDF.
        CliRun r = sudoku("print" + args + " -o " + quote(pdf) + " " + c.options);
        ASSERT_EQ(r.exitCode, 0) << c.options << ": " << r.out;
        EXPECT_EQ(pageCount(pdf), c.pages) << c.options;
        EXPECT_NE(r.out.find(std::to_string(c.pages) + " page"), std::string::npos) << r.out;
    }
}

TEST(CliPrint, EveryVariantIsDrawn) {
    ScratchDir out("");
    for (const char* code : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        const std::string dir = bundledOfVariant(code);
        ASSERT_FALSE(dir.empty()) << code;
        const std::string pdf = out.path() + "/variant" + code + ".pdf";
        CliRun r = sudoku("print " + quote(dir) + " -o " + quote(pdf) + " --solutions");
        ASSERT_EQ(r.exitCode, 0) << code << ": " << r.out;
        // One page for the puzzle and one for its solution.
        EXPECT_EQ(pageCount(pdf), 2) << code;
    }
    // A puzzle line is printed as well as a data directory.
    const std::string line = "...9...1.2.93.......38.5..2.9....2.6.5.6.8.4.6.7....5.9..1.28.......39.1.3...7...";
    // The line goes in unquoted, as digits and dots mean nothing special to a shell.
    CliRun r = sudoku("print " + line + " -o " + quote(out.path() + "/line.pdf"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST(CliPrint, RefusesWhatItCannotPrint) {
    ScratchDir out("");
    const std::string pdf = out.path() + "/x.pdf";
    struct Case {
        std::string args;
        int exitCode;  // 2 usage, 4 invalid input
    };
    // A page size that isn't offered and a missing -o are usage errors; text that is no puzzle and
    // an output path in a folder that doesn't exist count as invalid input.
    for (const Case& c : {Case{quote(classicPuzzle()) + " -o " + quote(pdf) + " --per-page 3", 2},
                          Case{quote(classicPuzzle()), 2},
                          Case{"12345 -o " + quote(pdf), 4},
                          Case{quote(classicPuzzle()) + " -o " + quote(out.path() + "/no/such/dir/x.pdf"),
                               4}}) {
        CliRun r = sudoku("print " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << ": " << r.out;
    }
}
