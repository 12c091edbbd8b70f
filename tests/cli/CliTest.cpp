/*
 * Runs the sudoku program end to end through the shell and judges it by its exit code, its printed
 * text or JSON, and the files it leaves. Every run is a separate process, so what one command
 * hands to the next goes through the scratch data directory: a play or a saved solve writes there
 * and a later show reads it back. Snapshots taken before and after show that a command wrote
 * nothing. One suite walks the bundled puzzles variant by variant; the other tests use a classic
 * puzzle or input written on the spot.
 */
#include "CliRunner.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

using namespace clitest;

class CliBundled : public BundledVariant {};

TEST_P(CliBundled, EveryBundledPuzzleChecksShowsAndHints) {
    const auto dirs = puzzles();
    EXPECT_GE(dirs.size(), 10u) << "at least ten bundled puzzles of each variant";
    for (const auto& d : dirs) {
        CliRun check = sudoku("check " + quote(d));
        EXPECT_EQ(check.exitCode, 0) << d << "\n" << check.out;
        CliRun show = sudoku("show --json " + quote(d));
        // ASSERT stops here because a failed run prints an error message, which json::parse would
        // throw on. Standard error is joined to the output in this call, so a stray warning would
        // break the parse as well.
        ASSERT_EQ(show.exitCode, 0) << d << "\n" << show.out;
        json board = json::parse(show.out);
        // The variant as a number and a name, the digits as a count.
        EXPECT_EQ(std::to_string(board["variant"].get<int>()), GetParam().code) << d;
        EXPECT_EQ(board["variantName"].get<std::string>(), GetParam().name) << d;
        // The sign of a solution entry is dropped and only its magnitude counts: entries of -9 and
        // 4 give a largest digit of 9, which must equal the digits field.
        int largest = 0;
        for (int v : board["solution"]) largest = std::max(largest, std::abs(v));
        EXPECT_EQ(board["digits"].get<int>(), largest) << d;
        EXPECT_FALSE(board["solved"].get<bool>()) << d;
        EXPECT_EQ(board["current"].size(), board["solution"].size()) << d;
        CliRun hint = sudoku("hint --json " + quote(d));
        EXPECT_EQ(hint.exitCode, 0) << d << "\n" << hint.out;
    }
}

TEST(Cli, SolveByHintsCompletesAndWritesNothingWithoutSave) {
    std::string classic = classicPuzzle();
    ASSERT_FALSE(classic.empty());
    ScratchDir dir(classic);
    auto before = dir.snapshot();
    CliRun r = sudoku("solve --json " + quote(dir.path()));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    json out = json::parse(r.out);
    EXPECT_TRUE(out["solved"].get<bool>());
    ASSERT_FALSE(out["steps"].empty());
    for (const char* field : {"category", "type", "advancedType", "technique", "cell", "row", "col", "value", "block",
                              "reasonCells", "reasonBlocks", "blocks", "patternCandidates", "removed", "details"})
        EXPECT_TRUE(out["steps"][0].contains(field)) << field;
    // Compares names and contents, so a newly created save.xml would fail this as surely as a
    // changed file.
    EXPECT_EQ(dir.snapshot(), before);

    // The same solve with --save; the show after it is a new process and can know of the solved
    // board only from the files.
    CliRun saved = sudoku("solve --save " + quote(dir.path()));
    EXPECT_EQ(saved.exitCode, 0) << saved.out;
    EXPECT_TRUE(fs::exists(dir.file("save.xml")));
    json shown = json::parse(sudoku("show --json " + quote(dir.path())).out);
    EXPECT_TRUE(shown["solved"].get<bool>());
}

