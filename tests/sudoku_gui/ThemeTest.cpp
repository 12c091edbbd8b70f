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

// A pressed pad button and a locked one in the theme's tints; the lock outlives the pad
// being made again for a new theme.
TEST_P(ThemeTest, PressedAndLockedPadButtonsTakeThePalette) {
    ASSERT_TRUE(open(GetParam().puzzle, GetParam().device));
    auto tinted = [](engine::Color4B light, Color3B tint) {
        return Color3B{uint8_t(light.r * tint.r / 255), uint8_t(light.g * tint.g / 255), uint8_t(light.b * tint.b / 255)};
    };
    // Light: held, button 2 shows its pushed image; held on, it locks (and enters nothing).
    const Vec2 two = engine::Director::shared().convertToUI(padItemCenter(2));
    touch("began", two);
    step(0.05f);
    const engine::Color4B lightPushed = padFacePoint(*frame(), 2);
    for (int i = 0; i < 14; ++i) step(0.05f);
    touch("ended", two);
    step(0);
    ASSERT_EQ(board_->getLockedMenuItemTag(), 2);
    const engine::Color4B lightLocked = padFacePoint(*frame(), 2);
    EXPECT_FALSE(guitest::near(lightLocked, Color3B{lightPushed.r, lightPushed.g, lightPushed.b}, 20))
        << "the lock shows: " << guitest::describe(lightLocked);

    for (const char* theme : {"dark", "high-contrast"}) {
        choose(theme);
        const VxGenGuiPalette& palette = VxGenGuiPalette::forTheme(theme);
        EXPECT_EQ(board_->getLockedMenuItemTag(), 2) << theme << ": still locked";
        const engine::Color4B locked = padFacePoint(*frame(), 2);
        EXPECT_TRUE(guitest::near(locked, tinted(lightLocked, palette.padLockButton), 4))
            << theme << ": the locked button " << guitest::describe(locked);
        // Button 3 held: its pushed image in the palette's tint for pressed buttons.
        const Vec2 three = engine::Director::shared().convertToUI(padItemCenter(3));
        touch("began", three);
        step(0.05f);
        const engine::Color4B pushed = padFacePoint(*frame(), 3);
        touch("ended", three);  // a tap while a digit is locked unlocks it
        step(0);
        EXPECT_TRUE(guitest::near(pushed, tinted(lightPushed, palette.padButtonPushed), 4))
            << theme << ": the pressed button " << guitest::describe(pushed);
        if (board_->getLockedMenuItemTag() != 2) {
            touch("began", two);
            for (int i = 0; i < 15; ++i) step(0.05f);
            touch("ended", two);
            step(0);
        }
        ASSERT_EQ(board_->getLockedMenuItemTag(), 2) << theme << ": locked again";
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ThemeCase>& info) { return info.param.name; });

}  // namespace
