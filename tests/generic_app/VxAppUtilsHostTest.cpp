/*
 * Tests the calls that the app utilities make into the Java host, and the helpers built on them.
 * Without a host each call falls back to a default; with a VxFakeHost in scope the prepared
 * answers come back and the calls are recorded. Further tests cover the data directory derived
 * from a puzzle identifier, the orientation corrected against the window, and delayed calls driven
 * by stepping the action manager by hand. The writable path and the Director are shared by the
 * process, so tests set the values they depend on first.
 */
#include <gtest/gtest.h>

#include "engine/action/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxFakeHost.h"

namespace {

using engine::LogPriority;
using engine::ScopedLogCapture;

// Without a JavaVM every call takes the missing-method path: one error line and the default.
TEST(VxAppUtilsHost, WithoutJavaEveryCallLogsAndDefaults) {
    ScopedLogCapture log;
    EXPECT_FALSE(VxAppUtils::isDeviceTablet());
    EXPECT_FLOAT_EQ(VxAppUtils::getDeviceDensity(), 2.0f);
    EXPECT_EQ(VxAppUtils::getDeviceSize(), (VxAppUtils::DeviceSize{0, 0}));
    EXPECT_EQ(VxAppUtils::getLocalizedString("key"), std::nullopt);
    // Without a translation the key itself is returned, so the player still sees some text.
    EXPECT_EQ(activityLocalizedString("hello"), "hello");
    EXPECT_EQ(VxAppUtils::getFamilyName(), "");
    exitPuzzle();
    EXPECT_TRUE(log.contains(LogPriority::Error, "com/zorvel/generic/GenAppUtils/isDeviceTablet() not found"));
    EXPECT_TRUE(log.contains(LogPriority::Error, "com/zorvel/generic/GenAppUtils/getDeviceSize() not found"));
    EXPECT_TRUE(log.contains(LogPriority::Error, "com/zorvel/generic/GenPuzzleActivity/onNativeExitPuzzle() not found"));
    EXPECT_TRUE(log.contains(LogPriority::Error, "com/zorvel/generic/GenAppUtils/getFamilyName() not found"));
    // The tag is normally the family name, but that could not be fetched here either, so the fixed
    // tag is used. With the fake host below the tag is "Fam".
    for (const auto& line : log.lines()) EXPECT_EQ(line.tag, "VxAppUtils") << line.text;

    // The Sudoku activity calls are silent when missing.
    log.clear();
    refreshToolbarJNI();
    showZeroCombitationsAlertJNI();
    EXPECT_TRUE(log.lines().empty());
}

TEST(VxAppUtilsHost, FakeHostAnswersAndRecords) {
    VxFakeHost host;
    host.answerAll("Fam");
    // Set after answerAll, so these particular answers replace the general ones. The pair comes
    // back below as {700, 1200}, with its two values exchanged.
    host.answer("getDeviceSize", VxHostPoint{1200, 700});
    host.answer("getDeviceDensity", 1.5f);
    host.answer("isDeviceTablet", true);
    host.answer("getLocalizedString", std::string("Hallo"));
    ScopedLogCapture log;
    EXPECT_EQ(VxAppUtils::getFamilyName(), "Fam");
    EXPECT_EQ(VxAppUtils::getDeviceSize(), (VxAppUtils::DeviceSize{700, 1200}));
    EXPECT_FLOAT_EQ(VxAppUtils::getDeviceDensity(), 1.5f);
    EXPECT_TRUE(VxAppUtils::isDeviceTablet());
    // The host's answer is used, not the second argument.
    EXPECT_EQ(VxAppUtils::getLocalizedString("hello", "ignored"), "Hallo");
    // An empty message is not passed to the host, which is why only one toast is counted below.
    VxAppUtils::toastMessage("");
    VxAppUtils::toastMessage("saved");
    refreshToolbarJNI();
    auto toasts = host.callsOf("toastMessage");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(std::get<std::string>(toasts[0].args[0]), "saved");
    ASSERT_EQ(host.callsOf("onNativeRefreshToolbar").size(), 1u);
    EXPECT_EQ(host.callsOf("onNativeRefreshToolbar")[0].classPath, "com/zorvel/sudoku/SudPuzzleActivity");
    // The family name is asked for once.
    EXPECT_EQ(host.callsOf("getFamilyName").size(), 1u);
    EXPECT_TRUE(log.lines().empty());

    // A missing method is logged with the family name as the tag.
    host.remove("onNativePlayNextPuzzle");
    playNextPuzzle();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].tag, "Fam");
    EXPECT_EQ(log.lines()[0].text, "com/zorvel/generic/GenPuzzleActivity/onNativePlayNextPuzzle() not found");
}

TEST(VxAppUtilsHost, DataDirectoryOfAPuzzle) {
    VxFakeHost host;
    host.answerAll("F");
    engine::FileUtils::setWritablePath("/w/");
    // The path is the writable path, the family name, "puzzles", the identifier without its last
    // two characters (AB1234) and then the whole identifier.
    EXPECT_EQ(VxAppUtils::getDataDir("AB123407"), "/w/F/puzzles/AB1234/AB123407");
    engine::FileUtils::setWritablePath("");
}

