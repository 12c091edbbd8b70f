/*
 * Runs the sudoku command on a scratch copy of a puzzle whose progress files have been damaged,
 * and checks what it reports. The fixture first plays two marks, so that each test starts from
 * real saved files. One test breaks a file at a time and expects check to name the problem, exit
 * with 4 and change nothing; the other expects show to succeed with a warning on standard error.
 */
#include "CliRunner.h"

namespace {

using namespace clitest;

// A played copy of a bundled puzzle: it has save.xml and queue.xml of its own.
class PlayedPuzzle : public ::testing::Test {
protected:
    void SetUp() override {
        json board = showJson(dir.path());
        auto empty = emptyCells(board);
        // The script marks two different cells, so fewer than two empty ones would index past the
        // end.
        ASSERT_GE(empty.size(), 2u);
        std::string script = "mark " + std::to_string(empty[0]) + " 1; mark " + std::to_string(empty[1]) + " 2";
        ASSERT_EQ(sudoku("play " + dir.q() + " --do " + quote(script)).exitCode, 0);
        ASSERT_TRUE(fs::exists(dir.file("save.xml")));
        ASSERT_TRUE(fs::exists(dir.file("queue.xml")));
    }
    void write(const char* name, const std::string& text) {
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir.file(name), text));
    }
    // An unreadable file gives an empty string, which the callers' searches for an attribute then
    // catch.
    std::string read(const char* name) { return engine::FileUtils::readFile(dir.file(name)).value_or(""); }

    ScratchDir dir{classicPuzzle()};
};

TEST_F(PlayedPuzzle, CheckReportsEveryProgressFileProblem) {
    CliRun sound = sudoku("check " + dir.q());
    EXPECT_EQ(sound.exitCode, 0) << sound.out;
    const std::string save = read("save.xml"), queue = read("queue.xml");
    std::string otherSerial = save;
    size_t at = otherSerial.find("serial=\"");
    ASSERT_NE(at, std::string::npos) << save;
    // The searched text is 8 characters long, so the 9 lands just inside the quote: serial 12
    // would become 912.
    otherSerial.insert(at + 8, "9");
    std::string badEntry = queue;
    at = badEntry.find("class=\"");
    ASSERT_NE(at, std::string::npos) << queue;
    // Only the 7 characters up to the quote are replaced, so the old name stays as a tail and the
    // XML remains well formed.
    badEntry.replace(at, 7, "class=\"Nonsense");

    struct Case {
        const char* file;
        std::string content;
        std::string says;
    } cases[] = {
        {"save.xml", "<puzzle><header>", "save.xml: XML error"},
        {"save.xml", otherSerial, "save.xml: the progress is of another puzzle"},
        {"queue.xml", "<queue", "queue.xml: XML error"},
        {"queue.xml", badEntry, "queue.xml: 1 entries that cannot be read left out when the puzzle opens"},
        {"gui.xml", "<gui><Scale value='1'>", "gui.xml: XML error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + (": " + c.says));
        // Each case starts from the sound files, so damage from the one before cannot answer for
        // it.
        write("save.xml", save);
        write("queue.xml", queue);
        fs::remove(dir.file("gui.xml"));
        write(c.file, c.content);
        // Taken after the damage is written, so the comparison below covers check alone.
        auto before = dir.snapshot();
        CliRun r = sudoku("check " + dir.q());
        EXPECT_EQ(r.exitCode, 4) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // Opening leaves the files alone, and check says nothing else.
        EXPECT_EQ(r.out.find("emov"), std::string::npos) << r.out;
        EXPECT_EQ(dir.snapshot(), before);
    }
}

TEST_F(PlayedPuzzle, TheCoresWarningsReachStandardError) {
    write("save.xml", "<puzzle><header>");
    CliRun corrupt = sudoku("show " + dir.q(), true);
    EXPECT_EQ(corrupt.exitCode, 0);
    EXPECT_NE(corrupt.err.find("sudoku: warning: "), std::string::npos) << corrupt.err;
    EXPECT_NE(corrupt.err.find("save.xml"), std::string::npos) << corrupt.err;
    EXPECT_EQ(corrupt.out.find("warning"), std::string::npos) << "warnings go to standard error only";

    // Progress of another puzzle: said, and the board starts afresh.
    ScratchDir other(bundledPuzzles().back());
    ASSERT_EQ(sudoku("play " + other.q() + " --do 'autofill'").exitCode, 0);
    // The fixture's save.xml is already there, and without the overwrite option the copy would
    // fail.
    fs::copy_file(other.file("save.xml"), dir.file("save.xml"), fs::copy_options::overwrite_existing);
    CliRun mismatch = sudoku("show --json " + dir.q(), true);
    EXPECT_EQ(mismatch.exitCode, 0);
    EXPECT_NE(mismatch.err.find("sudoku: warning: Save + Caf mismatch"), std::string::npos) << mismatch.err;
    EXPECT_TRUE(json::parse(mismatch.out)["pencilMarks"].empty());

    // The temporary directory lives until the end of this statement, so it still exists while the
    // command runs.
    CliRun quiet = sudoku("show " + ScratchDir(classicPuzzle()).q(), true);
    EXPECT_EQ(quiet.err, "");
}

}  // namespace
