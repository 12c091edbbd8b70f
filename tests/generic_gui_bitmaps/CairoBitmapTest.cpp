/*
 * Draws bitmaps with the cairo service and checks the pixels that end up in a VxGenGuiImage. The
 * fixture takes the JavaVM away and adds the test data as a search path; each test then asks an
 * image to initialise itself and samples the result with at and near, or measures the drawn area
 * with inkBox. Pixels are premultiplied RGBA with y counted from the top, so expected colours are
 * already multiplied by alpha. Tolerances are wide where a sampled pixel lies on an antialiased
 * edge.
 */
#include <gtest/gtest.h>

#include "BitmapTestSupport.h"
#include "engine/base/Log.h"
#include "engine/jni/JniBridge.h"
#include "engine/platform/Resources.h"
#include "generic/gui/NativeBitmapCanvas.h"
#include "generic/gui/VxGenGuiCairoBitmapService.h"
#include "generic/gui/VxGenGuiImage.h"

using namespace bitmaptest;
using engine::Color4B;
using engine::Color4F;
using engine::RefPtr;

namespace {

// Without a JavaVM the canvas draws with cairo.
class GuiCairoBitmaps : public ::testing::Test {
protected:
    void SetUp() override {
        // The JavaVM has to be gone before the canvas is asked for its service. The cast then
        // proves that cairo was chosen; if it fails, the fatal assertion in SetUp keeps the test
        // body from running.
        engine::jni::setJavaVM(nullptr);
        engine::Resources::addSearchPath(SUDOKU_TEST_DATA_DIR);
        ASSERT_NE(dynamic_cast<VxGenGuiCairoBitmapService*>(&NativeBitmapCanvas::shared().service()), nullptr);
    }
    static RefPtr<VxGenGuiImage> image() { return VxGenGuiImage::create(); }
};

const Color4F kRed{1, 0, 0, 1};
const Color4F kClear{0, 0, 0, 0};
const Color4F kBlack{0, 0, 0, 1};

TEST_F(GuiCairoBitmaps, ShapesFillAndStrokeWhereAsked) {
    auto circle = image();
    // The centre is (20, 15) and the radius 10, so the rim crosses row 15 at x = 30 and the stroke
    // of 2 covers 29 to 31. Pixel (20, 2) is about 13 above the centre, beyond the stroke.
    ASSERT_TRUE(circle->initWithCircle(40, 30, 10, kRed, {0, 0, 1, 1}, 2));
    EXPECT_EQ(circle->width(), 40);
    EXPECT_EQ(circle->height(), 30);
    EXPECT_TRUE(near(at(*circle, 20, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(*circle, 30, 15), {0, 0, 255, 255}, 40));  // on the rim, stroke centred on it
    EXPECT_TRUE(near(at(*circle, 20, 2), {0, 0, 0, 0}));
    EXPECT_TRUE(near(at(*circle, 0, 0), {0, 0, 0, 0}));

    // Half-transparent fills arrive premultiplied.
    auto half = image();
    // Red and alpha both become 255 * 0.5, about 128. With radius 0 there is no cut corner, so (0,
    // 0) has the fill as well.
    ASSERT_TRUE(half->initWithRoundedRect(20, 10, 0, 0, {1, 0, 0, 0.5f}, kClear, 0));
    EXPECT_TRUE(near(at(*half, 10, 5), {128, 0, 0, 128}, 2));
    EXPECT_TRUE(near(at(*half, 0, 0), {128, 0, 0, 128}, 2));

    // Corners are cut by the radius; the stroke lies along the inside of the edge.
    auto rounded = image();
    // The stroke of 4 takes the outer four rows and columns, which makes row 1 and column 1 black.
    // Pixel (0, 0) is about 16 away from the corner's centre (12, 12), more than the radius of 12.
    ASSERT_TRUE(rounded->initWithRoundedRect(60, 30, 12, 12, {1, 1, 1, 1}, kBlack, 4));
    EXPECT_TRUE(near(at(*rounded, 0, 0), {0, 0, 0, 0}));
    EXPECT_TRUE(near(at(*rounded, 30, 15), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(*rounded, 30, 1), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(*rounded, 1, 15), {0, 0, 0, 255}));

    // The alternative fill is lighter at the top than at the bottom.
    auto alt = image();
    ASSERT_TRUE(alt->initWithRoundedRectAlt(40, 40, 4, 4, {0, 0.4f, 0.8f, 1}, kClear, 0));
    // The base colour has no red, so red at the top can come only from the lightening. The bytes
    // widen to int before 40 is added, so the sum cannot wrap.
    EXPECT_GT(at(*alt, 20, 3).r, at(*alt, 20, 36).r + 40);
    EXPECT_EQ(at(*alt, 20, 36).a, 255);

    auto star = image();
    ASSERT_TRUE(star->initWithStar(40, 40, kRed));
    EXPECT_TRUE(near(at(*star, 20, 20), {255, 0, 0, 255}));
    // The tip is narrow and covers its pixels only partly, hence the tolerance of 60.
    EXPECT_TRUE(near(at(*star, 20, 2), {255, 0, 0, 255}, 60));  // the top point
    EXPECT_TRUE(near(at(*star, 2, 38), {0, 0, 0, 0}));

    auto cross = image();
    ASSERT_TRUE(cross->initWithX(30, 30, 20, kBlack, 3));
    EXPECT_TRUE(near(at(*cross, 15, 15), {0, 0, 0, 255}));
    // Row 7 is eight above the centre, where diagonal arms are eight columns to either side;
    // column 15 lies clear between them.
    EXPECT_TRUE(near(at(*cross, 15, 7), {0, 0, 0, 0}));

    auto gradient = image();
    ASSERT_TRUE(gradient->initWithCircleGradient(40, 40, 18, {1, 1, 1, 1}, {0, 0, 1, 1}, 0));
    EXPECT_GT(at(*gradient, 20, 20).r, 200);
    // Pixel (20, 36) is about 16 from the centre of a disc of radius 18. On an even blend from
    // white to blue, red has dropped to roughly 255 * 2 / 18, about 28, while blue stays full.
    EXPECT_LT(at(*gradient, 20, 36).r, 60);
    EXPECT_GT(at(*gradient, 20, 36).b, 200);
}

TEST_F(GuiCairoBitmaps, LinesRunInTheBitmapsCoordinatesFromTheTop) {
    auto line = image();
    // A line of width 2 at y = 2 covers rows 1 and 2. With y counted from the bottom it would land
    // on rows 17 and 18, which the check of row 17 would notice.
    ASSERT_TRUE(line->initWithLine({20, 20}, {2, 2}, {18, 2}, 2, kBlack));
    EXPECT_TRUE(near(at(*line, 10, 2), {0, 0, 0, 255}, 10));
    EXPECT_TRUE(near(at(*line, 10, 17), {0, 0, 0, 0}));
    // Flat ends stop at the end points, round ends reach past them.
    EXPECT_EQ(at(*line, 1, 2).a, 0);
    auto round = image();
    ASSERT_TRUE(round->initWithLineAlt({20, 20}, {2, 2}, {18, 2}, 2, kBlack));
    // The round end has radius 1 around (2, 2) and covers about three quarters of pixel (1, 2), so
    // its alpha is near 200.
    EXPECT_GT(at(*round, 1, 2).a, 100);
}

TEST_F(GuiCairoBitmaps, TextWrapsAlignsAndCentres) {
    // Height 0: as tall as the lines.
    auto one = image();
    ASSERT_TRUE(one->initWithTextInRect("Naked pair", "Helvetica", 20, engine::TextAlignment::Left, 300, 0, kBlack,
                                        kClear));
    EXPECT_EQ(one->width(), 300);
    EXPECT_GE(one->height(), 20);
    EXPECT_LE(one->height(), 26);
    // Words wider than the line keep a line each; a line break always starts a line.
    auto three = image();
    // Width 10 is too narrow for any of the words, which gives the lines "Naked", "pair" and
    // "row". The exact multiple of the one-line height shows that lines add no extra space between
    // them.
    ASSERT_TRUE(three->initWithTextInRect("Naked pair\nrow", "Helvetica", 20, engine::TextAlignment::Left, 10, 0,
                                          kBlack, kClear));
    EXPECT_EQ(three->height(), 3 * one->height());
    auto two = image();
    ASSERT_TRUE(two->initWithTextInRect("Naked pair row", "Helvetica", 20, engine::TextAlignment::Left, 120, 0,
                                        kBlack, kClear));
    EXPECT_EQ(two->height(), 2 * one->height());

    const InkBox left = inkBox(*one);
    ASSERT_FALSE(left.empty());
    EXPECT_LE(left.x0, 3);
    EXPECT_LT(left.x1, 150);
    auto right = image();
    ASSERT_TRUE(right->initWithTextInRect("Naked pair", "Helvetica", 20, engine::TextAlignment::Right, 300, 0,
                                          kBlack, kClear));
    EXPECT_GE(inkBox(*right).x1, 295);
    auto centre = image();
    ASSERT_TRUE(centre->initWithTextInRect("Naked pair", "Helvetica", 20, engine::TextAlignment::Center, 300, 0,
                                           kBlack, kClear));
    const InkBox c = inkBox(*centre);
    EXPECT_NEAR((c.x0 + c.x1) / 2.0, 150, 3);

    // A height cuts the text off.
    auto cut = image();
    // Height 30 lies between one line (at most 26) and two (at least 40), so the image must keep
    // the asked height instead of growing with the text.
    ASSERT_TRUE(cut->initWithTextInRect("Naked pair in row three", "Helvetica", 20, engine::TextAlignment::Left, 80,
                                        30, kBlack, kClear));
    EXPECT_EQ(cut->height(), 30);

    // Centred: the ink sits in the middle both ways, in the text colour.
    auto digit = image();
    ASSERT_TRUE(digit->initWithTextCenteredInRect("7", "Arial", 40, 44, {1, 1, 1, 1}, kClear, 30));
    EXPECT_EQ(digit->width(), 40);
    EXPECT_EQ(digit->height(), 44);
    const InkBox d = inkBox(*digit);
    ASSERT_FALSE(d.empty());
    // Columns run from 0 to 39 and rows from 0 to 43, so the middles are 19.5 and 21.5.
    EXPECT_NEAR((d.x0 + d.x1) / 2.0, 19.5, 1.5);
    EXPECT_NEAR((d.y0 + d.y1) / 2.0, 21.5, 1.5);
    EXPECT_GT(d.y1 - d.y0, 15);
    bool white = false;
    // The stem of the 7 crosses the middle column at a row that depends on the font, so the whole
    // column is searched; one fully covered pixel is enough to prove the colour.
    for (int y = d.y0; y <= d.y1; ++y) white = white || near(at(*digit, (d.x0 + d.x1) / 2, y), {255, 255, 255, 255}, 8);
    EXPECT_TRUE(white);

    // A visible stroke rims the glyphs: the ink grows.
    auto rimmed = image();
    ASSERT_TRUE(rimmed->initWithTextCenteredInRect("7", "Arial", 40, 44, {1, 1, 1, 1}, kBlack, 30));
    const InkBox r = inkBox(*rimmed);
    // inkBox looks at alpha alone, so the black rim counts as ink just like the white glyph.
    EXPECT_LT(r.x0, d.x0);
    EXPECT_GT(r.y1, d.y1);
}

TEST_F(GuiCairoBitmaps, FontsMapLikeTheEngine) {
    // Narrow is narrower than the regular face; a face given as a file resolves too.
    auto regular = image();
    auto narrow = image();
    auto narrowFile = image();
    // Width 0 makes the image as wide as its text, so image widths compare the faces themselves.
    ASSERT_TRUE(regular->initWithTextInRect("Sudoku solved", "Arial", 30, engine::TextAlignment::Left, 0, 0,
                                            kBlack, kClear));
    ASSERT_TRUE(narrow->initWithTextInRect("Sudoku solved", "Arial Narrow", 30, engine::TextAlignment::Left, 0, 0,
                                           kBlack, kClear));
    ASSERT_TRUE(narrowFile->initWithTextInRect("Sudoku solved", "fonts/Arial Narrow.ttf", 30,
                                               engine::TextAlignment::Left, 0, 0, kBlack, kClear));
    EXPECT_LT(narrow->width(), regular->width() * 0.9);
    EXPECT_EQ(narrowFile->width(), narrow->width());
}

TEST_F(GuiCairoBitmaps, DrawablesComeFromResourcesAsDrawnOrAsASilhouette) {
    auto drawn = image();
    ASSERT_TRUE(drawn->initWithDrawable("half_blue", false));
    EXPECT_EQ(drawn->width(), 12);
    EXPECT_EQ(drawn->height(), 8);
    EXPECT_TRUE(near(at(*drawn, 2, 4), {0, 0, 255, 255}));
    // The right half of the drawing is red at half alpha, premultiplied to (128, 0, 0, 128). The
    // silhouette keeps that alpha but turns the colour white, so all four bytes are 128.
    EXPECT_TRUE(near(at(*drawn, 9, 4), {128, 0, 0, 128}, 2));
    auto silhouette = image();
    ASSERT_TRUE(silhouette->initWithDrawable("half_blue", true));
    EXPECT_TRUE(near(at(*silhouette, 2, 4), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(*silhouette, 9, 4), {128, 128, 128, 128}, 2));

    engine::ScopedLogCapture log;
    EXPECT_FALSE(image()->initWithDrawable("no_such_drawing", true));
    EXPECT_TRUE(log.contains(engine::LogPriority::Error, "no_such_drawing"));
    // A name that leaves the drawable folder and comes back must fail, although plain half_blue
    // loads.
    EXPECT_FALSE(image()->initWithDrawable("../drawable/half_blue", false));
}

TEST_F(GuiCairoBitmaps, ImpossibleSizesDeliverNothing) {
    EXPECT_FALSE(image()->initWithCircle(0, 10, 3, kRed, kRed, 1));
    EXPECT_FALSE(image()->initWithRoundedRect(10, -4, 2, 2, kRed, kRed, 1));
    // A cairo image surface allows at most 32767 pixels per side, so a width of 40000 cannot be
    // created.
    EXPECT_FALSE(image()->initWithLine({40000, 10}, {0, 0}, {1, 1}, 1, kRed));
    EXPECT_FALSE(image()->initWithTextInRect("", "Arial", 20, engine::TextAlignment::Left, 0, 0, kRed, kClear));
    EXPECT_FALSE(image()->initWithTextCenteredInRect("7", "Arial", 20, 20, kRed, kClear, 0));
}

}  // namespace
