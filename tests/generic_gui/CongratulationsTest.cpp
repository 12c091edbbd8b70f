// The congratulations screen of a solved puzzle: where the board goes, the play time,
// the previous and next buttons and what touching the screen does.
#include <gtest/gtest.h>

#include "GenGuiTestSupport.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "generic/gui/VxGenGuiCongratulationsText.h"

using engine::Rect;
using engine::Vec2;
using guitest::GuiFixture;

namespace {

class CongratulationsTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        if (!useGL()) GTEST_SKIP() << "no EGL display or GL ES 2.0 context available (labels need textures)";
        data->host.answer("getNativeLocalizedString", std::string("Solved in %d:%02d:%02d"));
    }
    // Plays every empty cell, the first move after the clock ran for a while: the play
    // time ends at seconds.
    void solveInPlay(int64_t seconds) {
        play();
        clock.advance(double(seconds - puzzle->getPlayTime()));
        for (int32_t cell = emptyCell(); cell >= 0; cell = emptyCell()) {
            model->setCellCurrent(cell, std::abs(model->getCellSolution(cell)), true, nullptr);
        }
        ASSERT_TRUE(model->getIsSolved());
    }
    engine::Node* layer() const {
        return background ? background->childByTag(kVxGenCongratulationsTag) : nullptr;
    }
    engine::Menu* menu() const {
        if (!layer()) return nullptr;
        for (const auto& child : layer()->children()) {
            if (auto* m = dynamic_cast<engine::Menu*>(child.get())) return m;
        }
        return nullptr;
    }
    engine::MenuItem* button(int tag) const {
        return menu() ? dynamic_cast<engine::MenuItem*>(menu()->childByTag(tag)) : nullptr;
    }
};

TEST_F(CongratulationsTest, TheTimerTextFillsTheHostsFormatSafely) {
    struct Case {
        const char* format;
        int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {"Solved in %d:%02d:%02d", 3725, "Solved in 1:02:05"},
        {"%1$d h %2$02d min %3$02d s", 3725, "1 h 02 min 05 s"},
        {"%3$d s, %1$d h", 3725, "5 s, 1 h"},
        {"%ld:%02i:%02u", 59, "0:00:59"},
        {"100%% in %d", 7200, "100% in 2"},
        // Conversions that are not integers, or that ask for a fourth value, stay as written.
        {"%s%n%p %d", 3725, "%s%n%p 1"},
        {"%d %d %d %d", 3725, "1 2 5 %d"},
        {"%4$d", 1, "%4$d"},
        {"%999999999d", 1, "%999999999d"},
        {"trailing %", 1, "trailing %"},
        {"", 3725, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VxGenGuiCongratulationsText::formatTime(c.format, c.seconds), c.text) << c.format;
    }
}

TEST_F(CongratulationsTest, ASolvedPuzzleOpensSmallInTheBoundsWithTheScreen) {
    ASSERT_TRUE(openPuzzle());
    solveInPlay(3725);
    ASSERT_TRUE(show({320, 480}));
    EXPECT_NEAR(board->scale(), board->getMinZoom(), 1e-6);
    const Rect bounds = board->getBoardCongratulationsBoundsForWinSize({320, 480});
    EXPECT_NEAR(board->position().x + 297 * board->scale() / 2, bounds.midX(), 1e-3);
    EXPECT_NEAR(board->position().y + 297 * board->scale(), bounds.maxY(), 1e-3);
    EXPECT_FALSE(board->getCursor()->isVisible());
    EXPECT_FALSE(board->isTouchEnabled());

    ASSERT_NE(layer(), nullptr);
    auto* time = dynamic_cast<engine::Label*>(layer()->childByTag(kVxGenCongratulationsTimeTag));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->string(), "Solved in 1:02:05");
    EXPECT_TRUE(time->isVisible());
    EXPECT_EQ(time->color(), (engine::Color3B{91, 87, 87}));
    // Its bottom is 10u (u = density / 2) above the board.
    const Vec2 labelBottom = time->convertToWorldSpace(Vec2(time->contentSize().width / 2, 0));
    EXPECT_NEAR(labelBottom.y, board->getBoardFrame().maxY() + 5, 1e-3);

    // Above the time the title, then the icon, each 10u higher than the top of the one below.
    std::vector<engine::Sprite*> images;
    for (const auto& child : layer()->children()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (sprite && sprite != time && !dynamic_cast<engine::Label*>(sprite)) images.push_back(sprite);
    }
    ASSERT_EQ(images.size(), 2u);
    EXPECT_NEAR(images[0]->position().y, time->position().y + time->contentSize().height + 5, 1e-3);
    EXPECT_NEAR(images[1]->position().y, images[0]->position().y + images[0]->contentSize().height + 5, 1e-3);
    EXPECT_GT(images[0]->contentSize().width, 0);

    // Hiding the time in the settings hides the label.
    engine::UserDefaults::shared().setBool("Settings-ShowTime", false);
    engine::NotificationCenter::shared().post("preferencesChanged");
    EXPECT_FALSE(time->isVisible());

    // A board that is no longer solved loses the screen.
    board->clearCongratulations();
    EXPECT_EQ(layer(), nullptr);
    EXPECT_TRUE(board->isTouchEnabled());
}

