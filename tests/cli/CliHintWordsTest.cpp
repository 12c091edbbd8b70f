// The hint's three levels in words, on real positions: a table of technique -> puzzle ->
// the parts its pattern (level 2) and its move (level 3) must say, and the rules every
// level keeps on every step of a few solves.
#include "CliRunner.h"

#include <regex>

namespace {

using namespace clitest;

// The first step of a solve by hints made with the technique.
json firstStepOf(const std::string& puzzle, const std::string& technique) {
    CliRun solve = sudoku("solve --json " + quote(puzzle), true);
    json result = json::parse(solve.out);
    for (const json& step : result["steps"])
        if (step["technique"] == technique) return step;
    return nullptr;
}

std::string levelText(const json& step, int level) { return step["levels"][size_t(level - 1)]["text"]; }

struct WordsCase {
    const char* technique;
    const char* puzzle;
    // Parts level 2 says, parts level 3 says and level 2 does not, parts neither says.
    std::vector<std::string> pattern;
    std::vector<std::string> move;
    std::vector<std::string> never;
    // Parts of the chain notation (the step's details), where it has one.
    std::vector<std::string> notation = {};
};

TEST(CliHintWords, EachTechniqueSaysItsPatternAndItsMove) {
    const std::vector<WordsCase> cases = {
        // The pair is hidden in box 5 only: F's other cells still hold 2 or 6.
        {"Hidden Pair",
         "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
         {"In box 5, 2 and 6 can go only in F5 and F6"},
         {"so those cells hold nothing else: remove 5, 7 and 9 from F5 and F6."},
         {"column F"}},
        {"Naked Pair",
         "9......4...8..6.....1.73..86.....4.......85.9...25...7.1.5.78...5.....2..3..6.1..",
         {"In column B and box 4, B4 and B6 hold only 8 and 9 between them"},
         {"no other cell there can hold 8 or 9: remove 8 from A6; remove 9 from C6."},
         {}},
        // The pivot is named with its digits, then the wings.
        {"XY-Wing",
         "9......4...8..6.....1.73..86.....4.......85.9...25...7.1.5.78...5.....2..3..6.1..",
         {"The pivot G2 {2 7} sees the wings E2 {2 9} and G8 {7 9}."},
         {"Whether the pivot G2 is 2 or 7, one of the wings E2 and G8 is 9", "remove 9 from E8."},
         {}},
        {"XYZ-Wing",
         "21..3.8.98......37..3...1............95.8....6..19.....78.2.9....1....48...4....6",
         {"The pivot F3 {5 7 9} sees the wings A3 {7 9} and D1 {5 7}."},
         {"Whichever of 5, 7 or 9 the pivot F3 holds", "remove 7 from E3."},
         {}},
        {"X-Wing",
         "21..3.8.98......37..3...1............95.8....6..19.....78.2.9....1....48...4....6",
         {"In columns C and D, 7 can go only in C1, D1, C4 and D4, which lie in rows 1 and 4."},
         {"no other cell of them can hold 7: remove 7 from A4."},
         {}},
        // The empty cells of the reason are where box 4's 6 is locked.
        {"Eliminating numbers",
         ".4.....26.5.7.9.........8.......263....9..5.8185...........4.1.6.3........9..3...",
         {"In box 4, 6 can go only in B5 or C5, all of them in row 5 (the others are ruled out by A8)"},
         {"so row 5 has its 6 there, not in the other empty cells of column F: 6 goes in F3."},
         {}},
        // The contradiction is what it is, not a cell.
        {"Forcing Chains",
         "6.2.5.........3.4..........43...8....1....2........7..5..27...........81...6.....",
         {"Suppose 6 in B8 and follow the singles it forces."},
         {"the singles it forces (2 in B6, 7 in C8, 5 in B2, 7 in D4, 7 in A5) leave row 2 without a place for 7",
          "So B8 cannot hold 6: remove 6 from B8."},
         {"contradiction at"},
         {"+6[B8]+2[B6]", "=> no 7 in row 2"}},
        {"Forcing Chains",
         "....3....8.37..4.54....5...23....1.......26...8.376......51...6.1..4..9...9....7.",
         {"Try each place of 9 in row 2, B2 and E2, and follow the singles each forces."},
         {"Wherever 9 goes in row 2, the singles that follow take 9 out of B1: remove 9 from B1."},
         {}},
        // A chain back to its first candidate disproves it.
        {"Alternating Inference Chains",
         "9......4...8..6.....1.73..86.....4.......85.9...25...7.1.5.78...5.....2..3..6.1..",
         {"A chain runs from 4 in A2 back to itself"},
         {"If 4 in A2 were true, the chain would lead back to rule it out, so it is false: remove 4 from A2."},
         {}},
        {"XY-Chain",
         "73......9.9.6..3.1...........62..73.9..7....8.8...1..4.4..6.5....95....61....39..",
         {"A chain of cells with two candidates runs from F3 to D9: F3-F7-E9-D9."},
         {"F3 or D9 holds 4; so a cell that sees both ends cannot hold 4: remove 4 from D1, D3 and F8."},
         {}},
        // The hardest puzzle that took revealed digits takes a forcing net instead: a
        // nested removal is written with its own chain (the reveal, a placement the
        // player asks for, is play's reveal).
        {"Forcing Nets",
         ".2.4.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..",
         {},
         {},
         {"reveal"},
         {"+1[B5]-5[G2](+5[G2]", "=> G3 empty"}},
        {"Brute Force",
         "9......4...8..6.....1.73..86.....4.......85.9...25...7.1.5.78...5.....2..3..6.1..",
         {"Try the candidates of A2 and follow the singles they force."},
         // The singles the trial followed are named.
         {"2 in A2, with the singles that follow (3 in C1, 8 in D1, 2 in E1,",
          "would need 6 in both E5 and I1 of column E: remove 2 from A2."},
         {}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(std::string(c.technique) + " in " + c.puzzle);
        json step = firstStepOf(c.puzzle, c.technique);
        ASSERT_FALSE(step.is_null());
        const std::string pattern = levelText(step, 2), move = levelText(step, 3);
        EXPECT_EQ(step["levels"][1]["title"], c.technique);
        for (const std::string& part : c.pattern)
            EXPECT_NE(pattern.find(part), std::string::npos) << part << "\n  in: " << pattern;
        for (const std::string& part : c.move) {
            EXPECT_NE(move.find(part), std::string::npos) << part << "\n  in: " << move;
            EXPECT_EQ(pattern.find(part), std::string::npos) << part << "\n  in: " << pattern;
        }
        for (const std::string& part : c.never) {
            EXPECT_EQ(pattern.find(part), std::string::npos) << part << "\n  in: " << pattern;
            EXPECT_EQ(move.find(part), std::string::npos) << part << "\n  in: " << move;
        }
        const std::string details = step["details"].is_string() ? step["details"].get<std::string>() : "";
        for (const std::string& part : c.notation)
            EXPECT_NE(details.find(part), std::string::npos) << part << "\n  in: " << details;
        if (c.technique == std::string("Forcing Chains")) {
            EXPECT_EQ(details.find("contradiction at"), std::string::npos) << details;
        }
    }
}

// A cell as the texts name it.
std::string cellName(const json& /*step*/, int cell, int cols) {
    return std::string(1, char('A' + cell % cols)) + std::to_string(cell / cols + 1);
}

// Level 1 with its unit and cell names taken out: what is left names no digit.
std::string withoutNames(const std::string& text) {
    static const std::regex units(
        "(rows?|columns?|box(es)?|regions?) [0-9A-Z]+((, | and )[0-9A-Z]+)*|the cage of [0-9]+|"
        "the diagonal [A-Z][0-9]+-[A-Z][0-9]+|the chain at [A-Z][0-9]+|\\b[A-Z][0-9]+\\b");
    return std::regex_replace(text, units, "#");
}

// Every step of these solves: level 1 names neither the target cell nor a digit, level 2
// stops before the conclusion, level 3 says it; every level has a title and words; a
// step's reason cells are each named once.
TEST(CliHintWords, LevelsKeepTheirPromiseOnEveryStep) {
    const std::vector<std::string> puzzles = {
        "9......4...8..6.....1.73..86.....4.......85.9...25...7.1.5.78...5.....2..3..6.1..",
        "21..3.8.98......37..3...1............95.8....6..19.....78.2.9....1....48...4....6",
        "6.2.5.........3.4..........43...8....1....2........7..5..27...........81...6.....",
    };
    std::vector<std::string> dirs;
    for (const char* code : {"3", "6"}) dirs.push_back(bundledOfVariant(code));
    int steps = 0;
    auto check = [&](const std::string& puzzle) {
        SCOPED_TRACE(puzzle);
        json board = showJson(puzzle);
        const int cols = board["cols"];
        json result = json::parse(sudoku("solve --json " + quote(puzzle), true).out);
        for (const json& step : result["steps"]) {
            ASSERT_EQ(step["levels"].size(), 3u);
            for (const json& level : step["levels"]) {
                EXPECT_FALSE(level["title"].get<std::string>().empty());
                EXPECT_FALSE(level["text"].get<std::string>().empty());
            }
            const std::string nudge = levelText(step, 1), pattern = levelText(step, 2), move = levelText(step, 3);
            std::vector<int> targets;
            if (step["removed"].empty()) targets.push_back(step["cell"]);
            for (const json& r : step["removed"]) targets.push_back(r["cell"]);
            for (int cell : targets)
                EXPECT_EQ(nudge.find(cellName(step, cell, cols)), std::string::npos) << nudge;
            EXPECT_FALSE(std::regex_search(withoutNames(nudge), std::regex("[0-9]"))) << nudge;
            EXPECT_NE(pattern, move);
            const bool placement = step["removed"].empty();
            const std::string conclusion = placement ? " goes in " : "remove ";
            EXPECT_NE(move.find(conclusion), std::string::npos) << move;
            EXPECT_EQ(pattern.find(conclusion), std::string::npos) << pattern;
            std::set<int> reasons;
            for (int c : step["reasonCells"]) EXPECT_TRUE(reasons.insert(c).second) << "repeated " << c;
            ++steps;
        }
    };
    for (const std::string& p : puzzles) check(p);
    for (const std::string& d : dirs) {
        ScratchDir copy(d);
        check(copy.path());
    }
    EXPECT_GT(steps, 100);
}

// The CLI's levels: one line each for 1 and 2, the move with its words for 3 (the default).
TEST(CliHintWords, HintLevelOption) {
    const std::string puzzle = "21..3.8.98......37..3...1............95.8....6..19.....78.2.9....1....48...4....6";
    json step = json::parse(sudoku("hint --json " + puzzle).out);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        CliRun run = sudoku("hint --level " + std::to_string(level) + " " + puzzle);
        ASSERT_EQ(run.exitCode, 0);
        std::vector<std::string> out = lines(run.out);
        const json& words = step["levels"][size_t(level - 1)];
        if (level < 3) {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0], words["title"].get<std::string>() + ": " + words["text"].get<std::string>());
        } else {
            ASSERT_GE(out.size(), 2u);
            EXPECT_EQ(out[1], "  " + words["text"].get<std::string>());
            EXPECT_EQ(lines(sudoku("hint " + puzzle).out), out);
        }
    }
    EXPECT_EQ(sudoku("hint --level 4 " + puzzle).exitCode, 2);
}

// Jigsaw boxes are regions, in the hints as in the board text.
TEST(CliHintWords, JigsawBoxesAreRegions) {
    ScratchDir copy(bundledOfVariant("3"));
    const std::string out = sudoku("solve " + copy.q()).out;
    EXPECT_NE(out.find("region "), std::string::npos);
    EXPECT_EQ(out.find("box "), std::string::npos);
}

}  // namespace
