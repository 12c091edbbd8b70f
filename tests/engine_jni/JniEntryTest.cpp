/*
 * Tests guarded(), which runs a callable and passes its result through, or logs the entry's name
 * with the error and returns the given default if it throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/jni/JniEntry.h"

namespace {

using engine::LogPriority;
using engine::jni::guarded;

// No exception may cross into the JavaVM: an entry that throws answers its default.
TEST(JniEntryGuard, ExceptionsBecomeTheDefaultAndALogLine) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(guarded("nativeAnswers", -1, [] { return 7; }), 7);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(guarded("nativeThrows", -1, []() -> int { throw std::runtime_error("bad state"); }), -1);
    EXPECT_TRUE(log.contains(LogPriority::Error, "nativeThrows: bad state"));

    // An int has no what() to log, so the line carries a fixed text instead.
    EXPECT_EQ(guarded("nativeThrowsAnything", false, []() -> bool { throw 3; }), false);
    EXPECT_TRUE(log.contains(LogPriority::Error, "nativeThrowsAnything: unknown exception"));

    bool ran = false;
    // The form for void takes no default. Effects from before the throw remain.
    guarded("nativeVoid", [&] {
        ran = true;
        throw std::logic_error("late");
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.contains(LogPriority::Error, "nativeVoid: late"));
}

}  // namespace
