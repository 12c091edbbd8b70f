/*
 * Runs the sudoku command line's generate command and checks what it prints or writes. Fixed seeds
 * make the runs repeatable, so one test can compare whole outputs byte for byte. Generated puzzles
 * are fed back through other commands: printed lines and text go through import, and written
 * directories through check. Each test works in scratch directories of its own and shares no state
 * with the others, and refusals are judged by exit code and message.
 */
#include "CliRunner.h"

#include <cstring>
#include <sstream>

namespace {

using namespace clitest;

TEST(CliGenerate, TheSameSeedPrintsTheSameDistinctPuzzles) {
    CliRun a = sudoku("generate classic --count 3 --seed 42 --format line", true);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    std::vector<std::string> puzzles = lines(a.out);
    ASSERT_EQ(puzzles.size(), 3u) << a.out;
    // A set drops duplicates, so a size of 3 means that no puzzle was printed twice.
    EXPECT_EQ(std::set<std::string>(puzzles.begin(), puzzles.end()).size(), 3u);
    for (const auto& p : puzzles) EXPECT_EQ(p.size(), 81u) << p;
    // Here 0 is the code of the classic variant. The name and the code must give the same bytes
    // for one seed, while seed 43 must change them.
    EXPECT_EQ(sudoku("generate 0 --count 3 --seed 42 --format line", true).out, a.out);
    EXPECT_NE(sudoku("generate 0 --count 3 --seed 43 --format line", true).out, a.out);
    // Each line imports as a unique puzzle.
    ScratchDir dir("");
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir.file("p.line"), puzzles[0]));
    EXPECT_EQ(sudoku("import line " + quote(dir.file("p.line")) + " -o " + quote(dir.path() + "/p")).exitCode, 0);
}

// One variant per test, so that ctest makes the variants side by side.
class CliGenerateVariant : public BundledVariant {};

TEST_P(CliGenerateVariant, EveryVariantWritesDataDirectoriesThatCheck) {
    ScratchDir out("");
    const std::string variant = GetParam().name;
    std::string root = out.path() + "/" + variant;
    CliRun r = sudoku("generate " + variant + " --count 2 --seed 3 --library " + quote(root), true);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With --library the output is one line for each puzzle: id, directory, a word and the
    // difficulty. The stream below splits at whitespace, so the library path must hold no spaces.
    std::vector<std::string> written = lines(r.out);
    ASSERT_EQ(written.size(), 2u) << r.out;
    std::set<std::string> ids;
    for (const auto& w : written) {
        std::istringstream fields(w);
        std::string id, directory, word;
        int difficulty = 0;
        fields >> id >> directory >> word >> difficulty;
        ids.insert(id);
        // The variant's code follows the six letters of "sudoku" in the id: sudoku77102 would give
        // 7. Cutting the last two characters names the folder that groups such ids, here
        // sudoku771.
        EXPECT_EQ(id.substr(6, 1), GetParam().code) << id;
        EXPECT_EQ(directory, root + "/" + id.substr(0, id.size() - 2) + "/" + id);
        EXPECT_GE(difficulty, 1);
        EXPECT_LE(difficulty, 7);
        CliRun check = sudoku("check " + quote(directory));
        EXPECT_EQ(check.exitCode, 0) << check.out;
    }
    EXPECT_EQ(ids.size(), 2u);
}

CLI_PER_VARIANT(CliGenerateVariant);

TEST(CliGenerate, TextCarriesANameOnlyWhenOneIsGivenAndImportsAsTheSamePuzzle) {
    ScratchDir dir("");
    for (const char* name : {"", "Classic for the test"}) {
        SCOPED_TRACE(name);
        std::string args = std::string("generate classic --seed 9 --format text") + (*name ? " --name " + quote(name) : "");
        CliRun text = sudoku(args, true);
        ASSERT_EQ(text.exitCode, 0) << text.err;
        EXPECT_EQ(text.out.find("name:") != std::string::npos, *name != 0) << text.out;
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir.file("p.txt"), text.out));
        // The name's length keeps the two passes apart: they import into p0 and p20, so the second
        // never meets the first one's directory.
        std::string to = dir.path() + "/p" + std::to_string(std::strlen(name));
        CliRun imported = sudoku("import text " + quote(dir.file("p.txt")) + " -o " + quote(to), true);
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        json board = showJson(to);
        // The givens of the import are the givens the generator printed, in reading order.
        std::string givens;
        // Givens are stored as negative numbers, so -5 becomes '0' + 5, the character 5. Zero and
        // positive values become a dot.
        for (const auto& v : board["current"]) givens += v.get<int>() < 0 ? char('0' - v.get<int>()) : '.';
        std::string printed;
        // The 6 skips "grid:\n" itself. Rows are joined until a line with a colon, which starts
        // the next section.
        for (const auto& l : lines(text.out.substr(text.out.find("grid:\n") + 6)))
            if (l.find(':') == std::string::npos) printed += l; else break;
        printed.erase(std::remove(printed.begin(), printed.end(), ' '), printed.end());
        // Only as many characters as the board has cells are compared, so text after the grid rows
        // does not matter.
        EXPECT_EQ(printed.substr(0, givens.size()), givens);
    }
}

TEST(CliGenerate, AimsForTheDifficultyAndRefusesWhatItCannotWrite) {
    ScratchDir out("");
    CliRun easy = sudoku("generate diagonal --difficulty 1 --seed 5 -o " + quote(out.path() + "/d"), true);
    ASSERT_EQ(easy.exitCode, 0) << easy.err;
    EXPECT_NE(easy.out.find(" difficulty 1"), std::string::npos) << easy.out;

    CliRun noPlace = sudoku("generate classic", true);
    EXPECT_EQ(noPlace.exitCode, 2);
    EXPECT_NE(noPlace.err.find("-o DIR"), std::string::npos) << noPlace.err;
    CliRun unknown = sudoku("generate hexagon --format line", true);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("no variant"), std::string::npos) << unknown.err;
    // The empty output matters as much as the exit code: a script reading the lines must not
    // receive half an answer.
    CliRun noLine = sudoku("generate sum --format line", true);
    EXPECT_EQ(noLine.exitCode, 2);
    EXPECT_EQ(noLine.out, "");
}

}  // namespace
