// sudoku render: a picture of the window's size, and not one file of the directory changed.
#include <gtest/gtest.h>

#include <fstream>

#include "CliRunner.h"
#include "engine/render/Image.h"

using namespace clitest;

TEST(CliRender, DrawsTheWindowAndLeavesTheDirectoryAsItWas) {
    ScratchDir dir(classicPuzzle());
    // A played puzzle: progress, history and view state exist and must stay as they are.
    ASSERT_EQ(sudoku("play " + quote(dir.path()) + " --do 'set 0 1; mark 1 2'").exitCode, 0);
    // The temporary stream closes at the end of this statement, so the view state is on disk
    // before the snapshot is taken. Written later, it would itself count as a change.
    std::ofstream(dir.file("gui.xml")) << "<gui><highlightValue value=\"1\"/></gui>\n";
    const auto before = dir.snapshot();
    ScratchDir out("");
    struct Case {
        std::string options;
        int width, height;
    };
    // The cases cover the default window, a named device and an explicit size. Each pass
    // overwrites the same picture, which lies outside the puzzle's directory and so cannot disturb
    // the snapshot.
    for (const Case& c : {Case{"", 720, 1280}, Case{"--device tablet --errors", 1200, 1600},
                          Case{"--size 360x640", 360, 640}}) {
        const std::string png = out.path() + "/board.png";
        CliRun r = sudoku("render " + quote(dir.path()) + " " + quote(png) + " " + c.options);
        ASSERT_EQ(r.exitCode, 0) << c.options << ": " << r.out;
        auto picture = engine::Image::createWithPngFile(png);
        ASSERT_TRUE(picture) << c.options;
        EXPECT_EQ(picture->width(), c.width) << c.options;
        EXPECT_EQ(picture->height(), c.height) << c.options;
        EXPECT_EQ(dir.snapshot(), before) << c.options;
    }
}

TEST(CliRender, TheHintChangesThePictureButNoFile) {
    ScratchDir dir(classicPuzzle());
    const auto before = dir.snapshot();
    ScratchDir out("");
    const std::string plain = out.path() + "/plain.png", hinted = out.path() + "/hint.png";
    ASSERT_EQ(sudoku("render " + quote(dir.path()) + " " + quote(plain)).exitCode, 0);
    CliRun r = sudoku("render " + quote(dir.path()) + " " + quote(hinted) + " --hint");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto a = engine::Image::createWithPngFile(plain), b = engine::Image::createWithPngFile(hinted);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    // The hint shades cells and opens its panel: a good part of the window differs.
    size_t differing = 0;
    // Samples every fourth pixel in both directions, which is enough for an estimate. The break
    // leaves the channel loop at the first difference, so a pixel counts once even when several
    // channels differ.
    for (int y = 0; y < a->height(); y += 4)
        for (int x = 0; x < a->width(); x += 4)
            for (int c = 0; c < 4; ++c) {
                // Rows follow one another with four bytes a pixel: at width 720, channel 0 of x 4,
                // y 8 is at (8 * 720 + 4) * 4 = 23056.
                const size_t at = (size_t(y) * size_t(a->width()) + size_t(x)) * 4 + size_t(c);
                if (a->data()[at] != b->data()[at]) {
                    ++differing;
                    break;
                }
            }
    // More than a fiftieth of the samples must differ. A 720 x 1280 picture has 180 * 320 = 57600
    // samples, so over 1152 of them.
    EXPECT_GT(differing, size_t(a->width() / 4) * size_t(a->height() / 4) / 50);
    EXPECT_EQ(dir.snapshot(), before);
}

TEST(CliRender, RefusesWhatItCannotDraw) {
    ScratchDir out("");
    // Exit code 4 stands for a puzzle that cannot be opened, 2 for an option value that is not
    // accepted. The last two calls use a real puzzle, so only the option can be the cause.
    EXPECT_EQ(sudoku("render /nonexistent " + quote(out.path() + "/x.png")).exitCode, 4);
    ScratchDir dir(classicPuzzle());
    EXPECT_EQ(sudoku("render " + quote(dir.path()) + " " + quote(out.path() + "/x.png") + " --size 7").exitCode, 2);
    EXPECT_EQ(sudoku("render " + quote(dir.path()) + " " + quote(out.path() + "/x.png") + " --device watch").exitCode, 2);
}