TEST(VxAppUtilsHost, UnsafeIdentifiersNameNoDirectory) {
    VxFakeHost host;
    host.answerAll("F");
    // The first two are too short to cut two characters from and leave a name. The others hold
    // path separators, ".." or control characters, which could lead out of the puzzles directory
    // or garble the path. The explicit length 7 keeps the embedded NUL, and the split literal
    // stops C and D from being read as hex digits of the escape.
    const std::string bad[] = {"", "A", "../../etc00", "AB/CD07", "AB\\CD07", "AB..07", std::string("AB\0CD07", 7),
                               "AB\nCD07", "AB\x7f" "CD07"};
    for (const auto& id : bad) {
        ScopedLogCapture log;
        EXPECT_EQ(VxAppUtils::getDataDir(id), "") << id;
        EXPECT_TRUE(log.contains(LogPriority::Error, "VxAppUtils::getDataDir -> refused puzzle identifier")) << id;
    }
    // A single dot is allowed; only the pair is refused.
    EXPECT_TRUE(VxAppUtils::isSafePuzzleId("sud0SERIAL.1"));
}

TEST(VxAppUtilsHost, OrientationIsCorrectedAgainstTheWindow) {
    // A wide window needs an odd rotation and a tall one an even rotation. On a mismatch the
    // rotation moves on by one, modulo 4: 0 at 800x480 becomes 1, and 3 at 480x800 becomes 0. A
    // square window fits any rotation, and -1 for unknown passes through unchanged.
    struct Case {
        int rotation;
        float w, h;
        int expected;
    } cases[] = {{0, 800, 480, 1}, {2, 800, 480, 3}, {1, 800, 480, 1}, {1, 480, 800, 2}, {3, 480, 800, 0},
                 {0, 480, 800, 0}, {0, 500, 500, 0}, {3, 500, 500, 3}, {-1, 800, 480, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(correctDeviceOrientation(c.rotation, c.w, c.h), c.expected) << c.rotation << " " << c.w << "x" << c.h;
}

TEST(VxAppUtilsHost, OrientationOfTheEngineWindow) {
    engine::Director::shared().setWinSize({800, 480});
    {
        ScopedLogCapture log;
        EXPECT_EQ(getDeviceOrientation(), -1);
    }
    VxFakeHost host;
    host.answerAll("F");
    host.answer("getNativeDeviceOrientation", int32_t(2));
    // 2 is even but the window is wide, so it becomes 3; once the window is tall, 2 stays.
    EXPECT_EQ(getDeviceOrientation(), 3);
    engine::Director::shared().setWinSize({480, 800});
    EXPECT_EQ(getDeviceOrientation(), 2);
}

// Kept apart from the target so that the counts can still be read after the target is destroyed.
struct Calls {
    int destroyed = 0;
    int fired = 0;
    std::vector<int> taken;
};

// Writes its results through the pointer, so the Calls object must outlive it, including any time
// that pending calls keep it alive.
struct DelayedTarget : engine::Ref {
    explicit DelayedTarget(Calls* calls) : calls(calls) {}
    ~DelayedTarget() override { ++calls->destroyed; }
    void fire() { ++calls->fired; }
    void take(engine::Integer* value) { calls->taken.push_back(value->value()); }
    Calls* calls;
};

// In elapsed time, take is due at 0.2, fire at 0.5 with tag 0 and fire at 1.0 with tag 7. The
// steps reach 0.3, 0.6 and 1.6, so take runs in the first and the untagged fire in the second,
// while the tagged one is cancelled before it is due.
TEST(VxAppUtilsHost, DelayedCallsRunAndCanBeCancelledByTag) {
    auto& actions = engine::Director::shared().actionManager();
    Calls calls;
    auto target = engine::makeRef<DelayedTarget>(&calls);
    VxAppUtils::performSelector(target.get(), &DelayedTarget::fire, 0.5f, 0);
    VxAppUtils::performSelector(target.get(), &DelayedTarget::fire, 1.0f, 7);
    // The Integer is held only by a temporary that ends with this statement, so the pending call
    // must keep its own reference for take to receive 5.
    VxAppUtils::performSelector(target.get(), &DelayedTarget::take, 0.2f, engine::Integer::create(5).get(), 0);
    target.reset();  // the pending calls keep it alive
    actions.update(0.3f);
    EXPECT_EQ(calls.taken, std::vector<int>{5});
    EXPECT_EQ(calls.fired, 0);
    EXPECT_EQ(calls.destroyed, 0);
    VxAppUtils::cancelPerformSelector(0);  // tag 0 cannot be cancelled
    VxAppUtils::cancelPerformSelector(7);
    actions.update(0.3f);
    actions.update(1.0f);
    // The cancelled call never ran; with every call done the target is released.
    EXPECT_EQ(calls.fired, 1);
    EXPECT_EQ(calls.destroyed, 1);
}

TEST(VxAppUtilsHost, SystemMemoryIsReported) {
    EXPECT_GT(VxAppUtils::getTotalSystemMemory(), 0);
    EXPECT_GE(VxAppUtils::getTotalSystemMemory(), VxAppUtils::getFreeSystemMemory());
}

}  // namespace
