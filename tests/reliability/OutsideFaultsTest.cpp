// Hostile and unusual files met from outside: each is refused with a plain reason or read
// the way the application reads it, by every command, without crashing, hanging or
// changing a given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

#include "CliProcess.h"
#include "engine/base/FileUtils.h"

namespace fs = std::filesystem;

namespace {

std::string read(const std::string& path) { return engine::FileUtils::readFile(path).value_or(std::string()); }

void write(const std::string& path, const std::string& text) {
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(path, text)) << path;
}

std::string replaceOnce(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

nlohmann::json shown(const std::string& dir) {
    CliProcessResult r = runCli({"show", dir, "--json"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Warnings come before the object on the shared output.
    size_t start = r.output.find('{');
    return start == std::string::npos ? nlohmann::json() : nlohmann::json::parse(r.output.substr(start));
}

// Damaged puzzle files that every reading command refuses: export included, in each of
// its formats, where reading out of bounds used to crash.
TEST(OutsideFaults, EveryCommandRefusesAPuzzleFileOutOfBounds) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    } cases[] = {
        {"placement cell past every index",
         [](const std::string& caf) { return replaceOnce(caf, "<row y=\"0\">0 1", "<row y=\"0\">99999999999 1"); }},
        {"source one value short",
         [](const std::string& caf) { return std::regex_replace(caf, std::regex(" -8 5 6</source>"), " -8 5</source>"); }},
        {"special cell outside the puzzle",
         [](const std::string& caf) {
             return replaceOnce(caf, "</blocks>", "</blocks><specialCells><specialCell index=\"81\" type=\"odd\"/></specialCells>");
         }},
        {"block cell outside the puzzle",
         [](const std::string& caf) { return replaceOnce(caf, "<block type=\"row\">0 1", "<block type=\"row\">81 1"); }},
        {"a placement row repeated",
         [](const std::string& caf) {
             return replaceOnce(caf, "<row y=\"1\">", "<row y=\"0\">0 1 2 3 4 5 6 7 8</row><row y=\"1\">");
         }},
        {"a placement row past the height",
         [](const std::string& caf) {
             return replaceOnce(caf, "</placement>", "<row y=\"9\">72 73 74 75 76 77 78 79 80</row></placement>");
         }},
        {"placement rows out of order",
         [](const std::string& caf) { return replaceOnce(caf, "<row y=\"4\">", "<row y=\"5\">"); }},
    };
    const std::vector<std::vector<std::string>> commands = {
        {"export"}, {"export", "--format", "line"}, {"export", "--format", "sgt"}, {"check"}, {"show"}, {"hint"},
        {"volume"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir library;
        const std::string dir = library.path() + "/sudoku001/sudoku00101";
        fs::create_directories(dir);
        copyClassicPuzzle(dir);
        write(dir + "/caf.xml", c.damage(read(dir + "/caf.xml")));
        for (const auto& command : commands) {
            std::vector<std::string> args = command;
            args.push_back(command[0] == "volume" ? library.path() : dir);
            CliProcessResult r = runCli(args, 20'000'000);
            EXPECT_EQ(r.exitCode, 4) << command[0] << ": " << r.output;
            EXPECT_NE(r.output.find("caf.xml"), std::string::npos) << command[0] << ": " << r.output;
        }
        EXPECT_FALSE(fs::exists(library.file("volume.xml")));
    }
}

// Rows read in order, each once: a long run of one row is refused at its second copy.
TEST(OutsideFaults, ARowRepeatedThousandsOfTimesIsRefusedAtOnce) {
    TempDir dir;
    copyClassicPuzzle(dir.path());
    std::string copies;
    while (copies.size() < engine::FileUtils::kMaxReadBytes - 8192) copies += "<row y=\"0\">0 1 2 3 4 5 6 7 8</row>";
    write(dir.file("caf.xml"), replaceOnce(read(dir.file("caf.xml")), "<placement>", "<placement>" + copies));
    // A kill after 20 s tells a hang from a refusal.
    CliProcessResult r = runCli({"check", dir.path()}, 20'000'000);
    EXPECT_EQ(r.exitCode, 4) << r.output;
    EXPECT_NE(r.output.find("row y 0 repeated"), std::string::npos) << r.output;
}

// History entries of a type the board does not replay are dropped with a warning; no
// entry, undone or redone, changes a given.
TEST(OutsideFaults, AForeignHistoryEntryNeverChangesAGiven) {
    struct Case {
        const char* node;
        int position;
    } cases[] = {
        {"<node dataType=\"zzz\" cellIndex=\"2\" class=\"CellHistoryNode\"/>", 0},
        {"<node dataType=\"zzz\" cellIndex=\"2\" fromValue=\"-4\" toValue=\"0\" class=\"CellHistoryNode\"/>", 1},
        {"<node dataType=\"\" cellIndex=\"2\" class=\"CellHistoryNode\"/>", 1},
        {"<node dataType=\"default\" cellIndex=\"2\" class=\"CellHistoryNode\"/>", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        TempDir dir;
        copyClassicPuzzle(dir.path());
        write(dir.file("queue.xml"), "<?xml version=\"1.0\"?>\n<history position=\"" + std::to_string(c.position) +
                                         "\">" + c.node + "</history>\n");
        CliProcessResult r = runCli({"play", dir.path(), "--do", "set A1 9"});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("dropped"), std::string::npos) << r.output;
        EXPECT_NE(read(dir.file("save.xml")).find("<source>9 0 -4 0 -2"), std::string::npos) << read(dir.file("save.xml"));
        // Only the move made is left to undo; nothing is left to redo.
        EXPECT_NE(runCli({"play", dir.path(), "--do", "undo; undo"}).exitCode, 0);
        EXPECT_NE(runCli({"play", dir.path(), "--do", "redo"}).exitCode, 0);
        nlohmann::json board = shown(dir.path());
        EXPECT_EQ(board["current"][2], -4) << board["current"].dump();
        EXPECT_EQ(board["current"][0], 9) << board["current"].dump();
    }
}

// A board cleared in play is saved as such and opens again without a word, and check
// calls it sound.
TEST(OutsideFaults, AClearedBoardIsReadBackAsCleared) {
    TempDir dir;
    copyClassicPuzzle(dir.path());
    ASSERT_EQ(runCli({"play", dir.path(), "--do", "set A1 9; mark B1 5; restart"}).exitCode, 0);
    ASSERT_NE(read(dir.file("save.xml")).find("<empty"), std::string::npos) << read(dir.file("save.xml"));
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"show", dir.path()}, {"check", dir.path()}, {"play", dir.path(), "--do", "set A1 9"}}) {
        CliProcessResult r = runCli(command);
        EXPECT_EQ(r.exitCode, 0) << command[0] << ": " << r.output;
        EXPECT_EQ(r.output.find("warning"), std::string::npos) << command[0] << ": " << r.output;
    }
    EXPECT_EQ(shown(dir.path())["current"][0], 9);
}

}  // namespace
