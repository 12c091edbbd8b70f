#include "CliRunner.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "CliPlay.h"

namespace {

using namespace clitest;

// A given cell of the board and an empty one, by grid name ("C4").
struct Cells {
    std::string given, empty;
    int emptyIndex = -1;
    int emptyAnswer = 0;
};

Cells someCells(const json& board) {
    Cells c;
    const int cols = board["cols"].get<int>();
    // Bundled classic boards have no gaps: cell i sits at row i / cols, column i % cols.
    auto name = [&](int i) { return std::string(1, char('A' + i % cols)) + std::to_string(i / cols + 1); };
    for (size_t i = 0; i < board["current"].size(); ++i) {
        int v = board["current"][i].get<int>();
        if (v < 0 && c.given.empty()) c.given = name(int(i));
        if (v == 0 && c.empty.empty()) {
            c.empty = name(int(i));
            c.emptyIndex = int(i);
            c.emptyAnswer = std::abs(board["solution"][i].get<int>());
        }
    }
    return c;
}

TEST(CliExitCodes, EachOutcomeHasItsCodeAndAPlainFirstSentence) {
    ScratchDir dir(classicPuzzle());
    Cells cells = someCells(showJson(dir.path()));
    ASSERT_FALSE(cells.given.empty());
    ASSERT_FALSE(cells.empty.empty());
    auto before = dir.snapshot();
    const std::string d = dir.q();

    struct Case {
        std::string args;
        int code;
        std::string says;  // on standard output or error
    } cases[] = {
        {"--version", 0, "sudoku "},
        {"--help", 0, "Exit codes"},
        {"play --help", 0, "accept"},
        {"", 2, "subcommand is required"},
        {"frobnicate", 2, "sudoku: "},
        {"show", 2, "PUZZLE is required"},
        {"show " + d + " --no-such-flag", 2, "--no-such-flag"},
        {"import nosuchformat x -o y", 2, "nosuchformat"},
        {"solve " + d + " --max-steps -1", 2, "a whole number from 0"},
        {"solve " + d + " --max-steps many", 2, "a whole number from 0"},
        {"play " + d + " --do ' ; '", 2, "--do holds no commands"},
        {"play " + d + " --do 'set A1'", 2, "usage: set CELL DIGIT"},
        {"play " + d + " --do 'undo; frobnicate 1'", 2, "unknown command 'frobnicate'"},
        {"solve " + d + " --max-steps 0", 3, "step limit reached after 0 steps"},
        {"solve " + d + " --max-steps 3", 3, "step limit reached after 3 steps"},
        {"show " + quote(dir.path() + "/missing"), 4, "sudoku: " + dir.path() + "/missing is not a directory."},
        {"hint " + quote(puzzlesDir()), 4, "holds no puzzle: there is no caf.xml in it."},
        {"play " + d + " --do 'set " + cells.given + " 5'", 4, "holds a given digit"},
        {"play " + d + " --do 'set " + cells.empty + " 1; undo; undo'", 4, "nothing was saved"},
        {"check " + quote(dir.path() + "/nothing.xml"), 4, "cannot be read"},
    };
    for (const auto& c : cases) {
        CliRun r = sudoku(c.args);
        EXPECT_EQ(r.exitCode, c.code) << "sudoku " << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << "sudoku " << c.args << "\n" << r.out;
        EXPECT_EQ(dir.snapshot(), before) << "sudoku " << c.args << " changed the files";
    }

    // A solved puzzle's hint says so and succeeds; a solve of it too.
    ASSERT_EQ(sudoku("solve --save " + d).exitCode, 0);
    CliRun hint = sudoku("hint " + d);
    EXPECT_EQ(hint.exitCode, 0) << hint.out;
    EXPECT_EQ(hint.out, "the puzzle is solved\n");
    EXPECT_EQ(json::parse(sudoku("hint --json " + d).out), (json{{"solved", true}}));
    EXPECT_EQ(sudoku("solve --max-steps 0 " + d).exitCode, 0);
}

// Imports into DIR/p a puzzle of the corpus whose trial search finds nothing within its
// passes.
bool importHardest(ScratchDir& dir) {
    const std::string puzzle = "..2..19..1.......7...3..4......5.8.9.2.....6...31....5..7......3.8..9...9.1.485..";
    if (!engine::FileUtils::writeFileAtomically(dir.file("p.txt"), puzzle)) return false;
    CliRun imported = sudoku("import line " + quote(dir.file("p.txt")) + " -o " + quote(dir.path() + "/p"));
    EXPECT_EQ(imported.exitCode, 0) << imported.out;
    return imported.exitCode == 0;
}

TEST(CliExitCodes, TheAssistantStuckExitsOne) {
    // Every valid puzzle is solved by hints (the last rung reveals a digit of the stored
    // solution), so the assistant is stuck only where that solution breaks the rules: an
    // empty grid whose stored solution has two digits swapped across its columns.
    ScratchDir dir("");
    ASSERT_TRUE(importHardest(dir));
    const std::string caf = dir.path() + "/p/caf.xml";
    std::string xml = *engine::FileUtils::readFile(caf);
    const size_t from = xml.find("<source>") + 8;
    const size_t to = xml.find("</source>");
    std::istringstream values(xml.substr(from, to - from));
    std::vector<int> digits;
    for (int v; values >> v;) digits.push_back(std::abs(v));
    ASSERT_EQ(digits.size(), 81u);
    std::swap(digits[0], digits[1]);
    std::string source;
    for (int d : digits) source += (source.empty() ? "" : " ") + std::to_string(d);
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(caf, xml.substr(0, from) + source + xml.substr(to)));

