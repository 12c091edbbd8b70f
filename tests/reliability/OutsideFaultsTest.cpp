// Hostile and unusual files met from outside: each is refused with a plain reason or read
// the way the application reads it, by every command, without crashing, hanging or
// changing a given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CliProcess.h"
#include "engine/base/DirectoryLock.h"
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
            // The reason is the problem, not the name of the code that found it.
            EXPECT_EQ(r.output.find("::"), std::string::npos) << command[0] << ": " << r.output;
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

// The listing reads each puzzle file as the application does: bounded, regular files only.
TEST(OutsideFaults, VolumeRefusesPuzzleFilesThatAreNoFilesOrTooLarge) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;  // makes caf.xml at the path
        const char* expected;
    } cases[] = {
        {"a FIFO", [](const std::string& caf) { ASSERT_EQ(::mkfifo(caf.c_str(), 0644), 0); }, "not a regular file"},
        {"a link to itself", [](const std::string& caf) { fs::create_symlink(caf, caf); }, "caf.xml"},
        {"a directory", [](const std::string& caf) { fs::create_directory(caf); }, "is a directory"},
        {"a device", [](const std::string& caf) { fs::create_symlink("/dev/zero", caf); }, "not a regular file"},
        {"larger than any puzzle",
         [](const std::string& caf) { std::ofstream(caf) << std::string(engine::FileUtils::kMaxReadBytes + 1, ' '); },
         "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir library;
        const std::string dir = library.path() + "/sudoku001/sudoku00101";
        fs::create_directories(dir);
        c.make(dir + "/caf.xml");
        // A kill after 10 s tells a hang from a refusal.
        CliProcessResult r = runCli({"volume", library.path()}, 10'000'000);
        EXPECT_EQ(r.exitCode, 4) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(library.file("volume.xml")));
    }
}

// Links inside a library are not followed: neither listed nor written through.
TEST(OutsideFaults, LinksInALibraryAreNeitherListedNorWrittenThrough) {
    const std::string line = ".4......5...3...72..1..7...6...215..5..98..1..8....6....7...24....8.....2.3..5.6.";
    TempDir input;
    std::ofstream(input.file("p.txt")) << line << "\n";
    // The identifier is sudoku0X123: group sudoku0X1.
    for (const char* linked : {"sudoku0X1", "sudoku0X1/sudoku0X123"}) {
        SCOPED_TRACE(linked);
        TempDir library, outside;
        fs::create_directories(fs::path(library.file(linked)).parent_path());
        fs::create_directory_symlink(outside.path(), library.file(linked));
        CliProcessResult r =
            runCli({"import", "line", input.file("p.txt"), "--library", library.path(), "--serial", "X123"});
        EXPECT_EQ(r.exitCode, 4) << r.output;
        EXPECT_NE(r.output.find("symbolic link"), std::string::npos) << r.output;
        EXPECT_TRUE(fs::is_empty(outside.path())) << fileNames(outside.path()).size();
    }
    // A group linked from elsewhere is left out of the listing.
    TempDir library, outside;
    fs::create_directories(outside.path() + "/sudoku00101");
    copyClassicPuzzle(outside.path() + "/sudoku00101");
    fs::create_directory_symlink(outside.path(), library.file("sudoku001"));
    CliProcessResult r = runCli({"volume", library.path()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(": 0 puzzles"), std::string::npos) << r.output;
}

// A directory the application has open, or one holding progress, gets no other puzzle.
TEST(OutsideFaults, ImportLeavesAnOpenOrPlayedDirectoryAlone) {
    const std::string line = ".4......5...3...72..1..7...6...215..5..98..1..8....6....7...24....8.....2.3..5.6.";
    TempDir input;
    std::ofstream(input.file("p.txt")) << line << "\n";
    {
        TempDir dir;
        copyClassicPuzzle(dir.path());
        ASSERT_EQ(runCli({"play", dir.path(), "--do", "set A1 9"}).exitCode, 0);
        const std::string caf = read(dir.file("caf.xml"));
        CliProcessResult r = runCli({"import", "line", input.file("p.txt"), "-o", dir.path()});
        EXPECT_EQ(r.exitCode, 4) << r.output;
        EXPECT_NE(r.output.find("holds the progress"), std::string::npos) << r.output;
        EXPECT_EQ(read(dir.file("caf.xml")), caf);
    }
    {
        TempDir dir;
        copyClassicPuzzle(dir.path());
        const std::string caf = read(dir.file("caf.xml"));
        auto lock = engine::DirectoryLock::acquire(dir.path(), 0);
        ASSERT_TRUE(lock);
        CliProcessResult r = runCli({"import", "line", input.file("p.txt"), "-o", dir.path()});
        EXPECT_EQ(r.exitCode, 4) << r.output;
        EXPECT_NE(r.output.find("open elsewhere"), std::string::npos) << r.output;
        EXPECT_EQ(read(dir.file("caf.xml")), caf);
    }
}

// Temporaries that a killed writer left are removed by the next write of the same file,
// once they are old enough not to be a concurrent writer's.
TEST(OutsideFaults, StaleTemporariesOfImportAndVolumeAreRemoved) {
    TempDir library;
    const std::string dir = library.path() + "/sudoku001/sudoku00101";
    fs::create_directories(dir);
    copyClassicPuzzle(dir);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& stale : {library.file("volume.xml.tmpAbC123"), dir + "/caf.xml.tmpXyZ789"}) {
        std::ofstream(stale) << "partial";
        fs::last_write_time(stale, old);
    }
    std::ofstream(library.file("volume.xml.tmpNew123")) << "a writer at work";
    ASSERT_EQ(runCli({"volume", library.path()}).exitCode, 0);
    EXPECT_FALSE(fs::exists(library.file("volume.xml.tmpAbC123")));
    EXPECT_TRUE(fs::exists(library.file("volume.xml.tmpNew123")));
    TempDir input;
    std::ofstream(input.file("p.txt")) << ".4......5...3...72..1..7...6...215..5..98..1..8....6....7...24....8.....2.3..5.6.\n";
    fs::remove(dir + "/caf.xml");
    ASSERT_EQ(runCli({"import", "line", input.file("p.txt"), "-o", dir}).exitCode, 0);
    EXPECT_FALSE(fs::exists(dir + "/caf.xml.tmpXyZ789"));
}

