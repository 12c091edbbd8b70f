/*
 * Sends bitmap requests to a real Java host and checks what comes back. The JNI service calls a
 * method of the host's class, the host draws and passes its bytes to the native entry, and that
 * entry fills the shared canvas, from which the VxGenGuiImage takes them. A single JavaVM is
 * created on first use and kept; the fixture makes it current before each test and withdraws it
 * afterwards. The last test draws the same requests with the host and with cairo and compares
 * sizes, pixels and ink areas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BitmapTestSupport.h"
#include "engine/base/Log.h"
#include "engine/jni/JniBridge.h"
#include "engine/platform/Resources.h"
#include "generic/gui/NativeBitmapCanvas.h"
#include "generic/gui/VxGenGuiCairoBitmapService.h"
#include "generic/gui/VxGenGuiImage.h"
#include "generic/gui/VxGenGuiJniBitmapService.h"
#include "generic/gui/VxGenGuiUtils.h"

using namespace bitmaptest;
using engine::Color4F;
using engine::RefPtr;
using Kind = VxGenGuiBitmapRequest::Kind;

namespace {

// One JavaVM per process (JNI cannot make a second), headless, with the host's bitmap
// class and drawables from the test data. Its native method is bound to the core's entry.
JavaVM* testVM() {
    // The static initialiser runs once, at the first call. A failure is remembered as well: later
    // calls return null without another attempt.
    static JavaVM* vm = [] {
        // Static, because the options hold plain pointers into these strings, which must outlive
        // the call that creates the VM.
        static std::string cp = std::string("-Djava.class.path=") + JNI_TEST_CLASSES;
        static std::string resources = std::string("-Dsudoku.resources=") + SUDOKU_TEST_DATA_DIR;
        JavaVMOption options[4];
        options[0].optionString = cp.data();
        options[1].optionString = resources.data();
        options[2].optionString = const_cast<char*>("-Djava.awt.headless=true");
        options[3].optionString = const_cast<char*>("-Xrs");  // leave signals to the test process
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 4;
        args.options = options;
        // An option the VM does not know makes its creation fail instead of being skipped
        // silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // The cast gives this return the same type as the last one, which a lambda without a
        // declared return type requires.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return (JavaVM*)nullptr;
        jclass cls = env->FindClass("com/zorvel/generic/GenNativeBitmap");
        // The signature stands for two ints and a byte array, returning nothing, and must match
        // the Java declaration exactly. The entry is registered by hand because the VM looks for
        // native methods by name only in libraries that Java code has loaded.
        JNINativeMethod entry{const_cast<char*>("nativeInitBitmapDC"), const_cast<char*>("(II[B)V"),
                              reinterpret_cast<void*>(&Java_com_zorvel_generic_GenNativeBitmap_nativeInitBitmapDC)};
        if (!cls || env->RegisterNatives(cls, &entry, 1) != JNI_OK) return (JavaVM*)nullptr;
        // This thread stays attached and does not return into Java, so the local reference would
        // not be released by itself.
        env->DeleteLocalRef(cls);
        return created;
    }();
    return vm;
}

class GuiJniBitmaps : public ::testing::Test {
protected:
    void SetUp() override {
        JavaVM* vm = testVM();
        // Skipping in SetUp leaves out the test body, but TearDown still runs.
        if (!vm) GTEST_SKIP() << "no JavaVM could be created";
        engine::jni::setJavaVM(vm);
        engine::Resources::addSearchPath(SUDOKU_TEST_DATA_DIR);
    }
    void TearDown() override {
        // Service and VM are settings of the whole process. Undoing both keeps a test's special
        // service from answering the next test and lets the cairo tests start without a VM.
        NativeBitmapCanvas::shared().setService(nullptr);
        engine::jni::setJavaVM(nullptr);
    }
    // The request drawn by the given service, as an image (null when none came back).
    static RefPtr<VxGenGuiImage> drawWith(std::unique_ptr<VxGenGuiBitmapService> service,
                                          const std::function<bool(VxGenGuiImage&)>& init) {
        // The canvas owns the service until it is replaced, and init runs in between, so the
        // request reaches exactly this service. The image has taken its pixels by the time the
        // service is removed.
        NativeBitmapCanvas::shared().setService(std::move(service));
        RefPtr<VxGenGuiImage> image = VxGenGuiImage::create();
        const bool ok = init(*image);
        NativeBitmapCanvas::shared().setService(nullptr);
        return ok ? image : nullptr;
    }
};

const Color4F kRed{1, 0, 0, 1};
const Color4F kClear{0, 0, 0, 0};

TEST_F(GuiJniBitmaps, WithAJavaVMTheHostDrawsInTheColoursAsked) {
    // No service was installed, so this shows that the canvas picks the JNI one by itself once a
    // VM is set.
    ASSERT_NE(dynamic_cast<VxGenGuiJniBitmapService*>(&NativeBitmapCanvas::shared().service()), nullptr);
    // Red goes over as alpha 1, red 1, green 0, blue 0: a red disc comes back red.
    auto red = VxGenGuiImage::create();
    ASSERT_TRUE(red->initWithCircle(30, 20, 8, kRed, {0, 0, 1, 1}, 2));
    EXPECT_EQ(red->width(), 30);
    EXPECT_EQ(red->height(), 20);
    // (15, 10) is the centre of the disc, and (23, 10) lies on the rim at radius 8, where the
    // stroke's edges may blend.
    EXPECT_TRUE(near(at(*red, 15, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(*red, 23, 10), {0, 0, 255, 255}, 40));
    EXPECT_TRUE(near(at(*red, 1, 1), {0, 0, 0, 0}));
    // Channels and alpha each keep their place; the fill arrives premultiplied.
    auto mixed = VxGenGuiImage::create();
    ASSERT_TRUE(mixed->initWithRoundedRect(16, 8, 0, 0, {0.2f, 0.6f, 1.0f, 0.5f}, kClear, 0));
    // Each colour is multiplied by alpha 0.5: 0.2 gives 25.5, 0.6 gives 76.5 and 1.0 gives 127.5,
    // rounded to 26, 77 and 128. The three colours differ, so a swapped channel would be noticed.
    EXPECT_TRUE(near(at(*mixed, 8, 4), {26, 77, 128, 128}, 2));
    // The helper's texture path works the same (no GL needed to fail, so only the image).
    auto wide = VxGenGuiImage::create();
    ASSERT_TRUE(wide->initWithRoundedRectAlt(50, 12, 3, 3, kRed, kClear, 0));
    EXPECT_EQ(wide->width(), 50);
    EXPECT_EQ(wide->height(), 12);
}

TEST_F(GuiJniBitmaps, PixelsOfADrawableArriveExactlyAsTheHostHeldThem) {
    auto drawn = VxGenGuiImage::create();
    ASSERT_TRUE(drawn->initWithDrawable("half_blue", false));
    ASSERT_EQ(drawn->width(), 12);
    ASSERT_EQ(drawn->height(), 8);
    auto file = engine::Image::createWithPngFile(engine::Resources::fullPath("drawable/half_blue.png"));
    ASSERT_TRUE(file);
    // The comparison needs both sides premultiplied, otherwise the half-transparent half would
    // differ although the drawing is the same.
    ASSERT_TRUE(file->hasPremultipliedAlpha());
    // Byte for byte what the PNG holds, premultiplied, in red, green, blue, alpha order.
    int differing = 0;
    // Counts the bytes that are more than 1 apart; a difference of 1 may come from rounding when
    // colours are multiplied by alpha. The bytes are widened to int so that a negative difference
    // survives until abs.
    for (size_t i = 0; i < file->data().size(); ++i) differing += std::abs(int(file->data()[i]) - int(drawn->data()[i])) > 1;
    EXPECT_EQ(differing, 0);
    // Opaque pixels need no rounding, so this one must match exactly.
    EXPECT_TRUE(near(at(*drawn, 2, 4), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(near(at(*drawn, 9, 4), {128, 0, 0, 128}, 1));
    auto silhouette = VxGenGuiImage::create();
    ASSERT_TRUE(silhouette->initWithDrawable("half_blue", true));
    EXPECT_TRUE(near(at(*silhouette, 9, 4), {128, 128, 128, 128}, 1));
    EXPECT_FALSE(VxGenGuiImage::create()->initWithDrawable("no_such_drawing", false));
}

TEST_F(GuiJniBitmaps, AMissingMethodOrNoDeliveryMakesTheHelperReturnNull) {
    NativeBitmapCanvas& canvas = NativeBitmapCanvas::shared();
    // The class name is in JNI form, with slashes between the packages.
    canvas.setService(std::make_unique<VxGenGuiJniBitmapService>("org/sudokucore/test/PartialBitmapHost"));
    engine::ScopedLogCapture log;
    // Missing: a method the class does not have, or has with other arguments.
    EXPECT_EQ(VxGenGuiUtils::textureRoundedRect(10, 10, 2, 2, kRed, kRed, 1), nullptr);
    EXPECT_TRUE(log.contains(engine::LogPriority::Error, "createRoundedRectBitmapFillStroke"));
    EXPECT_FALSE(VxGenGuiImage::create()->initWithStar(10, 10, kRed));
    EXPECT_TRUE(log.contains(engine::LogPriority::Error, "createStarBitmapFillStroke"));
    // Present, but returns without a bitmap, or throws (the exception is cleared).
    EXPECT_EQ(VxGenGuiUtils::textureCircleInRect(10, 10, 3, kRed, kRed, 1), nullptr);
    EXPECT_FALSE(VxGenGuiImage::create()->initWithX(10, 10, 6, kRed, 1));
    JNIEnv* env = engine::jni::currentEnv();
    ASSERT_NE(env, nullptr);
    // A pending Java exception would make further JNI calls on this thread invalid, so the service
    // has to clear it before returning.
    EXPECT_FALSE(env->ExceptionCheck());
    // No class at all.
    canvas.setService(std::make_unique<VxGenGuiJniBitmapService>("org/sudokucore/test/NoSuchHost"));
    // The drawable exists, so the null result comes from the missing class.
    EXPECT_EQ(VxGenGuiUtils::textureFromDrawable("half_blue", false), nullptr);
    EXPECT_FALSE(canvas.hasPixels());
}

// How far two images of one size differ: the mean of all channel differences (0..255).
double meanDifference(const engine::Image& a, const engine::Image& b) {
    // Walks the bytes of a and reads b at the same positions, so both images must have the same
    // size; the caller asserts that first.
    double sum = 0;
    for (size_t i = 0; i < a.data().size(); ++i) sum += std::abs(int(a.data()[i]) - int(b.data()[i]));
    // An empty image counts as no difference, which avoids dividing by zero.
    return a.data().empty() ? 0 : sum / double(a.data().size());
}

// init is run twice, on a fresh image for each service, so it must not depend on anything the
// first run changed.
struct SameRequest {
    const char* name;
    std::function<bool(VxGenGuiImage&)> init;
};

TEST_F(GuiJniBitmaps, TheNativePathDrawsTheSameSizesAndComparablePixels) {
    const Color4F ink{0.3f, 0.2f, 0.1f, 1};
    const Color4F white{1, 1, 1, 1};
    // The lambdas refer to ink and white by reference, which holds because they are used only
    // inside this test.
    const std::vector<SameRequest> requests = {
        {"text, left, one line", [&](VxGenGuiImage& i) {
             return i.initWithTextInRect("Hidden single", "Helvetica", 24, engine::TextAlignment::Left, 260, 0, ink, kClear);
         }},
        {"text, wrapped, centred", [&](VxGenGuiImage& i) {
             return i.initWithTextInRect("Naked pair in row 4 and column 7", "Helvetica", 20,
                                         engine::TextAlignment::Center, 150, 0, ink, kClear);
         }},
        {"text, right, cut to a height", [&](VxGenGuiImage& i) {
             return i.initWithTextInRect("X-Wing on the digit 5", "Arial", 18, engine::TextAlignment::Right, 90, 30, ink,
                                         kClear);
         }},
        {"text, spaces and line breaks kept", [&](VxGenGuiImage& i) {
             // The doubled spaces and the line break at the end matter for the layout: the heights
             // must be equal, so both sides have to count the same lines.
             return i.initWithTextInRect(" Chain:  r1c2 = 5\n - r4c2 = 5\n", "Helvetica", 16, engine::TextAlignment::Left,
                                         120, 0, ink, kClear);
         }},
        {"text, as wide as it is", [&](VxGenGuiImage& i) {
             // With width and height 0 the size comes from the measured text, so equal sizes
             // require both sides to measure this font alike.
             return i.initWithTextInRect("Congratulations", "fonts/Arial Narrow Bold.ttf", 32,
                                         engine::TextAlignment::Left, 0, 0, ink, kClear);
         }},
        {"digit", [&](VxGenGuiImage& i) {
             return i.initWithTextCenteredInRect("8", "Arial", 48, 52, white, kClear, 44);
         }},
        {"label with a rim", [&](VxGenGuiImage& i) {
             return i.initWithTextCenteredInRect("C", "fonts/Arial Narrow Bold.ttf", 14, 20, ink, white, 17);
         }},
        {"rounded rectangle", [&](VxGenGuiImage& i) {
             return i.initWithRoundedRect(120, 72, 16, 16, white, ink, 3);
         }},
        {"rounded rectangle, shaded", [&](VxGenGuiImage& i) {
             return i.initWithRoundedRectAlt(110, 36, 7, 7, {0.1f, 0.5f, 0.8f, 1}, {0.1f, 0.5f, 0.8f, 1}, 1);
         }},
        {"ring", [&](VxGenGuiImage& i) { return i.initWithCircle(40, 40, 17, kClear, white, 2); }},
        {"gradient disc", [&](VxGenGuiImage& i) {
             return i.initWithCircleGradient(40, 40, 18, white, {0, 0, 1, 1}, 1);
         }},
        {"cross", [&](VxGenGuiImage& i) { return i.initWithX(30, 30, 20, ink, 3); }},
        {"star", [&](VxGenGuiImage& i) { return i.initWithStar(36, 30, kRed); }},
        {"line", [&](VxGenGuiImage& i) { return i.initWithLine({30, 30}, {2, 2}, {28, 28}, 3, ink); }},
        {"line, round ends", [&](VxGenGuiImage& i) { return i.initWithLineAlt({30, 30}, {4, 4}, {26, 26}, 4, ink); }},
        {"drawable", [&](VxGenGuiImage& i) { return i.initWithDrawable("half_blue", true); }},
    };
    for (const auto& r : requests) {
        auto host = drawWith(std::make_unique<VxGenGuiJniBitmapService>(), r.init);
        auto native = drawWith(std::make_unique<VxGenGuiCairoBitmapService>(), r.init);
        ASSERT_TRUE(host) << r.name;
        ASSERT_TRUE(native) << r.name;
        // Sizes must match exactly, and a mismatch stops the test here, before the pixels are
        // compared byte by byte.
        ASSERT_EQ(host->width(), native->width()) << r.name;
        ASSERT_EQ(host->height(), native->height()) << r.name;
        // The mean covers the clear background too, so a thin shape that is shifted changes it
        // little. The edges of the ink are therefore compared as well, each within two pixels.
        EXPECT_LT(meanDifference(*host, *native), 4.0) << r.name;
        const InkBox a = inkBox(*host);
        const InkBox b = inkBox(*native);
        // Two blank images would have equal boxes of -1 and pass the edge checks, so the host's
        // image must contain ink.
        ASSERT_FALSE(a.empty()) << r.name;
        EXPECT_LE(std::abs(a.x0 - b.x0), 2) << r.name;
        EXPECT_LE(std::abs(a.x1 - b.x1), 2) << r.name;
        EXPECT_LE(std::abs(a.y0 - b.y0), 2) << r.name;
        EXPECT_LE(std::abs(a.y1 - b.y1), 2) << r.name;
    }
}

}  // namespace
