// Rating many puzzles at once: difficulty, techniques with counts, steps and time, as text
// or JSON lines.
#include "CliRunner.h"

namespace {

using namespace clitest;

// The export's first line without its newline, which is the form the commands take as an argument.
// With no newline in the output, find gives npos and substr returns the whole text.
std::string exported(const std::string& dir, const char* format) {
    std::string out = sudoku("export " + quote(dir) + " --format " + format).out;
    return out.substr(0, out.find('\n'));
}

TEST(CliRate, EachPuzzleIsGradedAsImportGradesIt) {
    // Copies: the solves below would hold the bundled directories' lock for long.
    ScratchDir classicCopy(bundledOfVariant("0")), chainCopy(bundledOfVariant("9"));
    const std::string classicDir = classicCopy.path(), chainDir = chainCopy.path();
    const std::string mega = exported(bundledOfVariant("2"), "line"), jigsaw = exported(bundledOfVariant("3"), "sgt");
    ScratchDir work("");
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(work.path() + "/in.txt", jigsaw + "\nnonsense\n"));
    // Three puzzles are arguments and two lines come from standard input through "-". The nonsense
    // line alone turns the exit code into 4; the other four are still rated, and the answers keep
    // the order of the input, which the sources array below relies on.
    CliRun r = sudoku("rate --json " + quote(classicDir) + " " + quote(chainDir) + " " + mega + " - < " +
                          quote(work.path() + "/in.txt"),
                      true);
    EXPECT_EQ(r.exitCode, 4) << r.out << r.err;
    std::vector<std::string> objects = lines(r.out);
    ASSERT_EQ(objects.size(), 5u) << r.out;
    const std::string sources[] = {classicDir, chainDir, mega, jigsaw};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(sources[i]);
        json rating = json::parse(objects[i]);
        EXPECT_EQ(rating["puzzle"], sources[i]);
        EXPECT_TRUE(rating["solved"].get<bool>());
        EXPECT_GE(rating["milliseconds"].get<double>(), 0.0);
        // The techniques are those of the solve by hints, counted, in ladder order.
        json steps = json::parse(sudoku("solve --json " + quote(sources[i])).out)["steps"];
        EXPECT_EQ(rating["steps"], steps.size());
        // Counts the techniques of the separate solve by name, to be compared with the rating's
        // own list. A technique used in three steps must be listed once with count 3.
        std::map<std::string, int> tally;
        int hardest = 0;
        for (const json& s : steps) {
            ++tally[s["technique"]];
            hardest = std::max(hardest, s["category"].get<int>());
        }
        std::map<std::string, int> listed;
        // Categories may repeat but not fall, so after the loop previous holds the last and
        // highest one. That is why it must equal the hardest category among the steps, and why the
        // last technique listed must be the one named as hardest.
        int previous = 0;
        for (const json& t : rating["techniques"]) {
            listed[t["technique"]] = t["count"];
            EXPECT_GE(t["category"].get<int>(), previous);
            previous = t["category"];
        }
        EXPECT_EQ(listed, tally);
        EXPECT_EQ(previous, hardest);
        EXPECT_EQ(rating["hardest"], rating["techniques"].back()["technique"]);
        // The grade import gives the same puzzle.
        const std::string format = i == 3 ? "sgt" : i == 2 ? "line" : "text";
        const std::string file = work.path() + "/p" + std::to_string(i);
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(file, sudoku("export " + quote(sources[i]) + " --format " + format).out));
        CliRun imported = sudoku("import " + format + " " + quote(file) + " -o " + quote(file + ".dir"));
        // The newline closes the number, so an expected difficulty of 1 cannot match a longer
        // number that starts with 1.
        EXPECT_NE(imported.out.find(" difficulty " + std::to_string(rating["difficulty"].get<int>()) + "\n"),
                  std::string::npos)
            << imported.out << objects[i];
    }
    EXPECT_EQ(json::parse(objects[4])["puzzle"], "nonsense");
    EXPECT_NE(r.err.find("line 2 of standard input"), std::string::npos) << r.err;
}

TEST(CliRate, TextLinesStepLimitAndTheGivensOnly) {
    ScratchDir dir(bundledOfVariant("0"));
    // Taken before the play below changes the directory, as the reference for both the JSON and
    // the text checks.
    json clean = json::parse(sudoku("rate --json " + dir.q()).out);
    // A wrong entry in the directory plays no part: the puzzle is rated from its givens.
    ASSERT_EQ(sudoku("play " + dir.q() + " --do 'set A1 1'").exitCode, 0);
    CliRun played = sudoku("rate --json " + dir.q());
    EXPECT_EQ(played.exitCode, 0) << played.out;
    json rating = json::parse(played.out);
    // The milliseconds are left out, because they differ from run to run.
    for (const char* field : {"difficulty", "solved", "steps", "techniques", "variant"}) EXPECT_EQ(rating[field], clean[field]);

    CliRun text = sudoku("rate " + dir.q());
    std::vector<std::string> out = lines(text.out);
    ASSERT_EQ(out.size(), 2u) << text.out;
    // rfind with position 0 tests for a prefix. The time that follows varies, so only its unit is
    // checked, at the end of the line.
    EXPECT_EQ(out[0].rfind(dir.path() + ": difficulty " + std::to_string(clean["difficulty"].get<int>()) + ", solved in " +
                               std::to_string(clean["steps"].get<int>()) + " steps, ",
                           0),
              0u)
        << out[0];
    EXPECT_EQ(out[0].substr(out[0].size() - 3), " ms");
    // This space and the one added before each technique make the two-space indent. Two techniques
    // build "  X 4, Y 1,", and pop_back then drops the last comma.
    std::string techniques = " ";
    for (const json& t : clean["techniques"])
        techniques += " " + t["technique"].get<std::string>() + " " + std::to_string(t["count"].get<int>()) + ",";
    techniques.pop_back();
    EXPECT_EQ(out[1], techniques);

    // Reaching the limit has an exit code of its own, 3, and the JSON is still printed with the
    // steps taken so far.
    CliRun limited = sudoku("rate --json --max-steps 3 " + dir.q());
    EXPECT_EQ(limited.exitCode, 3);
    json l = json::parse(limited.out);
    EXPECT_TRUE(l["limitReached"].get<bool>());
    EXPECT_EQ(l["steps"], 3);
}

}  // namespace
