#include "CliRunner.h"

namespace {

using namespace clitest;

std::string cellName(int i) { return std::string(1, char('A' + i % 9)) + std::to_string(i / 9 + 1); }

// "Show me this cell": play's reveal makes the solution's digit of one empty cell the
// current hint, a placement that accept enters; a given or a filled cell is refused.
TEST(CliReveal, AnEmptyCellsSolutionDigitIsTheHintAcceptEnters) {
    ScratchDir dir(classicPuzzle());
    json board = showJson(dir.path());
    const std::vector<int> empty = emptyCells(board);
    ASSERT_FALSE(empty.empty());
    const int cell = empty.back();
    const int answer = std::abs(board["solution"][cell].get<int>());
    const std::string name = cellName(cell);

    CliRun play = sudoku("play --json " + dir.q() + " --do " + quote("reveal " + name + "; accept"));
    ASSERT_EQ(play.exitCode, 0) << play.err;
    json steps = json::parse(play.out);
    const json& hint = steps[0]["result"];
    EXPECT_EQ(hint["cell"], cell);
    EXPECT_EQ(hint["value"], answer);
    EXPECT_EQ(hint["type"], 28);
    EXPECT_TRUE(hint["removed"].empty()) << "a placement, not an elimination";
    EXPECT_EQ(showJson(dir.path())["current"][cell], answer);

    auto before = dir.snapshot();
    CliRun again = sudoku("play " + dir.q() + " --do " + quote("reveal " + name), true);
    EXPECT_EQ(again.exitCode, 4);
    EXPECT_NE(again.out.find("is not an empty cell"), std::string::npos) << again.out;
    EXPECT_EQ(dir.snapshot(), before);
}

}  // namespace
