/*
 * Checks that the history's file path follows from whichever application context is installed. A
 * fake context supplies the puzzle id and data directory, and a scope object swaps it in and out,
 * because the installed context is shared by the whole process.
 */
#include <gtest/gtest.h>

#include "generic/model/VxGenModelContext.h"
#include "generic/model/VxGenModelHistory.h"

namespace {

// Answers as an application with an open puzzle would.
class FakeContext final : public VxGenModelContext {
public:
    std::string puzzleId;
    std::string logTag() const override { return "Fake"; }
    std::string dataDir(std::string_view id) const override {
        // An empty directory stands for an id the application gives no place to.
        return id == "refused" ? std::string() : "/data/" + std::string(id);
    }
    std::string mainPuzzleId() const override { return puzzleId; }
    VxGenFormatHeader* mainPuzzleHeader() const override { return nullptr; }
    int64_t mainPuzzlePlayTime() const override { return 0; }
    std::optional<std::string> localizedString(const std::string&) const override { return std::nullopt; }
    void refreshPuzzleToolbar() const override {}
};

// Installs a context for the test and puts back whatever was installed before.
class ScopedContext {
public:
    // The old context's address is taken in the initializer, before install replaces it.
    explicit ScopedContext(const VxGenModelContext* context) : previous_(&VxGenModelContext::current()) {
        VxGenModelContext::install(context);
    }
    ~ScopedContext() { VxGenModelContext::install(previous_); }

private:
    const VxGenModelContext* previous_;
};

TEST(VxGenModelContext, TheMainPuzzlesHistoryLivesInTheDataDirectoryTheContextNames) {
    FakeContext fake;
    // Declared after fake and so destroyed first, which means the fake is uninstalled while it
    // still exists.
    ScopedContext scope(&fake);
    struct Case {
        const char* puzzleId;
        const char* path;
    };
    // An empty id and an empty directory both give an empty path, not a stray "/queue.xml".
    for (const Case& c : {Case{"ab12", "/data/ab12/queue.xml"}, Case{"", ""}, Case{"refused", ""}}) {
        fake.puzzleId = c.puzzleId;
        EXPECT_EQ(VxGenModelHistory::mainPuzzleHistoryPath(), c.path) << c.puzzleId;
    }
    EXPECT_EQ(VxGenModelContext::current().logTag(), "Fake");
}

TEST(VxGenModelContext, WithoutAnApplicationNoPuzzleIsOpenAndTheHistoryHasNoFile) {
    ScopedContext scope(nullptr);
    // Even with null installed, current() returns an object that can be called and gives neutral
    // answers.
    const VxGenModelContext& none = VxGenModelContext::current();
    EXPECT_EQ(none.mainPuzzleId(), "");
    EXPECT_EQ(none.mainPuzzleHeader(), nullptr);
    EXPECT_EQ(none.mainPuzzlePlayTime(), 0);
    EXPECT_FALSE(none.localizedString("any key"));
    EXPECT_FALSE(none.logTag().empty());
    auto history = VxGenModelHistory::create();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->getFilePath(), "");
}

}  // namespace