// A history that cannot be moved in leaves the old pair: the progress file is put back.
TEST(OutsideFaults, AHistoryThatCannotBeReplacedLeavesTheOldPair) {
    TempDir dir;
    copyClassicPuzzle(dir.path());
    ASSERT_EQ(runCli({"play", dir.path(), "--do", "set A1 9"}).exitCode, 0);
    const std::string save = read(dir.file("save.xml")), queue = read(dir.file("queue.xml"));
    if (runProgram({"/usr/bin/chattr", "+i", dir.file("queue.xml")}).exitCode != 0)
        GTEST_SKIP() << "no immutable files here (chattr needs root and a file system that has them)";
    CliProcessResult r = runCli({"play", dir.path(), "--do", "set B1 5"});
    runProgram({"/usr/bin/chattr", "-i", dir.file("queue.xml")});
    EXPECT_EQ(r.exitCode, 4) << r.output;
    EXPECT_NE(r.output.find("previous progress was kept"), std::string::npos) << r.output;
    EXPECT_EQ(read(dir.file("save.xml")), save);
    EXPECT_EQ(read(dir.file("queue.xml")), queue);
    EXPECT_EQ(fileNames(dir.path()), (std::vector<std::string>{"caf.xml", "queue.xml", "save.xml"}));
    CliProcessResult checked = runCli({"check", dir.path()});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

// The commands that only read do not wait for the directory's writer.
TEST(OutsideFaults, ReadingCommandsDoNotWaitForAPlayerWhoHasThePuzzleOpen) {
    TempDir dir;
    copyClassicPuzzle(dir.path());
    ASSERT_EQ(runCli({"play", dir.path(), "--do", "set A1 9"}).exitCode, 0);
    // A child holds the lock, as the desktop host does while the puzzle is open.
    CliChild holder;
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        holder.pid = ::fork();
        if (holder.pid == 0) {
            ::dup2(ready[1], 1);
            ::execl("/usr/bin/flock", "flock", "-x", dir.path().c_str(), "sh", "-c", "echo held; exec sleep 60", nullptr);
            ::_exit(127);
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
    }
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"show", dir.path()}, {"check", dir.path()}, {"hint", dir.path()}, {"export", dir.path()}}) {
        auto start = std::chrono::steady_clock::now();
        CliProcessResult r = runCli(command, 20'000'000);
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r.exitCode, 0) << command[0] << ": " << r.output;
        // The writer's wait is ten seconds: a reader that took five waited for it.
        EXPECT_LT(took, 5.0) << command[0];
    }
    EXPECT_EQ(shown(dir.path())["current"][0], 9);
    ::kill(holder.pid, SIGKILL);
    ::waitpid(holder.pid, nullptr, 0);
}

