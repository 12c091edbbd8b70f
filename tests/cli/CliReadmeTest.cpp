#include "CliRunner.h"

#include <regex>
#include <sstream>

namespace {

using namespace clitest;

// One example of the README: a command line, the exit code and the output it shows.
struct Example {
    std::string command;
    int exitCode = 0;
    std::string output;
};

// The `$ sudoku ...` lines of the README's console blocks, each with the lines below it
// (its output) and an optional "# exit N".
std::vector<Example> readmeExamples(const std::string& readme) {
    std::vector<Example> examples;
    std::istringstream in(readme);
    bool inConsole = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            inConsole = line == "```console";
            continue;
        }
        if (!inConsole) continue;
        if (line.rfind("$ ", 0) == 0) {
            examples.push_back({line.substr(2), 0, ""});
        } else if (!examples.empty() && line.rfind("# exit ", 0) == 0) {
            examples.back().exitCode = std::stoi(line.substr(7));
        } else if (!examples.empty()) {
            examples.back().output += line + "\n";
        }
    }
    return examples;
}

// The wall clock's parts: the play time of a board, the time of a rating.
std::string withoutClock(const std::string& text) {
    return std::regex_replace(withoutPlayTime(text), std::regex(", [0-9]+\\.[0-9] ms\n"), ", T ms\n");
}

TEST(CliReadme, EveryExampleRunsAsShown) {
    std::string readme = engine::FileUtils::readFile(std::string(SUDOKU_SOURCE_DIR) + "/README.md").value_or("");
    auto examples = readmeExamples(readme);
    ASSERT_GE(examples.size(), 5u) << "the README's examples were not found";
    ScratchDir work("");
    fs::copy(puzzlesDir(), work.path() + "/puzzles", fs::copy_options::recursive);
    const std::string bin = fs::path(SUDOKU_CLI).parent_path().string();
    for (const auto& e : examples) {
        ASSERT_EQ(e.command.rfind("sudoku ", 0), 0u) << e.command;
        std::string shell = "cd " + work.q() + " && PATH=" + quote(bin) + ":\"$PATH\" sh -c " + quote(e.command) + " 2>&1";
        FILE* p = ::popen(shell.c_str(), "r");
        ASSERT_TRUE(p);
        std::string out;
        std::array<char, 4096> buf{};
        for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
        int status = ::pclose(p);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, e.exitCode) << e.command << "\n" << out;
        // The times are the wall clock's: a loaded machine may take seconds.
        EXPECT_EQ(withoutClock(out), withoutClock(e.output)) << e.command;
    }
}

// The README's `scripts/play --cli '...'` line plays a copy of the listing's first puzzle:
// its commands apply there, and every digit they enter is the solution's.
TEST(CliReadme, ThePlayScriptExampleMakesRightMovesOnTheDefaultPuzzle) {
    std::string readme = engine::FileUtils::readFile(std::string(SUDOKU_SOURCE_DIR) + "/README.md").value_or("");
    std::smatch play;
    ASSERT_TRUE(std::regex_search(readme, play, std::regex("scripts/play --cli '([^']+)'"))) << "no play example";
    std::string volume = engine::FileUtils::readFile(puzzlesDir() + "/volume.xml").value_or("");
    std::smatch first;
    ASSERT_TRUE(std::regex_search(volume, first, std::regex("directory=\"([^\"]+)\""))) << "no puzzle listed";
    ScratchDir work("");
    const std::string dir = work.path() + "/default";
    fs::create_directories(dir);
    fs::copy_file(puzzlesDir() + "/" + first[1].str() + "/caf.xml", dir + "/caf.xml");
    CliRun run = sudoku("play " + quote(dir) + " --do " + quote(play[1].str()), true);
    EXPECT_EQ(run.exitCode, 0) << play[1] << "\n" << run.out << run.err;
    json board = showJson(dir);
    EXPECT_TRUE(board["wrongCells"].empty()) << play[1] << " enters a digit that is not the solution's";
    EXPECT_TRUE(board["hasUndo"].get<bool>()) << play[1] << " makes no move";
}

}  // namespace