    CliRun solve = sudoku("solve --json " + quote(dir.path() + "/p"));
    EXPECT_EQ(solve.exitCode, 1) << solve.out;
    // The puzzle opens saying what is wrong with its stored solution; the answer follows.
    const size_t flaw = solve.out.find("warning: " + caf + ": the puzzle has several solutions\n");
    ASSERT_NE(flaw, std::string::npos) << solve.out;
    json out = json::parse(solve.out.substr(solve.out.find('\n', flaw) + 1));
    EXPECT_FALSE(out["solved"].get<bool>());
    EXPECT_FALSE(out["limitReached"].get<bool>());
    CliRun text = sudoku("solve " + quote(dir.path() + "/p"));
    EXPECT_NE(text.out.find("stuck after"), std::string::npos) << text.out;
}

// The puzzle whose trial search finds nothing within its passes is solved by hints: the
// forcing chains after it take over.
TEST(CliExitCodes, TheHardestPuzzlesAreSolvedByHints) {
    ScratchDir dir("");
    ASSERT_TRUE(importHardest(dir));
    CliRun solve = sudoku("solve --json " + quote(dir.path() + "/p"));
    EXPECT_EQ(solve.exitCode, 0) << solve.out;
    EXPECT_TRUE(json::parse(solve.out)["solved"].get<bool>());
}

TEST(CliPlayVerbs, TheTableDrivesDispatchHelpAndTheReadme) {
    CliRun help = sudoku("play --help");
    ASSERT_EQ(help.exitCode, 0);
    for (const auto& v : cliPlayVerbs()) {
        EXPECT_NE(help.out.find(v.help), std::string::npos) << v.name;
        // Each alternative's arity is accepted and one word more is refused with the usage.
        std::string args = v.arguments;
        std::vector<std::string> alternatives;
        for (size_t from = 0;;) {
            size_t bar = args.find(" | ", from);
            alternatives.push_back(args.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 3;
        }
        for (const auto& alt : alternatives) {
            auto commands = cliParseCommands(std::string(v.name) + " " + alt);
            ASSERT_EQ(commands.size(), 1u);
            std::string error;
            EXPECT_EQ(cliFindVerb(commands[0], error), &v) << v.name << " " << alt << ": " << error;
        }
        auto tooMany = cliParseCommands(std::string(v.name) + " " + alternatives.front() + " x y z");
        std::string error;
        EXPECT_EQ(cliFindVerb(tooMany[0], error), nullptr) << v.name;
        EXPECT_NE(error.find(std::string("usage: ") + v.name), std::string::npos) << error;
    }
    std::string readme = engine::FileUtils::readFile(std::string(SUDOKU_SOURCE_DIR) + "/README.md").value_or("");
    EXPECT_NE(readme.find(cliPlayVerbsMarkdown()), std::string::npos)
        << "the README's table of play commands differs from the program's; it should read:\n"
        << cliPlayVerbsMarkdown();
}

}  // namespace