TEST(Cli, PlayThenShowKeepsTheBoardAndItsHistory) {
    std::string classic = classicPuzzle();
    ASSERT_FALSE(classic.empty());
    ScratchDir dir(classic);
    json first = json::parse(sudoku("show --json " + quote(dir.path())).out);
    // The first and last empty cells, and a digit that is not the first's solution.
    auto empty = emptyCells(first);
    ASSERT_GE(empty.size(), 2u);
    int cell = empty.front();
    std::string marked = std::to_string(empty.back());
    int answer = std::abs(first["solution"][cell].get<int>());
    // Any digit but the answer will do for the exclusion: an answer of 4 gives 5, and 9 wraps to 1
    // to stay within 1 to 9.
    int other = answer == 9 ? 1 : answer + 1;
    std::string c = std::to_string(cell);
    // Leaves three steps to undo (the grouped set and the two marks) and one to redo, the
    // exclusion that undo took back.
    std::string script = "group-start; set " + c + " " + std::to_string(answer) + "; group-end; mark " + marked + " 1; mark " + marked + " 2; " +
                         "exclude " + c + " " + std::to_string(other) + "; undo; show";
    CliRun play = sudoku("play --json " + quote(dir.path()) + " --do " + quote(script));
    ASSERT_EQ(play.exitCode, 0) << play.out;
    json steps = json::parse(play.out);
    ASSERT_EQ(steps.size(), 8u);
    for (const auto& s : steps) EXPECT_TRUE(s["ok"].get<bool>()) << s.dump();
    EXPECT_TRUE(fs::exists(dir.file("save.xml")));
    EXPECT_TRUE(fs::exists(dir.file("queue.xml")));

    json after = json::parse(sudoku("show --json " + quote(dir.path())).out);
    EXPECT_EQ(after["current"][cell].get<int>(), answer);
    EXPECT_EQ(after["current"], steps.back()["result"]["current"]);
    EXPECT_EQ(after["pencilMarks"], steps.back()["result"]["pencilMarks"]);
    EXPECT_TRUE(after["excluded"].empty());  // the exclusion was undone
    EXPECT_TRUE(after["hasUndo"].get<bool>());
    EXPECT_TRUE(after["hasRedo"].get<bool>());
    // The history came back: redo brings the exclusion back, undoing three more steps the digit.
    CliRun more = sudoku("play --json " + quote(dir.path()) + " --do 'redo; undo; undo; undo; undo; show'");
    ASSERT_EQ(more.exitCode, 0) << more.out;
    json last = json::parse(more.out).back()["result"];
    // Redo makes four steps again, and the four undos take back the exclusion, mark 2, mark 1 and
    // the set, so the cell is empty and no marks remain.
    EXPECT_EQ(last["current"][cell].get<int>(), 0);
    EXPECT_TRUE(last["pencilMarks"].empty());
}

TEST(Cli, BadInputSaysWhyExitsNonZeroAndLeavesTheFiles) {
    std::string classic = classicPuzzle();
    ASSERT_FALSE(classic.empty());
    ScratchDir dir(classic);
    json board = json::parse(sudoku("show --json " + quote(dir.path())).out);
    ASSERT_FALSE(emptyCells(board).empty());
    std::string mark = "mark " + std::to_string(emptyCells(board).front()) + " 3";
    // Gives the directory saved progress to lose and a step to undo. The script of four undos
    // below therefore gets some work done before it runs out, and the unchanged files show that
    // this part is not kept either.
    ASSERT_EQ(sudoku("play " + quote(dir.path()) + " --do " + quote(mark)).exitCode, 0);
    auto before = dir.snapshot();

    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"play " + quote(dir.path()) + " --do 'frobnicate 1'", "unknown command 'frobnicate'"},
        {"play " + quote(dir.path()) + " --do 'set Z99 1'", "outside the board"},
        {"play " + quote(dir.path()) + " --do 'set 100000 1'", "outside the board"},
        {"play " + quote(dir.path()) + " --do 'undo; undo; undo; undo'", "nothing to undo"},
        {"show " + quote(dir.path() + "/missing"), "not a directory"},
    };
    // The cases share one directory, so a single comparison after the loop catches a write by any
    // of them.
    for (const auto& c : cases) {
        CliRun r = sudoku(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_EQ(dir.snapshot(), before) << "a failed command must leave the files as they were";

    ScratchDir broken("");
    // The XML breaks off inside serialNumber with its elements unclosed: the file exists but
    // cannot be parsed, and each command has to name it in its message.
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(broken.file("caf.xml"), "<puzzle><header><serialNumber>1"));
    auto brokenBefore = broken.snapshot();
    for (const char* sub : {"show", "hint", "solve", "check"}) {
        CliRun r = sudoku(std::string(sub) + " " + quote(broken.path()));
        EXPECT_NE(r.exitCode, 0) << sub << "\n" << r.out;
        EXPECT_NE(r.out.find("caf.xml"), std::string::npos) << sub << "\n" << r.out;
    }
    CliRun play = sudoku("play " + quote(broken.path()) + " --do 'set 0 1'");
    EXPECT_NE(play.exitCode, 0);
    EXPECT_EQ(broken.snapshot(), brokenBefore);
}

