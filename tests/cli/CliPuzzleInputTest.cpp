// Puzzles given directly: a puzzle line or game id instead of a data directory, "-" for one
// per line of standard input, and a puzzle written out in those formats.
#include "CliRunner.h"

namespace {

using namespace clitest;

// The board of `show --json` without what depends on where and when it was opened.
json boardOnly(json board) {
    board.erase("playTime");
    return board;
}

// The first bundled puzzle of a variant and how it reads as a line or game id (empty when
// the format cannot hold it).
struct Written {
    std::string dir;
    std::string line;
    std::string sgt;
};

Written written(const std::string& variant) {
    Written w;
    w.dir = bundledOfVariant(variant);
    for (const char* format : {"line", "sgt"}) {
        CliRun r = sudoku("export " + quote(w.dir) + " --format " + format, true);
        if (r.exitCode != 0) continue;
        std::string text = r.out.substr(0, r.out.find('\n'));
        (std::string(format) == "line" ? w.line : w.sgt) = text;
    }
    return w;
}

// A puzzle line or game id answers show, hint and solve as its data directory does.
TEST(CliPuzzleInput, ALineOrGameIdAnswersAsItsDataDirectory) {
    int compared = 0;
    for (const char* variant : {"0", "1", "2", "3", "4", "6", "8"}) {
        SCOPED_TRACE(std::string("variant ") + variant);
        Written w = written(variant);
        ScratchDir dir(w.dir);
        for (const std::string& text : {w.line, w.sgt}) {
            if (text.empty()) continue;
            SCOPED_TRACE(text);
            CliRun hintDir = sudoku("hint " + dir.q()), hintText = sudoku("hint " + quote(text));
            EXPECT_EQ(hintText.exitCode, hintDir.exitCode);
            EXPECT_EQ(hintText.out, hintDir.out);
            CliRun solveDir = sudoku("solve --json " + dir.q()), solveText = sudoku("solve --json " + quote(text));
            EXPECT_EQ(solveText.exitCode, 0) << solveText.out;
            EXPECT_EQ(solveText.out, solveDir.out);
            json showText = json::parse(sudoku("show --json " + quote(text), true).out);
            json showDir = showJson(dir.path());
            // The variant a format reads back may be a plainer one (a picture is a classic
            // grid); the board is the same.
            showText.erase("variant");
            showDir.erase("variant");
            showText.erase("variantName");
            showDir.erase("variantName");
            EXPECT_EQ(boardOnly(showText), boardOnly(showDir));
            EXPECT_EQ(sudoku("solve --print-solution " + quote(text)).out, sudoku("solve --print-solution " + dir.q()).out);
            ++compared;
        }
    }
    EXPECT_GE(compared, 10);
}

// Each line of standard input is answered in turn: text answers apart by a blank line,
// JSON ones one object a line; comments and blank lines are skipped; a line that is no
// puzzle is answered as invalid, the rest still are, and the exit code is 4.
TEST(CliPuzzleInput, StandardInputIsAnsweredLineByLine) {
    const std::string classic = written("0").line, diagonal = written("4").sgt;
    ASSERT_FALSE(classic.empty());
    ASSERT_FALSE(diagonal.empty());
    ScratchDir work("");
    const std::string input = work.path() + "/in.txt";
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(
        input, "# two puzzles and a mistake\n" + classic + "\n\n  " + diagonal + "  \nnot-a-puzzle\n"));
    const std::string hintClassic = sudoku("hint " + quote(classic)).out, hintDiagonal = sudoku("hint " + quote(diagonal)).out;

    CliRun text = sudoku("hint - < " + quote(input), true);
    EXPECT_EQ(text.exitCode, 4);
    EXPECT_EQ(text.out, hintClassic + "\n" + hintDiagonal + "\ninvalid: \"not-a-puzzle\" is neither a data directory "
                                                            "nor a puzzle line or game id.\n");
    EXPECT_NE(text.err.find("sudoku: line 5 of standard input: "), std::string::npos) << text.err;

    CliRun jsonLines = sudoku("hint --json - < " + quote(input), true);
    std::vector<std::string> objects = lines(jsonLines.out);
    ASSERT_EQ(objects.size(), 3u) << jsonLines.out;
    EXPECT_EQ(json::parse(objects[0]), json::parse(sudoku("hint --json " + quote(classic)).out));
    EXPECT_EQ(json::parse(objects[1]), json::parse(sudoku("hint --json " + quote(diagonal)).out));
    EXPECT_EQ(json::parse(objects[2])["puzzle"], "not-a-puzzle");

    // Every puzzle solved: exit 0.
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(input, classic + "\n" + diagonal + "\n"));
    CliRun solved = sudoku("solve - < " + quote(input));
    EXPECT_EQ(solved.exitCode, 0) << solved.out;
    EXPECT_EQ(solved.out, sudoku("solve " + quote(classic)).out + "\n" + sudoku("solve " + quote(diagonal)).out);
    CliRun none = sudoku("show - < /dev/null");
    EXPECT_EQ(none.exitCode, 4);
    EXPECT_NE(none.out.find("Standard input holds no puzzle."), std::string::npos);
}

// What is a directory, a line or a game id, and what is refused; none of it writes a file.
TEST(CliPuzzleInput, TheArgumentIsReadUnambiguouslyAndNothingIsWritten) {
    const std::string classic = written("0").line;
    ScratchDir work("");
    // A directory is a data directory, even when its name reads as a puzzle line.
    fs::create_directory(work.path() + "/" + classic);
    ScratchDir tmp(""), data("");
    const std::string env = "cd " + work.q() + " && TMPDIR=" + tmp.q() + " SUDOKU_DATA_DIR=" + data.q() + " ";
    std::string open = classic;
    open[open.find_first_of("123456789")] = '.';
    struct Case {
        std::string args;
        int code;
        std::string says;
    } cases[] = {
        {"hint " + quote(classic), 4, "holds no puzzle: there is no caf.xml in it."},
        {"hint ./" + quote(classic) + "x", 4, "is not a directory."},
        {"hint " + quote(std::string(81, '.')), 4, "several solutions"},
        {"hint 3x3:abc", 4, "is neither a data directory nor a puzzle line or game id."},
        {"hint 12345", 4, "is neither a data directory nor a puzzle line or game id."},
        {"solve --save " + quote(written("4").sgt), 2, "--save needs a data directory"},
        {"solve --save -", 2, "--save needs a data directory"},
        {"show " + quote(written("4").sgt), 0, "variant 4 (diagonal)"},
        {"hint " + quote(written("2").line), 0, " in "},
        {"solve " + quote(written("1").sgt), 0, "solved after"},
    };
    for (const auto& c : cases) {
        CliRun r = sudokuAfter(env, c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    // The scratch folders of the puzzles opened from a line are gone; no progress was kept.
    EXPECT_TRUE(fs::is_empty(tmp.path()));
    EXPECT_TRUE(fs::is_empty(data.path()));
    EXPECT_TRUE(fs::is_empty(work.path() + "/" + classic));
}

}  // namespace
