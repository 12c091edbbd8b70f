// Where and when an open puzzle writes: only into the directory it locked, soon after each
// change while frames run, and without freezing the host when another program holds it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "../board_support/BoardTestSupport.h"
#include "engine/app/Director.h"
#include "engine/base/FileUtils.h"
#include "generic/app/VxAppNotifications.h"

namespace {

using namespace boardtest;

constexpr const char* kClassicId = "sud0CL000101";

void closePuzzle() { engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING); }

std::string text(const std::string& path) { return engine::FileUtils::readFile(path).value_or("<none>"); }

// Another program holding the directory: flock(1) on it until killed.
class OtherHolder {
public:
    // The child's output goes into the pipe, and flock runs the shell only once it has the lock.
    // The word held therefore arrives no earlier than the lock is taken.
    explicit OtherHolder(const std::string& dir) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::dup2(ready[1], 1);
            ::execl("/usr/bin/flock", "flock", "-x", dir.c_str(), "sh", "-c", "echo held; exec sleep 30", nullptr);
            ::_exit(127);
        }
        ::close(ready[1]);
        char c = 0;
        // Blocks until a byte or the end of the pipe. If flock cannot be started the child exits,
        // read() returns 0 and held_ stays false; this needs the write end closed here first.
        held_ = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    // pid_ is still -1 if no pipe could be made, and kill() with -1 would signal every process it
    // may reach.
    ~OtherHolder() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

// No manual clock here: one test drives the scheduler by hand and another measures real waiting
// time.
class PuzzleSaveSafety : public ::testing::Test {
protected:
    DataDirectory files;
    std::string dir = files.install("classic", kClassicId);
};

TEST_F(PuzzleSaveSafety, ADirectoryReplacedWhileThePuzzleIsOpenGetsNoFileOfIt) {
    auto puzzle = files.open(kClassicId);
    sudBoard(puzzle.get())->setCellCurrent(0, 8, true, nullptr);
    // Another copy of the library takes the directory's place, with progress of its own.
    fs::rename(dir, dir + ".old");
    // The path now leads to a different directory, while the one the puzzle opened lives on under
    // the .old name.
    fs::create_directories(dir);
    fs::copy_file(dir + ".old/caf.xml", dir + "/caf.xml");
    engine::FileUtils::writeFileAtomically(dir + "/save.xml", "<theirs/>");
    closePuzzle();
    ASSERT_EQ(puzzle->getSaveErrors().size(), 1u);
    EXPECT_NE(puzzle->getSaveErrors()[0].find("replaced"), std::string::npos) << puzzle->getSaveErrors()[0];
    EXPECT_EQ(text(dir + "/save.xml"), "<theirs/>");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // No queue.xml either, although a move was recorded.
    EXPECT_EQ(names, (std::vector<std::string>{"caf.xml", "save.xml"}));
    fs::remove_all(dir + ".old");
}

TEST_F(PuzzleSaveSafety, AChangeIsSavedWithinASecondWhileFramesRun) {
    auto puzzle = files.open(kClassicId);
    engine::Scheduler& timers = engine::Director::shared().scheduler();
    timers.update(0);
    sudBoard(puzzle.get())->setCellCurrent(0, 8, true, nullptr);
    timers.update(0.1f);
    EXPECT_FALSE(fs::exists(dir + "/save.xml"));  // several changes of one move go together
    sudBoard(puzzle.get())->addPencilMark(4, 1, true);
    // 40 frames of 0.025 add up to one second after the second change.
    for (int frame = 0; frame < 40; ++frame) timers.update(0.025f);
    ASSERT_TRUE(fs::exists(dir + "/save.xml"));
    EXPECT_NE(text(dir + "/save.xml").find("<source>8 "), std::string::npos) << text(dir + "/save.xml");
    EXPECT_TRUE(fs::exists(dir + "/queue.xml"));
    // The .next file must not be left behind once queue.xml is written.
    EXPECT_FALSE(fs::exists(dir + "/queue.xml.next"));
    EXPECT_FALSE(puzzle->getIsNeedSave());
    // A puzzle already closed is not saved again by a timer left over.
    VxGenPuzzle::closeMainPuzzle();
    puzzle = nullptr;
    // Another second of frames with no puzzle left; the test passes if a leftover timer does no
    // harm.
    for (int frame = 0; frame < 40; ++frame) timers.update(0.025f);
}

TEST_F(PuzzleSaveSafety, AnotherProgramHoldingTheDirectoryMakesTheHostWaitASecondAndSaySo) {
    OtherHolder other(dir);
    ASSERT_TRUE(other.held());
    auto start = std::chrono::steady_clock::now();
    auto puzzle = files.open(kClassicId);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Well above the one second expected, to allow for a slow machine, and well below the 30
    // seconds the other program sleeps.
    EXPECT_LT(waited, 5.0);
    EXPECT_TRUE(puzzle->getIsReadOnly());
    ASSERT_FALSE(files.host.callsOf("toastMessage").empty());
    EXPECT_NE(std::get<std::string>(files.host.callsOf("toastMessage").back().args.at(0)).find("another program"),
              std::string::npos);
    sudBoard(puzzle.get())->setCellCurrent(0, 8, true, nullptr);
    closePuzzle();
    // A read-only puzzle can be played, but closing it writes nothing.
    EXPECT_FALSE(fs::exists(dir + "/save.xml"));
}

}  // namespace
