#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "CliProcess.h"

namespace fs = std::filesystem;

namespace {

// The board and history as `show --json` reports them, less the play time, which moves
// with the clock.
std::string boardState(const std::string& dir) {
    CliProcessResult r = runCli({"show", dir, "--json"});
    if (r.exitCode != 0) return "show failed: " + r.output;
    auto state = nlohmann::json::parse(r.output, nullptr, false);
    if (state.is_discarded()) return "unreadable: " + r.output;
    state.erase("playTime");
    return state.dump();
}

void copyFiles(const std::string& from, const std::string& to) {
    for (const auto& e : fs::directory_iterator(from))
        fs::copy_file(e.path(), to + "/" + e.path().filename().string(), fs::copy_options::overwrite_existing);
}

// Both files of the progress are written by every run: the old pair holds a redo side
// (cells 0 and 1 set, 1 undone), the new pair cell 3 set and no redo side. A board of
// one pair with the history of the other shows a state of neither.
class SaveCrash : public ::testing::Test {
protected:
    void SetUp() override {
        copyClassicPuzzle(base.path());
        ASSERT_EQ(runCli({"play", base.path(), "--do", "set 0 1; set 1 2; undo"}).exitCode, 0);
        oldState = boardState(base.path());
        TempDir after;
        copyFiles(base.path(), after.path());
        ASSERT_EQ(runCli({"play", after.path(), "--do", kMove}).exitCode, 0);
        newState = boardState(after.path());
        ASSERT_NE(oldState, newState);
    }

    static constexpr const char* kMove = "set 3 3";
    TempDir base;
    std::string oldState, newState;
};

TEST_F(SaveCrash, AKillAtAnyInstantLeavesTheOldOrTheNewPairAndNoTemporaryFile) {
    // Kill instants spread over the whole run of a play, as long as it takes on this
    // build (a few milliseconds, more under the sanitizers).
    long longest = 0;
    for (int i = 0; i < 5; ++i) {
        TempDir dir;
        copyFiles(base.path(), dir.path());
        auto start = std::chrono::steady_clock::now();
        runCli({"play", dir.path(), "--do", kMove});
        auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        longest = std::max(longest, long(took.count()));
    }
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<long> delay(0, longest + longest / 5);
    int sawOld = 0, sawNew = 0;
    for (int i = 0; i < 400; ++i) {
        TempDir dir;
        copyFiles(base.path(), dir.path());
        runCli({"play", dir.path(), "--do", kMove}, delay(rng));
        std::string state = boardState(dir.path());
        if (state == oldState) ++sawOld;
        else if (state == newState) ++sawNew;
        else FAIL() << "kill " << i << " left a state of neither pair: " << state;
        // The open above completed or dropped what the killed save left.
        for (const auto& name : fileNames(dir.path()))
            EXPECT_TRUE(name == "caf.xml" || name == "save.xml" || name == "queue.xml") << "kill " << i << ": " << name;
    }
    // The instants cover both sides of the save.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

TEST_F(SaveCrash, TwoWritersAtOnceAreSerialised) {
    for (int round = 0; round < 10; ++round) {
        TempDir dir;
        copyFiles(base.path(), dir.path());
        CliChild first = startCli({"play", dir.path(), "--do", "set 3 3"});
        CliChild second = startCli({"play", dir.path(), "--do", "set 5 5"});
        CliProcessResult a = waitCli(first), b = waitCli(second);
        ASSERT_EQ(a.exitCode, 0) << a.output;
        ASSERT_EQ(b.exitCode, 0) << b.output;
        // Both moves are on the board and in the history, in one order or the other:
        // two undos take both away and leave the old redo side trimmed.
        auto shown = nlohmann::json::parse(runCli({"show", dir.path(), "--json"}).output);
        EXPECT_EQ(shown["current"][3], 3);
        EXPECT_EQ(shown["current"][5], 5);
        ASSERT_EQ(runCli({"play", dir.path(), "--do", "undo; undo"}).exitCode, 0);
        shown = nlohmann::json::parse(runCli({"show", dir.path(), "--json"}).output);
        EXPECT_EQ(shown["current"][3], 0);
        EXPECT_EQ(shown["current"][5], 0);
        EXPECT_EQ(shown["current"][0], 1);
        EXPECT_EQ(shown["hasUndo"], true);
    }
}

}  // namespace
