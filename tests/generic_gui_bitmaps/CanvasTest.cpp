/*
 * Checks how bitmap bytes travel from a service through NativeBitmapCanvas into a VxGenGuiImage,
 * without drawing anything. An image's init call sends a request to the installed service;
 * RecordingService notes it and its deliver function may answer by calling initBitmapDC on the
 * canvas. The image succeeds when the service returns true and a bitmap arrived during that
 * request, and it then takes the buffer away from the canvas. The canvas is shared by the whole
 * process, so ScopedService removes the test's service at the end of its scope.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "BitmapTestSupport.h"
#include "engine/base/Log.h"
#include "generic/gui/NativeBitmapCanvas.h"
#include "generic/gui/VxGenGuiImage.h"
#include "generic/gui/VxGenGuiUtils.h"

using namespace bitmaptest;
using engine::Color4F;
using Kind = VxGenGuiBitmapRequest::Kind;

namespace {

// Two pixels of four bytes in red, green, blue, alpha order. All eight values differ, so a swapped
// byte or pixel shows up.
const std::vector<uint8_t> kTwoPixels = {0x11, 0x22, 0x33, 0x44, 0xA0, 0xB0, 0xC0, 0xD0};

TEST(GuiCanvas, DeliveredWordsAreRotatedAndTheImageRestoresTheHostsBytes) {
    NativeBitmapCanvas& canvas = NativeBitmapCanvas::shared();
    ASSERT_TRUE(canvas.initBitmapDC(2, 1, kTwoPixels.data(), kTwoPixels.size()));
    EXPECT_EQ(canvas.width(), 2);
    EXPECT_EQ(canvas.height(), 1);
    // Read as little-endian words and rotated left by 8 bits.
    ASSERT_EQ(canvas.pixels().size(), 2u);
    // The bytes 11 22 33 44 read as the little-endian word 0x44332211; rotating left by 8 moves
    // the top byte 44 to the bottom and gives 0x33221144. Alpha is then the lowest byte, where at
    // expects it.
    EXPECT_EQ(canvas.pixels()[0], 0x33221144u);
    EXPECT_EQ(canvas.pixels()[1], 0xC0B0A0D0u);
    canvas.clear();

    ScopedService service(std::make_unique<RecordingService>());
    static_cast<RecordingService&>(canvas.service()).deliver = [](const VxGenGuiBitmapRequest&) {
        return NativeBitmapCanvas::shared().initBitmapDC(2, 1, kTwoPixels.data(), kTwoPixels.size());
    };
    auto image = VxGenGuiImage::create();
    ASSERT_TRUE(image->initWithStar(2, 1, {1, 1, 1, 1}));
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 1);
    EXPECT_EQ(image->bitsPerComponent(), 8);
    EXPECT_TRUE(image->hasAlpha());
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    // The image undoes the rotation, so the bytes come out in the order they were delivered.
    EXPECT_EQ(image->data(), kTwoPixels);
    // The buffer went to the image: the canvas keeps nothing.
    EXPECT_FALSE(canvas.hasPixels());
    EXPECT_TRUE(canvas.pixels().empty());
}

TEST(GuiCanvas, RefusesSizesThatDoNotMatchTheBytes) {
    NativeBitmapCanvas& canvas = NativeBitmapCanvas::shared();
    struct Case {
        int width, height;
        size_t length;
    };
    // In turn: 16 bytes needed but 8 given, 4 needed but 8 given, an empty width whose 0 bytes do
    // match, two negative sides whose product -1 * -2 * 4 matches 8, and a pixel count of 2^32,
    // which does not fit 32 bits. The third and fourth pass a plain length comparison, so the
    // sides need their own check.
    const Case cases[] = {{2, 2, 8}, {1, 1, 8}, {0, 1, 0}, {-1, -2, 8}, {65536, 65536, 8}};
    for (const auto& c : cases) {
        // A good bitmap is loaded before each case, otherwise the checks for an emptied canvas
        // would pass without the refusal having done anything.
        ASSERT_TRUE(canvas.initBitmapDC(2, 1, kTwoPixels.data(), kTwoPixels.size()));
        engine::ScopedLogCapture log;
        EXPECT_FALSE(canvas.initBitmapDC(c.width, c.height, kTwoPixels.data(), c.length)) << c.width;
        EXPECT_TRUE(log.contains(engine::LogPriority::Error, "nativeInitBitmapDC")) << c.width;
        // The earlier bitmap is gone too.
        EXPECT_FALSE(canvas.hasPixels());
        EXPECT_EQ(canvas.width(), 0);
    }
    // The length fits one pixel here, so the null pointer alone is the reason to refuse.
    EXPECT_FALSE(canvas.initBitmapDC(1, 1, nullptr, 4));
}

TEST(GuiCanvas, ImageFailsWhenTheRequestFailsOrDeliversNothing) {
    auto recording = std::make_unique<RecordingService>();
    // The pointer is taken before ownership moves to the canvas. It stays valid while this service
    // is installed, which lets the test change deliver between requests.
    RecordingService* r = recording.get();
    ScopedService service(std::move(recording));
    NativeBitmapCanvas& canvas = NativeBitmapCanvas::shared();

    // A bitmap left from before does not count as the answer to a new request.
    ASSERT_TRUE(canvas.initBitmapDC(2, 1, kTwoPixels.data(), kTwoPixels.size()));
    r->deliver = [](const VxGenGuiBitmapRequest&) { return true; };
    EXPECT_FALSE(VxGenGuiImage::create()->initWithCircle(8, 8, 3, {1, 0, 0, 1}, {0, 0, 0, 1}, 1));
    // The texture helper reports the same failure as a null texture.
    EXPECT_EQ(VxGenGuiUtils::textureCircleInRect(8, 8, 3, {1, 0, 0, 1}, {0, 0, 0, 1}, 1), nullptr);

    // The host method is missing: even a delivered bitmap is not taken.
    r->deliver = [](const VxGenGuiBitmapRequest&) {
        NativeBitmapCanvas::shared().initBitmapDC(2, 1, kTwoPixels.data(), kTwoPixels.size());
        return false;
    };
    EXPECT_FALSE(VxGenGuiImage::create()->initWithDrawable("title_puzzlesolved", true));
    EXPECT_EQ(VxGenGuiUtils::textureFromDrawable("title_puzzlesolved", true), nullptr);
    // The bitmap delivered along with the failure must not stay behind for a later request to
    // find.
    EXPECT_FALSE(canvas.hasPixels());
}

TEST(GuiCanvas, HelpersPassTheirArgumentsInTheHostsTerms) {
    // Declared before the service, so it is destroyed after the service that holds a pointer to
    // it.
    std::vector<VxGenGuiBitmapRequest> requests;
    auto recording = std::make_unique<RecordingService>();
    recording->requests = &requests;
    ScopedService service(std::move(recording));
    const Color4F red{1, 0, 0, 1};
    const Color4F blue{0, 0, 1, 0.5f};

    auto image = [] { return VxGenGuiImage::create(); };
    // No deliver function is set, so draw returns true without a bitmap. The init results are
    // ignored; what counts is the recorded request.
    image()->initWithTextInRect("left", "Arial", 20.7f, engine::TextAlignment::Left, 100.9f, 0, red, blue);
    image()->initWithTextInRect("centre", "Arial", 20, engine::TextAlignment::Center, 100, 50, red, blue);
    image()->initWithTextInRect("right", "Arial", 20, engine::TextAlignment::Right, 100, 50, red, blue);
    image()->initWithTextCenteredInRect("7", "Arial Narrow", 30.5f, 33.6f, red, blue, 28.9f);
    image()->initWithRoundedRect(80.9f, 40.2f, 6, 7, red, blue, 2);
    image()->initWithRoundedRectAlt(80, 40, 6, 7, blue, red, 3);
    image()->initWithCircle(20, 21, 8, red, blue, 1.5f);
    image()->initWithLine({12.8f, 9.9f}, {1, 2}, {11, 8}, 2.5f, blue);
    image()->initWithLineAlt({12, 9}, {1, 2}, {11, 8}, 2.5f, blue);
    image()->initWithDrawable("icon_puzzlesolved", true);
    ASSERT_EQ(requests.size(), 10u);

    EXPECT_EQ(requests[0].kind, Kind::TextInRect);
    // The host's alignment is a sign: -1 for left, 0 for centre, 1 for right.
    EXPECT_EQ(requests[0].alignment, -1);
    EXPECT_EQ(requests[1].alignment, 0);
    EXPECT_EQ(requests[2].alignment, 1);
    // Sizes are cut to whole numbers, not rounded: 20.7 becomes 20 and 100.9 becomes 100.
    EXPECT_EQ(requests[0].fontSize, 20);
    EXPECT_EQ(requests[0].width, 100);
    EXPECT_EQ(requests[0].height, 0);
    EXPECT_EQ(requests[0].text, "left");
    EXPECT_EQ(requests[0].color, red);
    EXPECT_EQ(requests[0].color2, blue);

    EXPECT_EQ(requests[3].kind, Kind::CharCenteredInRect);
    EXPECT_EQ(requests[3].font, "Arial Narrow");
    EXPECT_EQ(requests[3].width, 30);
    EXPECT_EQ(requests[3].height, 33);
    EXPECT_EQ(requests[3].fontSize, 28);

    EXPECT_EQ(requests[4].kind, Kind::RoundedRect);
    EXPECT_EQ(requests[4].width, 80);
    EXPECT_EQ(requests[4].height, 40);
    EXPECT_EQ(requests[4].radiusX, 6);
    EXPECT_EQ(requests[4].radiusY, 7);
    EXPECT_EQ(requests[4].strokeWidth, 2);
    EXPECT_EQ(requests[5].kind, Kind::RoundedRectAlt);
    // The colours are passed the other way round from the request before, so a fixed or swapped
    // order would be noticed.
    EXPECT_EQ(requests[5].color, blue);
    EXPECT_EQ(requests[5].color2, red);

    EXPECT_EQ(requests[6].kind, Kind::Circle);
    // A circle has one radius, which travels in radiusX.
    EXPECT_EQ(requests[6].radiusX, 8);
    EXPECT_EQ(requests[6].width, 20);
    EXPECT_EQ(requests[6].height, 21);
    EXPECT_EQ(requests[6].strokeWidth, 1.5f);

    EXPECT_EQ(requests[7].kind, Kind::Line);
    // The size 12.8 by 9.9 is cut to 12 by 9, while the stroke width keeps its fraction.
    EXPECT_EQ(requests[7].width, 12);
    EXPECT_EQ(requests[7].height, 9);
    EXPECT_EQ(requests[7].from, (engine::Vec2{1, 2}));
    EXPECT_EQ(requests[7].to, (engine::Vec2{11, 8}));
    EXPECT_EQ(requests[7].strokeWidth, 2.5f);
    EXPECT_EQ(requests[7].color, blue);
    EXPECT_EQ(requests[8].kind, Kind::LineAlt);

    EXPECT_EQ(requests[9].kind, Kind::Drawable);
    EXPECT_EQ(requests[9].text, "icon_puzzlesolved");
    EXPECT_TRUE(requests[9].flag);
}

}  // namespace
