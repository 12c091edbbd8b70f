// The colour theme chosen by "Settings-Theme": the board draws in its palette from the
// start and redraws live when the host reports changed preferences.
#include <gtest/gtest.h>

#include "SudGuiTestSupport.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/gui/VxGenGuiPalette.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Color3B;
using engine::Vec2;
using guitest::BoardViewFixture;

namespace {

struct ThemeCase {
    const char* name;
    const char* puzzle;
    guitest::Device device;
};

const ThemeCase kCases[] = {
    {"classic_phone", "sudoku001/sudoku00101", guitest::kPhone},
    {"oddeven_tablet", "sudoku771/sudoku77101", guitest::kTablet},
    {"chain_phone", "sudoku991/sudoku99101", guitest::kPhone},
};

class ThemeTest : public BoardViewFixture, public ::testing::WithParamInterface<ThemeCase> {
protected:
    void TearDown() override {
        engine::UserDefaults::shared().setString("Settings-Theme", "light");
        BoardViewFixture::TearDown();
    }
    void choose(const char* theme) {
        engine::UserDefaults::shared().setString("Settings-Theme", theme);
        engine::NotificationCenter::shared().post(NOTIFY_ACTION_PREFERENCES_CHANGED);
        step(0);
    }
    // A corner of an empty cell that is no special cell: the board's own background.
    Vec2 backgroundPoint() const {
        const float cs = float(board_->getCellSizePub());
        for (int32_t c = 0; c < model_->getCellsCount(); ++c) {
            if (model_->getCellCurrent(c) == 0 && model_->specialCellType(c).empty() && board_->chainOfCell(c) < 0) {
                return board_->getCellAnchorByIdx(c) + Vec2(0.08f * cs, 0.08f * cs);
            }
        }
        // Every cell of a chain puzzle belongs to a chain: a corner is still free of its band.
        return board_->getCellAnchorByIdx(0) + Vec2(0.08f * cs, 0.08f * cs);
    }
    // The window rectangle of a pad button, and a point of its face clear of its digit and outline.
    engine::Rect padBox(int tag) const {
        VxGenGuiBoardMenu* menu = board_->getPadMenu();
        engine::Node* item = menu ? menu->childByTag(tag) : nullptr;
        if (!item) return {};
        const engine::Rect box = item->boundingBox();
        const Vec2 a = menu->convertToWorldSpace(box.origin);
        const Vec2 b = menu->convertToWorldSpace({box.maxX(), box.maxY()});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    engine::Color4B padFacePoint(const engine::Image& frame, int tag) const {
        const engine::Rect r = padBox(tag);
        return guitest::pixelAt(frame, int(r.origin.x + 0.16f * r.size.width), int(r.midY()));
    }
    // Pixels of the window rectangle near the colour.
    static int countNearIn(const engine::Image& frame, engine::Rect r, Color3B colour, int tolerance) {
        int n = 0;
        for (int y = int(r.origin.y); y < int(r.maxY()); ++y) {
            for (int x = int(r.origin.x); x < int(r.maxX()); ++x) n += guitest::near(guitest::pixelAt(frame, x, y), colour, tolerance);
        }
        return n;
    }
    int32_t firstGiven() const {
        for (int32_t c = 0; c < model_->getCellsCount(); ++c) {
            if (model_->getCellCurrent(c) < 0) return c;
        }
        return -1;
    }
};

TEST_P(ThemeTest, EachThemeDrawsInItsPaletteAndLightComesBackExactly) {
    ASSERT_TRUE(open(GetParam().puzzle, GetParam().device));
    board_->getCursor()->setVisible(false);
    const Vec2 point = backgroundPoint();
    const int32_t given = firstGiven();
    ASSERT_GE(given, 0);
    // Outside the board: the scene's background.
    const Vec2 outside = board_->getCellAnchorByIdx(0) - Vec2(2 * board_->getBoardLineWidth() + 2, 0);
    auto light = frame();
    EXPECT_TRUE(guitest::near(colorAt(*light, point), kVxGenGuiLightPalette.boardBackground, 4))
        << guitest::describe(colorAt(*light, point));
    const engine::Color4B lightOutside = colorAt(*light, outside);
    // The pad: a button's face as drawn, its digit in the face colour.
    ASSERT_GT(padBox(1).size.width, 20) << "no pad button 1";
    const engine::Color4B lightFace = padFacePoint(*light, 1);
    EXPECT_GT(lightFace.r, 200) << guitest::describe(lightFace);
    EXPECT_GT(countNearIn(*light, padBox(1), kVxGenGuiLightPalette.padFace, 24), 20) << "light: the pad's digit";

    for (const char* theme : {"dark", "high-contrast"}) {
        choose(theme);
        const VxGenGuiPalette& palette = VxGenGuiPalette::forTheme(theme);
        ASSERT_EQ(&board_->palette(), &palette) << theme;
        auto picture = frame();
        EXPECT_TRUE(guitest::near(colorAt(*picture, point), palette.boardBackground, 4))
            << theme << ": " << guitest::describe(colorAt(*picture, point));
        EXPECT_TRUE(guitest::near(colorAt(*picture, outside), palette.sceneBackground, 4))
            << theme << ": " << guitest::describe(colorAt(*picture, outside));
        EXPECT_GT(countNear(*picture, cellInterior(given), palette.grid, 12), 4) << theme << ": the given digit";
        // The pad's buttons in the palette's tint of their light pixels, the digit in its face colour.
        const engine::Color4B face = padFacePoint(*picture, 1);
        const Color3B tinted{uint8_t(lightFace.r * palette.padButton.r / 255), uint8_t(lightFace.g * palette.padButton.g / 255),
                             uint8_t(lightFace.b * palette.padButton.b / 255)};
        EXPECT_TRUE(guitest::near(face, tinted, 4)) << theme << ": the pad's face " << guitest::describe(face);
        EXPECT_LT(face.r + face.g + face.b, lightFace.r + lightFace.g + lightFace.b - 200) << theme << ": a darker pad";
        EXPECT_GT(countNearIn(*picture, padBox(1), palette.padFace, 24), 20) << theme << ": the pad's digit";
    }

    // Back to light: the same picture as at the start.
    choose("light");
    board_->getCursor()->setVisible(false);  // the redraw shows the cursor again
    auto again = frame();
    EXPECT_TRUE(guitest::near(colorAt(*again, point), kVxGenGuiLightPalette.boardBackground, 4));
    const engine::Color4B back = colorAt(*again, outside);
    EXPECT_EQ(std::tie(back.r, back.g, back.b), std::tie(lightOutside.r, lightOutside.g, lightOutside.b));
    ASSERT_EQ(light->width(), again->width());
    int differing = 0;
    for (int y = 0; y < light->height(); y += 2) {
        for (int x = 0; x < light->width(); x += 2) differing += light->pixelAt(x, y) != again->pixelAt(x, y);
    }
    EXPECT_EQ(differing, 0) << "light after dark is not the light picture";
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ThemeCase>& info) { return info.param.name; });

}  // namespace
