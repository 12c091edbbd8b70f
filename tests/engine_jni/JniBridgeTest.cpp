/*
 * Tests the bridge between C++ and Java: string conversion, lookup of static methods, and
 * behaviour with and without a JavaVM. One JavaVM is created on first use and kept for the
 * process, while setJavaVM decides whether the bridge knows about it. The fixture sets it before
 * each test and clears it afterwards, so the tests without a JavaVM do not depend on the order of
 * execution. Calls into Java go to the static methods of a small host class on the test class
 * path.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/jni/JniBridge.h"

namespace ej = engine::jni;

namespace {

// One JavaVM per process: JNI cannot create a second after the first is destroyed.
JavaVM* testVM() {
    // The initializer runs once. If creation fails, the null is kept too and each later test of
    // the fixture is skipped without another attempt.
    static JavaVM* vm = [] {
        static std::string cp = std::string("-Djava.class.path=") + JNI_TEST_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = cp.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave signals to the test process
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 2;
        args.options = options;
        // An option the JavaVM does not know makes creation fail instead of being dropped
        // silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return (JavaVM*)nullptr;
        return created;
    }();
    return vm;
}

TEST(JniBridgeNoVM, EveryLookupReportsMissing) {
    ej::setJavaVM(nullptr);
    EXPECT_EQ(ej::currentEnv(), nullptr);
    ej::StaticMethod m;
    EXPECT_FALSE(ej::findStaticMethod("org/sudokucore/test/BridgeHost", "echo",
                                      "(Ljava/lang/String;)Ljava/lang/String;", m));
    EXPECT_EQ(ej::newStringUTF8(nullptr, "x"), nullptr);
    EXPECT_EQ(ej::toStdString(nullptr, nullptr), "");
}

TEST(JniBridgeConversion, Utf8AndUtf16RoundTrip) {
    // Covers one, two and four byte sequences. The last sample gives its length, because a plain
    // literal would end at the embedded NUL.
    const std::string samples[] = {"", "plain", "\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80", std::string("a\0b", 3)};
    for (const auto& s : samples) EXPECT_EQ(ej::utf16ToUtf8(ej::utf8ToUtf16(s)), s);
    // U+1F600 lies above U+FFFF, so UTF-16 needs the two units D83D DE00.
    EXPECT_EQ(ej::utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);  // a surrogate pair
    // Malformed input: a lone continuation byte, a truncated sequence, an overlong NUL.
    EXPECT_EQ(ej::utf8ToUtf16("\x80"), u"\uFFFD");
    // Each byte of a broken sequence becomes its own U+FFFD: E2 82 lacks its third byte and gives
    // two, as does C0 80 below.
    EXPECT_EQ(ej::utf8ToUtf16("a\xE2\x82"), u"a\uFFFD\uFFFD");
    EXPECT_EQ(ej::utf8ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD");
    // EF BF BD is U+FFFD in UTF-8. The x is no hex digit, so the escape ends at D800 and x is a
    // unit of its own.
    EXPECT_EQ(ej::utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // unpaired surrogate
}

class JniBridgeWithVM : public ::testing::Test {
protected:
    void SetUp() override {
        JavaVM* vm = testVM();
        // Skipping leaves SetUp at once and the test body does not run, but TearDown still does.
        if (!vm) GTEST_SKIP() << "no JavaVM could be created";
        ej::setJavaVM(vm);
        // The thread that creates a JavaVM is attached to it, so this thread has an environment.
        env = ej::currentEnv();
        ASSERT_NE(env, nullptr);
    }
    void TearDown() override { ej::setJavaVM(nullptr); }
    JNIEnv* env = nullptr;
};

TEST_F(JniBridgeWithVM, CallsStaticMethodWithStringsBothWays) {
    ej::StaticMethod m;
    ASSERT_TRUE(ej::findStaticMethod("org/sudokucore/test/BridgeHost", "echo",
                                     "(Ljava/lang/String;)Ljava/lang/String;", m));
    // JNI's own UTF-8 functions use a modified form in which NUL takes two bytes and U+1F600 six.
    // Text with both characters shows that the bridge converts standard UTF-8.
    const std::string text = "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 " + std::string("\0end", 4);
    ej::LocalRef<jstring> arg(env, ej::newStringUTF8(env, text));
    ej::LocalRef<jstring> result(env, static_cast<jstring>(env->CallStaticObjectMethod(m.cls, m.method, arg.get())));
    EXPECT_EQ(ej::toStdString(env, result.get()), text);

    ej::StaticMethod len;
    ASSERT_TRUE(ej::findStaticMethod("org/sudokucore/test/BridgeHost", "length", "(Ljava/lang/String;)I", len));
    // é t é space, U+1F600 as two UTF-16 units, space, NUL e n d
    EXPECT_EQ(env->CallStaticIntMethod(len.cls, len.method, arg.get()), 11);

    ej::StaticMethod make;
    ASSERT_TRUE(ej::findStaticMethod("org/sudokucore/test/BridgeHost", "make", "()Ljava/lang/String;", make));
    ej::LocalRef<jstring> made(env, static_cast<jstring>(env->CallStaticObjectMethod(make.cls, make.method)));
    // This string was built on the Java side, so toStdString is checked without relying on
    // newStringUTF8.
    EXPECT_EQ(ej::toStdString(env, made.get()), text);
}

TEST_F(JniBridgeWithVM, ClassesAndMethodsAreLookedUpOnceAndKeptForTheJavaVM) {
    const char* cls = "org/sudokucore/test/BridgeHost";
    const char* sig = "(Ljava/lang/String;)I";
    ej::StaticMethod first;
    ej::StaticMethod again;
    ASSERT_TRUE(ej::findStaticMethod(cls, "length", sig, first));
    ASSERT_TRUE(ej::findStaticMethod(cls, "length", sig, again));
    // The handles are compared, not just the classes they refer to: the second lookup returns the
    // reference made by the first.
    EXPECT_EQ(first.cls, again.cls);
    EXPECT_EQ(first.method, again.method);
    // A global reference: it outlives the native frame that found it.
    EXPECT_EQ(env->GetObjectRefType(first.cls), JNIGlobalRefType);
    ej::StaticMethod other;
    ASSERT_TRUE(ej::findStaticMethod(cls, "make", "()Ljava/lang/String;", other));
    EXPECT_EQ(other.cls, first.cls);
    EXPECT_NE(other.method, first.method);

    // Forgotten with the JavaVM and found again with the next one.
    ej::setJavaVM(nullptr);
    ej::StaticMethod none;
    EXPECT_FALSE(ej::findStaticMethod(cls, "length", sig, none));
    ej::setJavaVM(testVM());
    ej::StaticMethod found;
    ASSERT_TRUE(ej::findStaticMethod(cls, "length", sig, found));
    // env is still valid here, since setJavaVM only changed what the bridge knows; the JavaVM
    // itself kept running.
    EXPECT_EQ(env->GetObjectRefType(found.cls), JNIGlobalRefType);
    ej::LocalRef<jstring> arg(env, ej::newStringUTF8(env, "four"));
    EXPECT_EQ(env->CallStaticIntMethod(found.cls, found.method, arg.get()), 4);
}

TEST_F(JniBridgeWithVM, MissingClassOrMethodIsReportedNotThrown) {
    ej::StaticMethod m;
    EXPECT_FALSE(ej::findStaticMethod("org/sudokucore/test/Missing", "echo", "()V", m));
    // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared. The bridge must therefore clear it before returning false.
    EXPECT_FALSE(env->ExceptionCheck());
    // echo exists, but with another signature, and the signature is part of the lookup.
    EXPECT_FALSE(ej::findStaticMethod("org/sudokucore/test/BridgeHost", "echo", "()V", m));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(ej::findStaticMethod("org/sudokucore/test/BridgeHost", "nope", "()I", m));
    EXPECT_FALSE(env->ExceptionCheck());
    // The class was found in two of the three lookups, yet a failed lookup must leave the result
    // unset.
    EXPECT_EQ(m.cls, nullptr);
}

}  // namespace
