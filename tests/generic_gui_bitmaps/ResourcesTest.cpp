#include <gtest/gtest.h>

#include <string>

#include "BitmapTestSupport.h"
#include "engine/platform/Resources.h"
#include "engine/render/Image.h"

using bitmaptest::at;

namespace {

// Every image the views load by file name, with the size their layout assumes (0: any).
struct NamedImage {
    const char* name;
    int width;
    // 0: as high as wide.
    int height = 0;
};

TEST(GuiResources, EveryImageTheViewsLoadIsBuilt) {
    // The tests run with SUDOKU_RESOURCE_DIR at the build's resource folder.
    const NamedImage images[] = {
        {"sym32.png", 32},
        {"menubutton_normal.png", 96},
        {"menubutton_push.png", 96},
        // Two buttons high: the pencil toggle and the clear button beside a short top row.
        {"menubutton_pencil_normal.png", 96, 200},
        {"menubutton_pencil_push.png", 96, 200},
        {"menubutton_lock.png", 96},
        {"menubutton_pencil_lock.png", 96, 200},
        {"menubutton_pencil.png", 0},
        {"cursor_rounded.png", 0},
        {"cursor_rounded_sum.png", 0},
        {"cursor_rounded_irregular.png", 0},
    };
    for (const auto& image : images) {
        const std::string path = engine::Resources::fullPath(image.name);
        ASSERT_FALSE(path.empty()) << image.name;
        auto png = engine::Image::createWithPngFile(path);
        ASSERT_TRUE(png) << image.name;
        if (image.width) {
            EXPECT_EQ(png->width(), image.width) << image.name;
            EXPECT_EQ(png->height(), image.height ? image.height : image.width) << image.name;
        }
    }
    // Solid sprites stretch the texel at (2, 2): opaque white.
    auto sym = engine::Image::createWithPngFile(engine::Resources::fullPath("sym32.png"));
    ASSERT_TRUE(sym);
    EXPECT_TRUE(bitmaptest::near(at(*sym, 2, 2), {255, 255, 255, 255}, 0));
    // A cursor frame drawn for a 120-unit cell starting 7.5 % inside the image: square,
    // its ring within the cell.
    auto cursor = engine::Image::createWithPngFile(engine::Resources::fullPath("cursor_rounded.png"));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->width(), cursor->height());
    EXPECT_NEAR(cursor->width() * 0.85, 120, 1);
    EXPECT_GT(at(*cursor, cursor->width() / 2, int(cursor->height() * 0.075) + 6).a, 200);
    EXPECT_EQ(at(*cursor, 2, 2).a, 0);
}

TEST(GuiResources, DrawablesAreWhiteSoTheViewsTintThem) {
    for (const char* name : {"title_puzzlesolved", "icon_puzzlesolved", "barbutton_prev", "barbutton_next"}) {
        const std::string path = engine::Resources::fullPath(std::string("drawable/") + name + ".png");
        ASSERT_FALSE(path.empty()) << name;
        auto png = engine::Image::createWithPngFile(path);
        ASSERT_TRUE(png) << name;
        int ink = 0;
        int coloured = 0;
        for (int y = 0; y < png->height(); ++y) {
            for (int x = 0; x < png->width(); ++x) {
                const engine::Color4B p = at(*png, x, y);
                ink += p.a > 0;
                // Premultiplied white: every channel equals alpha.
                coloured += std::abs(p.r - p.a) > 1 || std::abs(p.g - p.a) > 1 || std::abs(p.b - p.a) > 1;
            }
        }
        EXPECT_GT(ink, png->width() * png->height() / 20) << name;
        EXPECT_EQ(coloured, 0) << name;
    }
}

}  // namespace
