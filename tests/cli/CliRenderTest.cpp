// sudoku render: a picture of the window's size, and not one file of the directory changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

using namespace clitest;

TEST(CliRender, DrawsTheWindowAndLeavesTheDirectoryAsItWas) {
    ScratchDir dir(classicPuzzle());
    // A played puzzle: progress, history and view state exist and must stay as they are.
    ASSERT_EQ(sudoku("play " + quote(dir.path()) + " --do 'set 0 1; mark 1 2'").exitCode, 0);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the snapshot is taken.
    std::ofstream(dir.file("gui.xml")) << "<gui><highlightValue value=\"1\"/></gui>\n";
    const auto before = dir.snapshot();
    // The pictures go to a folder of their own; written into the puzzle's directory, they would
    // change its snapshot themselves.
    ScratchDir out("");
    struct Case {
        std::string options;
        int width, height;
    };
    // Without options the picture is 720x1280; --device picks another window size and --size gives
    // it outright.
    for (const Case& c : {Case{"", 720, 1280}, Case{"--device tablet --errors", 1200, 1600},
                          Case{"--size 360x640", 360, 640}}) {
        const std::string png = out.path() + "/board.png";
        CliRun r = sudoku("render " + quote(dir.path()) + " " + quote(png) + " " + c.options);
        ASSERT_EQ(r.exitCode, 0) << c.options << ": " << r.out;
        auto picture = engine::Image::createWithPngFile(png);
        ASSERT_TRUE(picture) << c.options;
        EXPECT_EQ(picture->width(), c.width) << c.options;
        EXPECT_EQ(picture->height(), c.height) << c.options;
        // Compared after each render, so a change is reported with the options that caused it.
        EXPECT_EQ(dir.snapshot(), before) << c.options;
    }
}

TEST(CliRender, TheHintChangesThePictureButNoFile) {
    ScratchDir dir(classicPuzzle());
    const auto before = dir.snapshot();
    ScratchDir out("");
    const std::string plain = out.path() + "/plain.png", hinted = out.path() + "/hint.png";
    // The two renders differ only in --hint, so any difference between the pictures comes from the
    // hint.
    ASSERT_EQ(sudoku("render " + quote(dir.path()) + " " + quote(plain)).exitCode, 0);
    CliRun r = sudoku("render " + quote(dir.path()) + " " + quote(hinted) + " --hint");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto a = engine::Image::createWithPngFile(plain), b = engine::Image::createWithPngFile(hinted);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    // The hint shades cells and opens its panel: a good part of the window differs.
    size_t differing = 0;
    // Every fourth pixel in both directions is enough for an estimate. The break leaves the
    // channel loop at the first difference, so a pixel counts once however many of its channels
    // differ.
    for (int y = 0; y < a->height(); y += 4)
        for (int x = 0; x < a->width(); x += 4)
            for (int c = 0; c < 4; ++c) {
                // Four bytes a pixel, row after row: at width 720, channel 0 of pixel (4, 4) is at
                // (4 * 720 + 4) * 4 = 11536.
                const size_t at = (size_t(y) * size_t(a->width()) + size_t(x)) * 4 + size_t(c);
                if (a->data()[at] != b->data()[at]) {
                    ++differing;
                    break;
                }
            }
    // More than a fiftieth of the samples must differ. At 720x1280 there are 180 * 320 = 57600
    // samples, so more than 1152; a few stray pixels don't pass for a hint.
    EXPECT_GT(differing, size_t(a->width() / 4) * size_t(a->height() / 4) / 50);
    EXPECT_EQ(dir.snapshot(), before);
}

TEST(CliRender, RefusesWhatItCannotDraw) {
    ScratchDir out("");
    // A directory that doesn't exist is invalid input (4); the bad option values below are usage
    // errors (2), tried on a good puzzle so that nothing else can be the cause.
    EXPECT_EQ(sudoku("render /nonexistent " + quote(out.path() + "/x.png")).exitCode, 4);
    ScratchDir dir(classicPuzzle());
    EXPECT_EQ(sudoku("render " + quote(dir.path()) + " " + quote(out.path() + "/x.png") + " --size 7").exitCode, 2);
    EXPECT_EQ(sudoku("render " + quote(dir.path()) + " " + quote(out.path() + "/x.png") + " --device watch").exitCode, 2);
    EXPECT_EQ(sudoku("render " + quote(dir.path()) + " " + quote(out.path() + "/x.png") + " --theme purple").exitCode, 2);
}

// --theme: the window's corner (the scene's background) in each theme's colour.
TEST(CliRender, ThemeColoursThePicture) {
    ScratchDir dir(classicPuzzle());
    ScratchDir out("");
    const struct {
        const char* theme;
        uint8_t r, g, b;
    } cases[] = {{"light", 232, 220, 202}, {"dark", 28, 26, 25}, {"high-contrast", 255, 255, 255}};
    for (const auto& c : cases) {
        const std::string png = out.path() + "/" + c.theme + ".png";
        // The size is fixed because the pixel read below is given in absolute coordinates: (2,
        // 630) lies close to the left edge and ten rows from the end of a 640-row picture.
        ASSERT_EQ(sudoku("render " + quote(dir.path()) + " " + quote(png) + " --size 360x640 --theme " + c.theme).exitCode, 0);
        auto picture = engine::Image::createWithPngFile(png);
        ASSERT_TRUE(picture);
        const uint32_t p = picture->pixelAt(2, 630);
        // A pixel holds red, green and blue from the top byte down; the shift drops the lowest
        // byte, which isn't compared. Light, 232, 220, 202, is thus expected as 0xE8DCCA.
        EXPECT_EQ(p >> 8, uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b) << c.theme;
    }
}

