#include "CliRunner.h"

namespace {

using namespace clitest;

// On a classic board: some digit in row, column or box of cell i is d.
bool clashes(const json& board, int i, int d) {
    for (int j = 0; j < 81; ++j) {
        if (j == i) continue;
        bool shares = j / 9 == i / 9 || j % 9 == i % 9 || (j / 27 == i / 27 && (j % 9) / 3 == (i % 9) / 3);
        if (shares && std::abs(board["current"][j].get<int>()) == d) return true;
    }
    return false;
}

std::string cellName(int i) { return std::string(1, char('A' + i % 9)) + std::to_string(i / 9 + 1); }

TEST(CliMistakes, AWrongEntryIsNamedBeforeAnyHintIsBuiltOnIt) {
    ScratchDir dir(classicPuzzle());
    json board = showJson(dir.path());
    // An empty cell and a digit that is not its answer but clashes with nothing.
    int cell = -1, wrong = 0;
    for (int i : emptyCells(board)) {
        int answer = std::abs(board["solution"][i].get<int>());
        for (int d = 1; d <= 9 && cell < 0; ++d)
            if (d != answer && !clashes(board, i, d)) cell = i, wrong = d;
        if (cell >= 0) break;
    }
    ASSERT_GE(cell, 0);
    const std::string name = cellName(cell);
    ASSERT_EQ(sudoku("play " + dir.q() + " --do " + quote("set " + name + " " + std::to_string(wrong))).exitCode, 0);
    auto before = dir.snapshot();

    CliRun hint = sudoku("hint " + dir.q());
    EXPECT_EQ(hint.exitCode, 0);
    EXPECT_EQ(hint.out, name + " holds " + std::to_string(wrong) + "; that is not the solution's digit\n");
    CliRun hintJson = sudoku("hint --json " + dir.q());
    EXPECT_EQ(hintJson.exitCode, 0);
    EXPECT_EQ(json::parse(hintJson.out), (json{{"wrongCells", {cell}}}));

    json shown = showJson(dir.path());
    EXPECT_EQ(shown["wrongCells"], json::array({cell}));
    EXPECT_EQ(shown["conflictCells"], json::array());
    EXPECT_NE(sudoku("show " + dir.q()).out.find("wrong: " + name + "\n"), std::string::npos);

    CliRun solve = sudoku("solve --json " + dir.q());
    EXPECT_EQ(solve.exitCode, 1);
    json solved = json::parse(solve.out);
    EXPECT_TRUE(solved["steps"].empty()) << "no step may build on the wrong entry";
    EXPECT_EQ(solved["wrongCells"], json::array({cell}));
    // Inside play the hint answers the same, and there is nothing to accept.
    CliRun play = sudoku("play --json " + dir.q() + " --do 'hint; accept'", true);
    EXPECT_EQ(play.exitCode, 4);
    json steps = json::parse(play.out);
    EXPECT_EQ(steps[0]["result"], (json{{"wrongCells", {cell}}}));
    EXPECT_FALSE(steps[1]["ok"].get<bool>());
    EXPECT_EQ(dir.snapshot(), before);

    // A second entry that clashes with the first: both listed as clashing, both wrong
    // only when the second is not the answer of its cell.
    int peer = -1;
    for (int i : emptyCells(board))
        if (i != cell && i / 9 == cell / 9 && std::abs(board["solution"][i].get<int>()) != wrong) peer = i;
    ASSERT_GE(peer, 0);
    ASSERT_EQ(sudoku("play " + dir.q() + " --do " + quote("set " + cellName(peer) + " " + std::to_string(wrong))).exitCode, 0);
    shown = showJson(dir.path());
    EXPECT_EQ(shown["conflictCells"], json::array({std::min(cell, peer), std::max(cell, peer)}));
    EXPECT_EQ(shown["wrongCells"], json::array({std::min(cell, peer), std::max(cell, peer)}));
    EXPECT_NE(sudoku("show " + dir.q()).out.find("clashing: "), std::string::npos);

    // Erased again, the hints come back.
    ASSERT_EQ(sudoku("play " + dir.q() + " --do " + quote("erase " + name + "; erase " + cellName(peer))).exitCode, 0);
    json next = json::parse(sudoku("hint --json " + dir.q()).out);
    EXPECT_TRUE(next.contains("technique")) << next.dump();
}

}  // namespace