TEST(Cli, ImportWritesACheckedPuzzleAndRefusesAmbiguousOnes) {
    ScratchDir out("");
    const std::string line = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
    ScratchDir in("");
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(in.file("p.txt"), line));
    CliRun r = sudoku("import line " + quote(in.file("p.txt")) + " -o " + quote(out.path() + "/p"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(sudoku("check " + quote(out.path() + "/p")).exitCode, 0);
    CliRun solved = sudoku("solve " + quote(out.path() + "/p"));
    EXPECT_EQ(solved.exitCode, 0) << solved.out;

    // A library: the data directory named after the identifier, and its volume listing.
    CliRun lib = sudoku("import line " + quote(in.file("p.txt")) + " --library " + quote(out.path() + "/lib"));
    ASSERT_EQ(lib.exitCode, 0) << lib.out;
    std::istringstream words(lib.out);
    std::string id, directory;
    words >> id >> directory;
    // The import prints the identifier, then the directory. The folder between library and puzzle
    // is the identifier without its last two characters: ABCD12 would give lib/ABCD/ABCD12.
    EXPECT_EQ(directory, out.path() + "/lib/" + id.substr(0, id.size() - 2) + "/" + id);
    EXPECT_TRUE(fs::exists(directory + "/caf.xml"));
    CliRun volume = sudoku("volume " + quote(out.path() + "/lib"));
    ASSERT_EQ(volume.exitCode, 0) << volume.out;
    std::string listing = engine::FileUtils::readFile(out.path() + "/lib/volume.xml").value_or("");
    EXPECT_NE(listing.find("id=\"" + id + "\""), std::string::npos) << listing;
    EXPECT_NE(listing.find("size=\"1\""), std::string::npos) << listing;

    // 81 dots are a board without givens, which has many solutions; the import must refuse it and
    // leave no caf.xml behind.
    std::string ambiguous(81, '.');
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(in.file("a.txt"), ambiguous));
    CliRun bad = sudoku("import line " + quote(in.file("a.txt")) + " -o " + quote(out.path() + "/a"));
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.out.find("several solutions"), std::string::npos) << bad.out;
    EXPECT_FALSE(fs::exists(out.path() + "/a/caf.xml"));
}

TEST_P(CliBundled, PrintSolutionGivesTheStoredSolutionAsALineAndWritesNothing) {
    for (const auto& d : puzzles()) {
        ScratchDir dir(d);
        json board = showJson(dir.path());
        auto before = dir.snapshot();
        CliRun r = sudoku("solve --print-solution " + dir.q());
        ASSERT_EQ(r.exitCode, 0) << r.out;
        std::string expected;
        for (const auto& v : board["solution"]) {
            int digit = std::abs(v.get<int>());
            // Digits above 9 print as letters from A on: 10 gives A and 12 gives C, so each cell
            // takes one character.
            expected += digit <= 9 ? char('0' + digit) : char('A' + digit - 10);
        }
        EXPECT_EQ(r.out, expected + "\n") << d;
        EXPECT_EQ(json::parse(sudoku("solve --json --print-solution " + dir.q()).out)["solution"], expected);
        EXPECT_EQ(dir.snapshot(), before);
    }
}

// Instantiates both TEST_P tests above for each entry of SUD_VARIANT_NAMES. The variant's name
// becomes part of the test name, so GoogleTest needs it unique and limited to letters, digits and
// underscores.
CLI_PER_VARIANT(CliBundled);

TEST(Cli, APrintedClassicSolutionImportsAsAPuzzle) {
    // A classic solution line is itself a puzzle the line import takes (all givens).
    ScratchDir work("");
    // The printed text goes into the file as it is, final newline included, so the import has to
    // accept that newline.
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(work.file("s.txt"), sudoku("solve --print-solution " + quote(classicPuzzle())).out));
    EXPECT_EQ(sudoku("import line " + quote(work.file("s.txt")) + " -o " + quote(work.path() + "/p")).exitCode, 0);
}

}  // namespace
