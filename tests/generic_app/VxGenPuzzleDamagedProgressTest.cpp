/*
 * Tests that a damaged or unwritable progress file costs the player no more than it must. The
 * fixture plays a puzzle for 20 manual seconds and closes it, which leaves a real save.xml; each
 * test then damages or blocks that file, and opens or closes the puzzle again. Results are read
 * from the board, the play time, the log and the calls recorded by the fake host.
 */
#include <gtest/gtest.h>

#include <regex>

#include "../board_support/BoardTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/format/VxGenFormatTokens.h"

namespace {

using namespace boardtest;
using engine::LogPriority;

constexpr const char* kClassicId = "sud0CL000101";

// The puzzle saves its progress in response to this notification. Delivery is synchronous, so
// save.xml can be read as soon as this returns.
void closePuzzle() { engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING); }

class DamagedProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // A progress file of the puzzle: cell 0 holds 8 after 20 seconds of play.
        auto puzzle = files.open(kClassicId);
        sudBoard(puzzle.get())->setCellCurrent(0, 8, true, nullptr);
        clock.advance(20);
        closePuzzle();
        progress = readText(dir + "/save.xml");
        // The damage done later replaces exactly this text, so without it a test would run on an
        // undamaged file.
        ASSERT_NE(progress.find("total=\"20\""), std::string::npos) << progress;
    }
    void writeProgress(const std::string& text) {
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir + "/save.xml", text));
    }

    // Members are initialized in this order: the clock is manual before any puzzle opens, and dir
    // needs files to exist already.
    engine::ScopedManualClock clock{1'000'000.0};
    DataDirectory files;
    std::string dir = files.install("classic", kClassicId);
    std::string progress;
};

TEST_F(DamagedProgress, AnEmptyOrBrokenProgressFileIsAFreshStartNamedInAWarning) {
    // An empty file, XML that breaks off with its elements open, and well-formed XML with the
    // wrong root element.
    for (const char* text : {"", "<ssavn:save><header>", "<other/>"}) {
        SCOPED_TRACE(text);
        writeProgress(text);
        engine::ScopedLogCapture log;
        auto puzzle = files.open(kClassicId);
        VxSudModelBoard* board = sudBoard(puzzle.get());
        ASSERT_NE(board, nullptr);
        // The puzzle itself opens: only its progress is gone.
        EXPECT_EQ(board->getCellsCount(), 81);
        EXPECT_EQ(board->getCellCurrent(0), 0);
        EXPECT_TRUE(log.contains(LogPriority::Warning, "save.xml")) << "no warning names save.xml";
        EXPECT_FALSE(log.contains(LogPriority::Error, "CAF")) << "the puzzle file is blamed";
        // Each round opens the same puzzle again, so the current one is closed first.
        VxGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(DamagedProgress, AGivenKeepsItsDigitAndANegativePlayTimeCountsAsNone) {
    // Cell 3 holds the given 6 (source starts "8 4 2 -6 ..."): the file claims a 1 there
    // and a play time before the epoch of the clock.
    std::string damaged = std::regex_replace(progress, std::regex("total=\"20\""), "total=\"-2147483648\"");
    std::smatch source;
    ASSERT_TRUE(std::regex_search(damaged, source, std::regex("<source>([^<]*)</source>")));
    std::vector<std::string> tokens = VxGenFormatTokens::split(source[1].str());
    ASSERT_GT(tokens.size(), 3u);
    ASSERT_LT(VxGenFormatTokens::intValue(tokens[3]), 0) << "cell 3 is a given";
    const int32_t given = VxGenFormatTokens::intValue(tokens[3]);
    // Givens are stored as negative numbers, so a positive 1 poses as a digit entered by the
    // player.
    tokens[3] = "1";
    std::string joined;
    for (const auto& t : tokens) joined += (joined.empty() ? "" : " ") + t;
    // The match holds iterators into damaged, so its positions are valid only until this
    // replacement changes the string.
    damaged.replace(size_t(source.position(1)), size_t(source.length(1)), joined);
    writeProgress(damaged);

    auto puzzle = files.open(kClassicId);
    VxSudModelBoard* board = sudBoard(puzzle.get());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getCellCurrent(3), given);
    // Only the false claims are dropped; the player's 8 from the same file is kept.
    EXPECT_EQ(board->getCellCurrent(0), 8);
    // The negative total counts as 0, and time then runs on normally: 5 seconds later it is 5.
    EXPECT_EQ(puzzle->getPlayTime(), 0);
    clock.advance(5);
    EXPECT_EQ(puzzle->getPlayTime(), 5);
}

}  // namespace

namespace {

TEST_F(DamagedProgress, AFailedSaveReachesThePlayerThroughTheHost) {
    auto puzzle = files.open(kClassicId);
    sudBoard(puzzle.get())->setCellCurrent(1, 4, true, nullptr);
    // The progress file can no longer be replaced.
    fs::remove(dir + "/save.xml");
    // A file cannot be renamed over a directory, so the save fails at its last step, whatever the
    // user's permissions.
    fs::create_directory(dir + "/save.xml");
    int failures = 0;
    engine::NotificationCenter::shared().addObserver(this, NOTIFY_PUZZLE_SAVE_FAILED,
                                                     [&failures](engine::Ref*) { ++failures; });
    closePuzzle();
    // The center is shared by the process and the callback refers to a local variable, so it must
    // be removed before this test returns.
    engine::NotificationCenter::shared().removeAllObservers(this);
    ASSERT_EQ(puzzle->getSaveErrors().size(), 1u);
    EXPECT_NE(puzzle->getSaveErrors()[0].find(dir + "/save.xml"), std::string::npos) << puzzle->getSaveErrors()[0];
    EXPECT_EQ(failures, 1);
    auto toasts = files.host.callsOf("toastMessage");
    ASSERT_EQ(toasts.size(), 1u);
    // The player sees the same error text, with the path of the file, that the puzzle recorded.
    EXPECT_NE(std::get<std::string>(toasts[0].args[0]).find(puzzle->getSaveErrors()[0]), std::string::npos);
}

}  // namespace
