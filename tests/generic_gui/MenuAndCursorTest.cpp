// The input menu's long press and the window-bounded cursor.
#include <gtest/gtest.h>

#include "GenGuiTestSupport.h"
#include "generic/gui/VxGenGuiBoardMenu.h"

using engine::Vec2;

namespace {

// A menu with one 40 x 40 button at (100, 100) in a running scene, pressed through the
// engine's touch dispatch.
class MenuTest : public ::testing::Test {
public:
    // Public because the tests take its address as &MenuTest::onLongPress, which a derived class
    // may not do with a protected member.
    void onLongPress(engine::Ref* item) {
        ++longPresses;
        pressedItem = item;
    }

protected:
    void SetUp() override {
        engine::Clock::install(&clock);
        auto& director = engine::Director::shared();
        director.reset();
        director.setWinSize({320, 480});
        scene = engine::Scene::create();
        director.runWithScene(scene.get());
        auto item = engine::MenuItem::create([this](engine::MenuItem*) { ++activations; });
        item->setContentSize({40, 40});
        item->setPosition({100, 100});
        menu = VxGenGuiBoardMenu::create({item});
        menu->setPosition({0, 0});
        scene->addChild(menu.get());
        // Not owned: the menu keeps the item alive, so the pointer is good as long as the menu is.
        button = item.get();
    }
    void TearDown() override {
        // The director is emptied first; then the clock, a member of this fixture, is taken out of
        // the engine before it is destroyed.
        engine::Director::shared().reset();
        engine::Clock::install(nullptr);
    }
    // Presses the button for the seconds (in frames of 0.05 s), then lifts.
    void press(float seconds) {
        const Vec2 v = engine::Director::shared().convertToUI({100, 100});
        int id = 1;
        auto& d = engine::Director::shared().touchDispatcher();
        d.touchesBegan(1, &id, &v.x, &v.y);
        // The 1e-4 margin keeps rounding in the summed t from adding a frame: 0.2 s gives 4 frames
        // and 0.6 s gives 12. The clock moves before each step so that the frame runs at the new
        // time.
        for (float t = 0; t + 1e-4f < seconds; t += 0.05f) {
            clock.advance(0.05);
            engine::Director::shared().step(0.05f);
        }
        d.touchesEnded(1, &id, &v.x, &v.y);
    }

    engine::ManualClock clock;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<VxGenGuiBoardMenu> menu;
    engine::MenuItem* button = nullptr;
    int activations = 0;
    int longPresses = 0;
    engine::Ref* pressedItem = nullptr;
};

TEST_F(MenuTest, HoldingAButtonFiresTheLongPressOnceAndDoesNotActivateIt) {
    menu->setLongPressTimeout(0.35f, this, &MenuTest::onLongPress);
    // The 12 frames run well past 0.35 s, so a timer that repeated would have time to show up as a
    // second long press.
    press(0.6f);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(pressedItem, button);
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(button->isSelected());

    menu->setActivateAfterLongPress(true);
    press(0.6f);
    EXPECT_EQ(longPresses, 2);
    // The counts run on from the first press: the second adds a long press and, with the setting
    // on, an activation at the lift.
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, AQuickPressActivatesAndNoLongPressFollows) {
    menu->setLongPressTimeout(0.35f, this, &MenuTest::onLongPress);
    press(0.2f);
    EXPECT_EQ(activations, 1);
    // One more second of frames, longer than the timeout, would let a timer left running by the
    // lift fire.
    for (int i = 0; i < 20; ++i) engine::Director::shared().step(0.05f);
    EXPECT_EQ(longPresses, 0);
    EXPECT_FALSE(menu->getLongPressRunning());
}

TEST_F(MenuTest, WithoutAHandlerItIsAPlainMenu) {
    press(1.0f);
    EXPECT_EQ(activations, 1);
    // A cancelled touch activates nothing.
    const Vec2 v = engine::Director::shared().convertToUI({100, 100});
    int id = 2;
    engine::Director::shared().touchDispatcher().touchesBegan(1, &id, &v.x, &v.y);
    engine::Director::shared().touchDispatcher().touchesCancelled(1, &id, &v.x, &v.y);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, CursorKeepsInsideTheWindow) {
    auto holder = engine::Node::create();
    // With the holder at (10, 20) the 320 x 480 window spans x from -10 to 310 and y from -20 to
    // 460 in the cursor's coordinates, and the expected places follow from this. For example (-50,
    // -50) with offset 5 is pushed to window point (5, 5), which is (-5, -15) here.
    holder->setPosition({10, 20});
    scene->addChild(holder.get());
    auto cursor = VxGenGuiCursor::create();
    // Without a parent the point is taken as it is.
    cursor->setPosition({1000, -1000});
    EXPECT_EQ(cursor->position(), Vec2(1000, -1000));
    holder->addChild(cursor.get());

    struct Case {
        bool bounded;
        float offset;
        Vec2 asked;
        Vec2 placed;  // in the holder's coordinates
    };
    const Case cases[] = {
        {true, 0, {400, 100}, {310, 100}},     // beyond the right edge: on the edge
        {true, 5, {400, 100}, {305, 100}},     // or the offset inside it
        {true, 5, {-50, -50}, {-5, -15}},
        {true, 0, {100, 100}, {100, 100}},     // inside: unchanged
        {false, 5, {400, 100}, {400, 100}},    // unbounded: where asked
    };
    for (const Case& c : cases) {
        cursor->setIsBounded(c.bounded);
        cursor->setBoundingOffset(c.offset);
        // The bounds and the offset are set first, as the limit is applied when the position is
        // set.
        cursor->setPosition(c.asked);
        EXPECT_EQ(cursor->position(), c.placed) << guitest::point(c.asked);
    }
    cursor->setIsBounded(true);
    cursor->setBoundingOffset(0);
    // Window edges are inside.
    EXPECT_TRUE(cursor->testPosition({-10, -20}));
    EXPECT_TRUE(cursor->testPosition({310, 460}));
    EXPECT_FALSE(cursor->testPosition({310.5f, 100}));
    EXPECT_FALSE(cursor->testPosition({100, -20.5f}));
    cursor->setPosition({100, 100});
    EXPECT_TRUE(cursor->testCurrentPosition());
}

}  // namespace