struct VolumePlace {
    const char* volume;
    int32_t size, index;
    bool buttons, prev, next;
};

class CongratulationsButtonsTest : public CongratulationsTest, public ::testing::WithParamInterface<VolumePlace> {};

TEST_P(CongratulationsButtonsTest, PreviousAndNextFollowThePuzzlesPlaceInItsVolume) {
    const VolumePlace& c = GetParam();
    ASSERT_TRUE(openPuzzle("classic", c.volume, c.size, c.index));
    model->solve();
    ASSERT_TRUE(show({320, 480}));
    ASSERT_NE(menu(), nullptr);
    ASSERT_NE(menu()->childByTag(kVxGenCongratulationsBackgroundTag), nullptr);
    EXPECT_EQ(button(1) != nullptr, c.buttons);
    EXPECT_EQ(button(2) != nullptr, c.buttons);
    if (!c.buttons) return;
    EXPECT_EQ(button(1)->isEnabled(), c.prev);
    EXPECT_EQ(button(2)->isEnabled(), c.next);
    // Both buttons share one rounded background 72u high, and are 13u apart about the
    // board's centre line.
    auto* prev = dynamic_cast<engine::MenuItemSprite*>(button(1));
    auto* next = dynamic_cast<engine::MenuItemSprite*>(button(2));
    ASSERT_TRUE(prev && next);
    auto* face = dynamic_cast<engine::Sprite*>(prev->normalImage());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->texture(), dynamic_cast<engine::Sprite*>(next->disabledImage())->texture());
    // Tinted from the family colours, 0 (black) without an application: the pushed state
    // lightened at opacity 110.
    EXPECT_EQ(face->color(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(prev->selectedImage()->color(), (engine::Color3B{145, 145, 145}));
    EXPECT_FLOAT_EQ(prev->contentSize().height, 36);
    EXPECT_FLOAT_EQ(prev->contentSize().width, next->contentSize().width);
    const Rect p = prev->boundingBox(), n = next->boundingBox();
    EXPECT_NEAR(n.minX() - p.maxX(), 6.5f, 1e-3);
    EXPECT_NEAR((p.maxX() + n.minX()) / 2, layer()->convertToNodeSpace(
                                               Vec2(board->getBoardFrame().midX(), 0)).x, 1e-3);
    // Bottoms 2 x 28u above the window's bottom.
    EXPECT_NEAR(menu()->convertToWorldSpace(p.origin).y, 28, 1e-3);

    // Activating a button asks the host only when there is such a puzzle.
    data->host.clearCalls();
    button(1)->activate();
    button(2)->activate();
    EXPECT_EQ(data->host.callsOf("onNativePlayPrevPuzzle").size(), c.index > 0 ? 1u : 0u);
    EXPECT_EQ(data->host.callsOf("onNativePlayNextPuzzle").size(), c.index < c.size - 1 ? 1u : 0u);

    // A tap on each button does what the button shows: a disabled one does nothing at all,
    // and its tap does not fall through to the screen (which would leave the puzzle).
    for (int tag : {1, 2}) {
        data->host.clearCalls();
        const Rect box = button(tag)->boundingBox();
        const Vec2 v = engine::Director::shared().convertToUI(menu()->convertToWorldSpace({box.midX(), box.midY()}));
        touch("began", v);
        touch("ended", v);
        const bool enabled = tag == 1 ? c.prev : c.next;
        EXPECT_EQ(data->host.callsOf("onNativeExitPuzzle").size(), 0u) << "button " << tag;
        EXPECT_EQ(data->host.callsOf(tag == 1 ? "onNativePlayPrevPuzzle" : "onNativePlayNextPuzzle").size(),
                  enabled ? 1u : 0u)
            << "button " << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, CongratulationsButtonsTest,
                         ::testing::Values(VolumePlace{"volume", 10, 0, true, false, true},
                                           VolumePlace{"volume", 10, 9, true, true, false},
                                           VolumePlace{"volume", 10, 3, true, true, true},
                                           VolumePlace{"volume", 1, 0, true, false, false},
                                           VolumePlace{"2026WeeklyBonus", 10, 3, false, false, false}));

TEST_F(CongratulationsTest, TouchingTheScreenLeavesThePuzzle) {
    ASSERT_TRUE(openPuzzle());
    model->solve();
    ASSERT_TRUE(show({320, 480}));
    ASSERT_NE(menu(), nullptr);
    data->host.clearCalls();
    const Vec2 v = engine::Director::shared().convertToUI({5, 470});
    touch("began", v);
    touch("ended", v);
    EXPECT_EQ(data->host.callsOf("onNativeExitPuzzle").size(), 1u);
    EXPECT_EQ(board->events, std::vector<std::string>{});
}

}  // namespace