// A pair whose generation is the largest there is goes on being saved and read as a pair
// (the next generation starts again instead of overflowing).
TEST(OutsideFaults, AHistoryAtTheLastGenerationGoesOnPairedWithItsProgress) {
    TempDir dir;
    copyClassicPuzzle(dir.path());
    ASSERT_EQ(runCli({"play", dir.path(), "--do", "set A1 9"}).exitCode, 0);
    const std::string last = "9223372036854775807";
    write(dir.file("save.xml"), std::regex_replace(read(dir.file("save.xml")), std::regex("historyGeneration=\"[0-9]+\""),
                                                    "historyGeneration=\"" + last + "\""));
    write(dir.file("queue.xml"),
          std::regex_replace(read(dir.file("queue.xml")), std::regex("generation=\"[0-9]+\""), "generation=\"" + last + "\""));
    ASSERT_TRUE(shown(dir.path())["hasUndo"]) << "the edited pair must still be a pair";
    CliProcessResult r = runCli({"play", dir.path(), "--do", "set B1 5"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("dropped"), std::string::npos) << r.output;
    nlohmann::json board = shown(dir.path());
    EXPECT_EQ(board["current"][1], 5);
    EXPECT_TRUE(board["hasUndo"]);
    EXPECT_EQ(runCli({"play", dir.path(), "--do", "undo; undo"}).exitCode, 0);
    EXPECT_EQ(shown(dir.path())["current"][0], 0);
}

// Render reads the progress files it copies as the application reads them, and says so
// when one cannot be read.
TEST(OutsideFaults, RenderSaysWhichProgressFileCannotBeRead) {
    struct Case {
        const char* file;
        bool fifo;  // else larger than any progress file
        const char* expected;
    } cases[] = {
        {"save.xml", true, "not a regular file"},
        {"queue.xml", true, "not a regular file"},
        {"save.xml", false, "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir, out;
        copyClassicPuzzle(dir.path());
        if (c.fifo) ASSERT_EQ(::mkfifo(dir.file(c.file).c_str(), 0644), 0);
        else std::ofstream(dir.file(c.file)) << std::string(engine::FileUtils::kMaxReadBytes + 1, ' ');
        CliProcessResult r = runCli({"render", dir.path(), out.file("board.png")}, 20'000'000);
        EXPECT_EQ(r.exitCode, 4) << r.output;
        EXPECT_NE(r.output.find(std::string(c.file) + ": is " ), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out.file("board.png")));
    }
}

// A puzzle file that plays but is flawed as a finished puzzle: check reports the flaw and
// the application, judging it by the same function, opens it saying the same.
TEST(OutsideFaults, CheckAndTheApplicationSayTheSameOfAFlawedPuzzle) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* flaw;
    } cases[] = {
        {"a wrong stored solution", "<source>9 5 -4 7", "<source>9 5 -4 8", "not the puzzle's solution"},
        {"a word for a value", "<source>9 5", "<source>x 5", "not the puzzle's solution"},
        {"a digit beyond the grid's", "<source>9 5", "<source>10 5", "several solutions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        copyClassicPuzzle(dir.path());
        write(dir.file("caf.xml"), replaceOnce(read(dir.file("caf.xml")), c.from, c.to));
        CliProcessResult checked = runCli({"check", dir.path()});
        EXPECT_EQ(checked.exitCode, 4) << checked.output;
        EXPECT_NE(checked.output.find(c.flaw), std::string::npos) << checked.output;
        CliProcessResult opened = runCli({"show", dir.path()});
        EXPECT_EQ(opened.exitCode, 0) << opened.output;
        EXPECT_NE(opened.output.find(std::string("warning: ") + dir.file("caf.xml") + ": "), std::string::npos)
            << opened.output;
        EXPECT_NE(opened.output.find(c.flaw), std::string::npos) << opened.output;
    }
}

// check judges gui.xml by the view's own reader: what the view would reset is a problem,
// what it reads (in any encoding a byte order mark names) is sound.
TEST(OutsideFaults, CheckJudgesTheViewStateAsTheViewDoes) {
    auto utf16 = [](const std::string& text) {
        std::string wide = "\xFF\xFE";
        for (char c : text) wide += std::string{c, '\0'};
        return wide;
    };
    struct Case {
        const char* name;
        std::string gui;
        bool sound;
    } cases[] = {
        {"plain", "<gui><Scale value=\"1.5\"/><Position x=\"3\" y=\"4\"/><Cursor row=\"2\" col=\"3\"/></gui>", true},
        {"UTF-16", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><gui><Scale value=\"1.5\"/></gui>"), true},
        {"not a number", "<gui><Scale value=\"nan\"/></gui>", false},
        {"infinite", "<gui><Position x=\"inf\" y=\"0\"/></gui>", false},
        {"cursor off the grid", "<gui><Cursor row=\"9\" col=\"0\"/></gui>", false},
        {"not XML", "<gui>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        copyClassicPuzzle(dir.path());
        write(dir.file("gui.xml"), c.gui);
        CliProcessResult r = runCli({"check", dir.path()});
        EXPECT_EQ(r.exitCode == 0, c.sound) << r.output;
        if (!c.sound) {
            EXPECT_NE(r.output.find("gui.xml"), std::string::npos) << r.output;
        }
    }
}

// A serial of letters beyond ASCII names its group by whole characters.
TEST(OutsideFaults, ALibraryGroupIsNeverCutInsideACharacter) {
    TempDir input, library;
    std::ofstream(input.file("p.txt")) << ".4......5...3...72..1..7...6...215..5..98..1..8....6....7...24....8.....2.3..5.6.\n";
    // "Ab" then two two-byte letters: the group drops the two letters, not two bytes.
    CliProcessResult r = runCli({"import", "line", input.file("p.txt"), "--library", library.path(), "--serial",
                                 "Ab\xC3\xA9\xC3\xB8"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(fileNames(library.path()), std::vector<std::string>{"sudoku0Ab"});
    EXPECT_TRUE(fs::exists(library.path() + "/sudoku0Ab/sudoku0Ab\xC3\xA9\xC3\xB8/caf.xml"));
}

}  // namespace
