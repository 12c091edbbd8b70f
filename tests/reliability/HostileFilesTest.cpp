/*
 * Runs the command-line program on damaged, oversized or unwritable puzzle directories and checks
 * that it refuses them with a message that says why. Each case gets its own TempDir, a copy of the
 * classic puzzle and usually one change to it, and then runs the program through CliProcess. The
 * verdict comes from the exit code, the printed text and the files left behind. Runs that might
 * hang get a time limit, after which the exit code is -1. The last tests check that pencil marks
 * outlive a lost queue.xml and that two commands judge a puzzle file alike.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

#include "CliProcess.h"
#include "engine/base/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// Maps each name directly in dir to its content, with marker texts for unreadable files and for
// entries that are not regular files, so two states can be compared as a whole.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] =
            e.is_regular_file() ? engine::FileUtils::readFile(e.path().string()).value_or("?") : "<not a file>";
    return files;
}

// A played puzzle: save.xml and queue.xml exist.
void playedPuzzle(const std::string& dir) {
    copyClassicPuzzle(dir);
    // A failed ASSERT ends only this helper; the calling test goes on.
    ASSERT_EQ(runCli({"play", dir, "--do", "set 0 1"}).exitCode, 0);
}

TEST(FailedSave, EveryWayOfNotWritingSaysWhichFileAndWhyAndKeepsTheOldFiles) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> prepare;
        // For the size limit, sh takes the program path as $0 and the rest as $@, and exec
        // replaces the shell with the program. Ignoring XFSZ survives the exec, so a write over
        // the limit fails with an error that the program can report instead of killing it.
        std::vector<std::string> wrapper;  // a program the CLI runs under
        // Root is not bound by the permission bits, so the read-only case needs an ordinary user
        // when the tests run as root.
        const char* user;
        std::vector<std::string> expected;
    } cases[] = {
        // Refused as it is read, before any move is made.
        {"save.xml is a directory",
         [](const std::string& d) {
             fs::remove(d + "/save.xml");
             fs::create_directory(d + "/save.xml");
         },
         {}, "", {"save.xml", "is a directory"}},
        {"read-only directory",
         [](const std::string& d) { ::chmod(d.c_str(), 0555); }, {}, ::geteuid() == 0 ? "nobody" : "",
         {"not saved", "queue.xml", "Permission denied"}},
        // No byte may be written: every file of the save fails as on a full disk.
        {"file size limit", [](const std::string&) {},
         {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 0; exec \"$0\" \"$@\""}, "", {"not saved", "queue.xml", "File too large"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        playedPuzzle(dir.path());
        c.prepare(dir.path());
        // Taken after prepare, so the damage itself is part of the expected state.
        auto before = snapshot(dir.path());
        std::vector<std::string> argv = c.wrapper;
        for (const std::string& a : {std::string(SUDOKU_CLI), std::string("play"), dir.path(), std::string("--do"),
                                     std::string("set 1 2")})
            argv.push_back(a);
        CliProcessResult r = runProgram(argv, -1, c.user);
        EXPECT_NE(r.exitCode, 0) << r.output;
        for (const auto& text : c.expected) EXPECT_NE(r.output.find(text), std::string::npos) << text << ": " << r.output;
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

TEST(BoundedReads, DevicesFifosAndHugeFilesAreRefusedAtOnce) {
    struct Case {
        const char* file;
        const char* kind;  // "zero", "fifo" or "huge"
        const char* expected;
    } cases[] = {
        {"caf.xml", "zero", "not a regular file"}, {"caf.xml", "fifo", "not a regular file"},
        {"caf.xml", "huge", "larger than"},        {"save.xml", "zero", "not a regular file"},
        {"save.xml", "fifo", "not a regular file"}, {"queue.xml", "zero", "not a regular file"},
        {"queue.xml", "fifo", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.kind);
        TempDir dir;
        playedPuzzle(dir.path());
        const std::string path = dir.file(c.file);
        fs::remove(path);
        // Each kind defeats a plain read in its own way: /dev/zero never ends, opening a fifo
        // waits for a writer, and the huge file is one byte over the read limit.
        if (std::string(c.kind) == "zero") fs::create_symlink("/dev/zero", path);
        else if (std::string(c.kind) == "fifo") ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        else std::ofstream(path) << std::string(engine::FileUtils::kMaxReadBytes + 1, ' ');
        // A hang or an exhausted memory would end in the kill after ten seconds.
        CliProcessResult r = runCli({"show", dir.path()}, 10'000'000);
        EXPECT_NE(r.exitCode, 0) << r.output;
        EXPECT_NE(r.exitCode, -1) << "killed: it hung";
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
    }
}

TEST(HostilePuzzles, ThousandsOfCopiesOfOneBlockAreRefusedQuickly) {
    TempDir dir;
    copyClassicPuzzle(dir.path());
    std::string caf = engine::FileUtils::readFile(dir.file("caf.xml")).value();
    std::string copies;
    for (int i = 0; i < 32000; ++i) copies += "<block type=\"row\">0 1 2 3 4 5 6 7 8</block>";
    // The 8 is the length of "<blocks>", so the copies go right behind the opening tag. Each of
    // them covers cells 0 to 8, which puts those cells far over the limit of 16 blocks.
    caf.replace(caf.find("<blocks>") + 8, 0, copies);
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir.file("caf.xml"), caf));
    for (const char* command : {"hint", "check", "show"}) {
        CliProcessResult r = runCli({command, dir.path()}, 20'000'000);
        EXPECT_NE(r.exitCode, 0) << command;
        EXPECT_NE(r.exitCode, -1) << command << " was killed: it took too long";
        EXPECT_NE(r.output.find("in more than 16 blocks"), std::string::npos) << command << ": " << r.output;
    }
}

TEST(HostilePuzzles, AnIdentifierThatLeavesTheLibraryIsRefused) {
    TempDir outside;
    const std::string root = outside.path() + "/library";
    fs::create_directory(root);
    const std::string line = ".4......5...3...72..1..7...6...215..5..98..1..8....6....7...24....8.....2.3..5.6.";
    // The input has its own directory, because the listing of outside below must show nothing but
    // the library.
    TempDir input;
    std::ofstream(input.file("p.txt")) << line << "\n";
    for (const char* option : {"--serial", "--family"}) {
        CliProcessResult r = runCli({"import", "line", input.file("p.txt"), "--library", root, option, "../../escape"});
        EXPECT_NE(r.exitCode, 0) << option;
        EXPECT_NE(r.output.find("not usable as a directory name"), std::string::npos) << r.output;
        EXPECT_EQ(fileNames(outside.path()), std::vector<std::string>{"library"}) << option;
        EXPECT_TRUE(fs::is_empty(root)) << option;
    }
}

TEST(LostHistory, MarksWithoutEntriesSurviveASaveWithoutQueue) {
    TempDir dir;
    copyClassicPuzzle(dir.path());
    ASSERT_EQ(runCli({"play", dir.path(), "--do", "mark 0 5; exclude 1 3"}).exitCode, 0);
    fs::remove(dir.file("queue.xml"));
    // Opened and closed again: the board holds only marks and no history.
    ASSERT_EQ(runCli({"play", dir.path(), "--do", "show"}).exitCode, 0);
    // The captured output includes standard error, so parsing succeeds only if the command prints
    // the JSON and nothing else.
    auto shown = nlohmann::json::parse(runCli({"show", dir.path(), "--json"}).output);
    EXPECT_EQ(shown["pencilMarks"]["0"], nlohmann::json::array({5})) << shown.dump();
    EXPECT_EQ(shown["excluded"]["1"], nlohmann::json::array({3})) << shown.dump();
}

}  // namespace

namespace {

// Every damage gets the same answer from `check` and from opening the puzzle.
TEST(OneJudgement, CheckAndTheApplicationAgreeOnEveryPuzzleFile) {
    struct Case {
        const char* name;
        // Takes the puzzle text and returns the damaged text. A regex that matches nothing returns
        // the text unchanged, so the puzzle would stay playable and a case that expects a refusal
        // would fail visibly.
        std::function<std::string(std::string)> damage;
        bool playable;
    } cases[] = {
        {"as it is", [](std::string caf) { return caf; }, true},
        {"UTF-16 with a byte order mark",
         [](std::string caf) {
             std::string wide = "\xFF\xFE";
             // The declared encoding has to agree with the bytes that follow.
             caf.replace(caf.find("UTF-8"), 5, "UTF-16");
             // A zero byte after each ASCII character gives little-endian UTF-16, matching the
             // mark FF FE: '<' becomes 3C 00. This works only while the puzzle text is plain
             // ASCII.
             for (char c : caf) wide += std::string{c, '\0'};
             return wide;
         },
         true},
        {"serial leaving the directory",
         [](std::string caf) { return std::regex_replace(caf, std::regex("<serialNumber>[^<]*"), "<serialNumber>../x"); },
         false},
        {"no dimensions",
         [](std::string caf) {
             return std::regex_replace(caf, std::regex("width=\"9\" height=\"9\""), "width=\"0\" height=\"0\"");
         },
         false},
        {"a variant beyond the codes",
         [](std::string caf) { return std::regex_replace(caf, std::regex("variant=\"0\""), "variant=\"99999999999\""); },
         false},
        {"a sum on a row",
         [](std::string caf) {
             // Only the first row gets the sum, so a single bad block must be enough for a
             // refusal.
             return std::regex_replace(caf, std::regex("<block type=\"row\">"), "<block type=\"row\" sum=\"2147483647\">",
                                       std::regex_constants::format_first_only);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        copyClassicPuzzle(dir.path());
        std::string caf = engine::FileUtils::readFile(dir.file("caf.xml")).value();
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir.file("caf.xml"), c.damage(caf)));
        CliProcessResult checked = runCli({"check", dir.path()});
        CliProcessResult opened = runCli({"show", dir.path()});
        // Only zero or non-zero is compared, so the two commands may refuse with different codes.
        EXPECT_EQ(checked.exitCode == 0, c.playable) << checked.output;
        EXPECT_EQ(opened.exitCode == 0, c.playable) << opened.output;
    }
}

}  // namespace