// --json: where every cell and control is drawn, in frame pixels from the top-left. Each
// cell once, inside the picture and apart from the others; the controls the scene shows
// (the pad at rest, the hint's buttons with --hint) clear of the cells; and the picture
// agrees: a given digit's ink lies inside its cell's frame.
TEST(CliRender, JsonGivesWhereEveryCellAndControlIsDrawn) {
    struct Case {
        std::string variant, options;
        int width, height;
        const char* control;  // the kind of control the scene shows
    };
    // The kind of control follows from the options: cases with --hint must show the hint's
    // buttons, the others the pad. The sizes must match the options too, as they are the bounds
    // for every frame.
    for (const Case& c : {Case{"0", "", 720, 1280, "pad"}, Case{"2", "--device tablet", 1200, 1600, "pad"},
                          Case{"5", "--size 360x640", 360, 640, "pad"}, Case{"6", "--hint", 720, 1280, "hint"},
                          Case{"9", "--device tablet --hint", 1200, 1600, "hint"}}) {
        ScratchDir dir(bundledOfVariant(c.variant));
        ScratchDir out("");
        const std::string png = out.path() + "/board.png";
        CliRun r = sudoku("render " + quote(dir.path()) + " " + quote(png) + " --json " + c.options);
        ASSERT_EQ(r.exitCode, 0) << c.options << ": " << r.out;
        const nlohmann::json layout = nlohmann::json::parse(r.out);
        auto picture = engine::Image::createWithPngFile(png);
        ASSERT_TRUE(picture);
        const auto frameOf = [](const nlohmann::json& e) {
            return engine::Rect(e["x"].get<float>(), e["y"].get<float>(), e["w"].get<float>(), e["h"].get<float>());
        };
        const auto inside = [&](const engine::Rect& f) {
            return f.minX() >= 0 && f.minY() >= 0 && f.maxX() <= float(c.width) && f.maxY() <= float(c.height) &&
                   f.size.width > 0 && f.size.height > 0;
        };
        // Frames overlap only when they share more than one pixel both across and down, so
        // neighbours that touch or are off by a rounding are accepted. Cells from 0 to 40 and from
        // 39.5 to 80 share 0.5 and pass.
        const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
            return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > 1 &&
                   std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > 1;
        };
        const auto cells = layout["cells"];
        std::vector<engine::Rect> frames;
        for (size_t i = 0; i < cells.size(); ++i) {
            // Each entry's number must equal its position, which rules out gaps and duplicates. It
            // also makes `frames[i]` the frame of cell i, which the digit check below relies on.
            EXPECT_EQ(cells[i]["cell"].get<size_t>(), i) << c.variant;
            frames.push_back(frameOf(cells[i]));
            EXPECT_TRUE(inside(frames.back())) << c.variant << " cell " << i;
        }
        // Stops here when too few cells are listed; with an empty list the overlap checks would
        // pass without comparing anything.
        ASSERT_GE(frames.size(), 36u) << c.variant;
        for (size_t i = 0; i < frames.size(); ++i) {
            for (size_t j = i + 1; j < frames.size(); ++j) {
                EXPECT_FALSE(overlap(frames[i], frames[j])) << c.variant << " cells " << i << " and " << j;
            }
        }
        int shown = 0;
        for (const auto& control : layout["controls"]) {
            const engine::Rect f = frameOf(control);
            EXPECT_TRUE(inside(f)) << c.variant << " " << control.dump();
            // The comparison adds 1 for a control of the expected kind and 0 for others; those are
            // still checked for their place.
            shown += control["control"] == c.control;
            for (size_t i = 0; i < frames.size(); ++i) {
                EXPECT_FALSE(overlap(f, frames[i])) << c.variant << " " << control.dump() << " covers cell " << i;
            }
        }
        EXPECT_GE(shown, 2) << c.variant << ": " << layout["controls"].dump();
        // The first given's digit: dark ink inside its frame (frames count rows from the top).
        CliRun show = sudoku("show --json " + quote(dir.path()));
        const auto current = nlohmann::json::parse(show.out)["current"];
        for (size_t i = 0; i < current.size(); ++i) {
            // Givens are negative in `current`; zero and positive values are passed over, and the
            // break below ends the search after the first given.
            if (current[i].get<int>() >= 0) continue;
            const engine::Rect f = frames.at(i);
            int ink = 0;
            // Two pixels are left out on every side, so that lines drawn along the cell's edge
            // don't count as the digit's ink.
            for (int y = int(f.minY()) + 2; y < int(f.maxY()) - 2; ++y) {
                for (int x = int(f.minX()) + 2; x < int(f.maxX()) - 2; ++x) {
                    const uint32_t p = picture->pixelAt(x, y);
                    // Dark means red and green both below 110; blue is ignored. The light
                    // background's 232 and 220 are far above that.
                    ink += (p >> 24) < 110 && ((p >> 16) & 0xff) < 110;
                }
            }
            EXPECT_GT(ink, 4) << c.variant << ": no digit inside cell " << i << "'s frame";
            break;
        }
    }
}
