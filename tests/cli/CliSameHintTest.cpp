// The same board gives the same hint, whatever led there: a puzzle solved K steps, saved
// and opened again asks for the hint the uninterrupted solve gave at step K + 1, at every
// step. The selected cell it ranks from is kept with the progress, in the view's cursor.
#include "CliRunner.h"

#include <fstream>

namespace {

using namespace clitest;

// What makes a hint the same hint.
json identity(const json& step) {
    return json{{"technique", step["technique"]}, {"cell", step["cell"]}, {"value", step["value"]},
                {"removed", step["removed"]}, {"levels", step["levels"]}};
}

// Solves DIR by hints once, then for each K from a copy: solve --max-steps K --save, then
// hint. Answers the positions compared.
int compareEveryReopen(const std::string& dir) {
    json full = json::parse(sudoku("solve --json " + quote(dir), true).out)["steps"];
    EXPECT_GT(full.size(), 2u);
    int compared = 0;
    for (size_t k = 1; k + 1 < full.size(); ++k) {
        SCOPED_TRACE("after " + std::to_string(k) + " steps");
        ScratchDir copy(dir);
        CliRun solve = sudoku("solve " + copy.q() + " --max-steps " + std::to_string(k) + " --save", true);
        EXPECT_EQ(solve.exitCode, 3) << solve.err;
        CliRun hint = sudoku("hint --json " + copy.q(), true);
        EXPECT_EQ(hint.exitCode, 0) << hint.err;
        EXPECT_EQ(identity(json::parse(hint.out)), identity(full[k]));
        ++compared;
    }
    return compared;
}

TEST(CliSameHint, AReopenedSolveGivesTheHintTheUninterruptedOneGives) {
    ScratchDir imported("");
    // A classic puzzle whose solve uses subsets, chains and the trial search.
    const std::string line = "9......4...8..6.....1.73..86.....4.......85.9...25...7.1.5.78...5.....2..3..6.1..";
    CliRun import =
        sudokuAfter("echo " + line + " | ", "import line - -o " + quote(imported.path() + "/puzzle"), true);
    ASSERT_EQ(import.exitCode, 0) << import.err;
    int compared = compareEveryReopen(imported.path() + "/puzzle");
    // A jigsaw and a killer of the bundled volume.
    for (const char* code : {"3", "6"}) compared += compareEveryReopen(bundledOfVariant(code));
    EXPECT_GT(compared, 150);
}

// The cursor in gui.xml is the selected cell: `play` keeps it (select, or the cell of an
// accepted hint), keeps the view's other state, and a reopen ranks from it.
TEST(CliSameHint, PlayKeepsTheSelectedCellInTheViewsCursor) {
    ScratchDir dir(classicPuzzle());
    std::ofstream(dir.file("gui.xml")) << "<gui><Scale value=\"1.5\"/><Position x=\"3\" y=\"4\"/>"
                                          "<Cursor row=\"0\" col=\"0\"/></gui>\n";
    ASSERT_EQ(sudoku("play " + dir.q() + " --do 'mark A2 2; select I9'").exitCode, 0);
    std::string gui = dir.snapshot()["gui.xml"];
    EXPECT_NE(gui.find("<Cursor row=\"8\" col=\"8\""), std::string::npos) << gui;
    EXPECT_NE(gui.find("<Scale value=\"1.5\""), std::string::npos) << gui;
    EXPECT_NE(gui.find("<Position x=\"3\" y=\"4\""), std::string::npos) << gui;
    EXPECT_EQ(sudoku("check " + dir.q()).exitCode, 0);

    // Two hints accepted in one play, or one play each: the third hint is the same.
    ScratchDir once(classicPuzzle()), twice(classicPuzzle());
    ASSERT_EQ(sudoku("play " + once.q() + " --do 'hint; accept; hint; accept'").exitCode, 0);
    ASSERT_EQ(sudoku("play " + twice.q() + " --do 'hint; accept'").exitCode, 0);
    ASSERT_EQ(sudoku("play " + twice.q() + " --do 'hint; accept'").exitCode, 0);
    EXPECT_EQ(identity(json::parse(sudoku("hint --json " + once.q()).out)),
              identity(json::parse(sudoku("hint --json " + twice.q()).out)));
    EXPECT_EQ(once.snapshot()["gui.xml"], twice.snapshot()["gui.xml"]);
}

}  // namespace
