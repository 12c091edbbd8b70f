/*
 * Tests the file helpers, the stored user defaults, the log capture and the clock, with real files
 * under /tmp. Tests that write files do so in a TempDir of their own. The writable path and the
 * UserDefaults instance are shared by the whole process, so a test of the defaults first points
 * the path at its directory, then touches the instance, and sets the path back to "" at the end.
 * Log lines and time are observed through scoped objects that hold only for their block.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefaults.h"

using engine::FileUtils;

namespace {

// Owns one fresh directory for the length of a test. The destructor deletes it with its contents,
// so paths built from path() must not be used after the object is gone.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/sudoku-test-XXXXXX";
        path_ = mkdtemp(tmpl);
        // With the slash in place tests can append a file name directly.
        path_ += "/";
    }
    ~TempDir() {
        std::error_code ec;
        // Deleting entries needs write and search permission on the directory, so the owner's
        // rights come back first. The error_code overloads keep both calls from throwing out of
        // the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(FileUtils, AtomicWriteReplacesAndReadsBack) {
    TempDir dir;
    std::string file = dir.path() + "save.xml";
    ASSERT_TRUE(FileUtils::writeFileAtomically(file, "one"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(file, "two"));
    EXPECT_EQ(FileUtils::readFile(file).value_or(""), "two");
    // No temporary file is left behind.
    int count = 0;
    // The one entry is save.xml itself; a leftover temporary would make it 2.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++count;
    EXPECT_EQ(count, 1);
}

TEST(FileUtils, FailedWriteKeepsOldFileAndSaysWhy) {
    TempDir dir;
    std::string error;
    // The parent directory "missing" does not exist, so the file cannot be created there.
    EXPECT_FALSE(FileUtils::writeFileAtomically(dir.path() + "missing/save.xml", "x", &error));
    EXPECT_NE(error.find("save.xml"), std::string::npos);

    // The rename step fails when the target is a non-empty directory (root ignores
    // permissions, so this works for every user); nothing of the old content changes.
    std::string target = dir.path() + "adir";
    ASSERT_TRUE(FileUtils::createDirectories(target + "/inner"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(target + "/inner/keep", "old"));
    // Emptied so that the message of the first failure cannot satisfy the next check.
    error.clear();
    EXPECT_FALSE(FileUtils::writeFileAtomically(target, "new", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos);
    EXPECT_EQ(FileUtils::readFile(target + "/inner/keep").value_or(""), "old");
    // The iterator does not descend: adir counts as one entry, and inner and keep are not counted.
    int count = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++count;
    EXPECT_EQ(count, 1);  // the temporary file was removed
}

TEST(FileUtils, ReadMissingAndExists) {
    TempDir dir;
    EXPECT_FALSE(FileUtils::readFile(dir.path() + "nope").has_value());
    EXPECT_FALSE(FileUtils::exists(dir.path() + "nope"));
    EXPECT_TRUE(FileUtils::exists(dir.path()));
    EXPECT_TRUE(FileUtils::isDirectory(dir.path()));
    // The result keeps its trailing slash and is empty for a bare name, so directory plus file
    // name gives back a usable path in both cases.
    EXPECT_EQ(FileUtils::directoryOf("/a/b/c.xml"), "/a/b/");
    EXPECT_EQ(FileUtils::directoryOf("c.xml"), "");
}

TEST(FileUtils, WritablePathEndsWithSeparator) {
    FileUtils::setWritablePath("/tmp/somewhere");
    EXPECT_EQ(FileUtils::writablePath(), "/tmp/somewhere/");
    FileUtils::setWritablePath("");
    EXPECT_EQ(FileUtils::writablePath().back(), '/');
}

TEST(UserDefaults, ValuesSurviveARestart) {
    TempDir dir;
    FileUtils::setWritablePath(dir.path());
    auto& d = engine::UserDefaults::shared();
    EXPECT_TRUE(d.getBool("Settings-ShowErrors", true));  // default when unset
    d.setBool("Settings-ShowErrors", false);
    d.setInt("count", -42);
    d.setFloat("zoom", 1.5f);
    // These characters are markup in XML and must survive being written to the file and read back.
    d.setString("name", "a <b> & \"c\"");
    d.reload();  // as a new process would
    // The default passed here is true, so false can only be the stored value.
    EXPECT_FALSE(d.getBool("Settings-ShowErrors", true));
    EXPECT_EQ(d.getInt("count"), -42);
    EXPECT_FLOAT_EQ(d.getFloat("zoom"), 1.5f);
    EXPECT_EQ(d.getString("name"), "a <b> & \"c\"");
    EXPECT_EQ(d.getInt("name", 9), 9);  // a key of another type gives the default
    FileUtils::setWritablePath("");
}

TEST(UserDefaults, CorruptFileStartsFromDefaults) {
    TempDir dir;
    FileUtils::setWritablePath(dir.path());
    // The text stops inside a tag, so it cannot be parsed as XML.
    ASSERT_TRUE(FileUtils::writeFileAtomically(engine::UserDefaults::filePath(), "<userDefaults><entry"));
    engine::ScopedLogCapture log;
    auto& d = engine::UserDefaults::shared();
    d.reload();
    // When the tests share a process, the instance may still hold the -42 stored by the test
    // above; getting 3 shows that reload() drops old values even if the file is unreadable.
    EXPECT_EQ(d.getInt("count", 3), 3);
    EXPECT_TRUE(log.contains(engine::LogPriority::Warning, "UserDefault.xml"));
    FileUtils::setWritablePath("");
}

TEST(Log, CaptureSeesFormattedLinesWithPriorityAndTag) {
    engine::ScopedLogCapture log;
    ENGINE_LOGE("Sudoku", "%s/onNativeExitPuzzle() not found", "com/x/Y");
    ENGINE_LOGW("Tag", "value %d", 5);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].priority, engine::LogPriority::Error);
    EXPECT_EQ(log.lines()[0].tag, "Sudoku");
    EXPECT_EQ(log.lines()[0].text, "com/x/Y/onNativeExitPuzzle() not found");
    EXPECT_TRUE(log.contains(engine::LogPriority::Warning, "value 5"));
    EXPECT_FALSE(log.contains(engine::LogPriority::Error, "value 5"));
}

TEST(Clock, ManualClockDrivesSecondsAndSplits) {
    {
        engine::ScopedManualClock clock(100.25);
        EXPECT_DOUBLE_EQ(engine::Clock::seconds(), 100.25);
        // 100.25 + 0.5 = 100.75, which splits into 100 whole seconds and 750000 microseconds.
        // These fractions are exact in binary, so no rounding disturbs the comparison.
        clock.advance(0.5);
        int64_t s = 0;
        int32_t us = 0;
        engine::Clock::split(engine::Clock::seconds(), s, us);
        EXPECT_EQ(s, 100);
        EXPECT_EQ(us, 750000);
    }
    // Unix time is well above 1.6e9, while the manual 100.75 would fail here.
    EXPECT_GT(engine::Clock::seconds(), 1.6e9);  // system clock again
}

}  // namespace
