// Gestures through the engine's touch dispatch with synthetic touches and the manual
// clock: taps, long presses, drags, the menu hand-off, two-finger pans and pinches, the
// solved board and the cursor tip.
#include <gtest/gtest.h>

#include "GenGuiTestSupport.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/VxGenGuiBoardMenu.h"

using engine::Vec2;
using guitest::GuiFixture;
using guitest::TestBoard;
using Names = std::vector<std::string>;

namespace {

// Takes every touch that reaches it (behind the board).
class Catcher : public engine::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    // The layer lies behind the board, so a count of 0 means that the board or the menu took the
    // touches, and 1 that a single one was let through.
    int touches = 0;
};

// The board of a 320 x 480 phone (density 1): scale 280 / 297, lower-left corner at
// (20, 180); the cursor starts on the middle cell.
class GestureTest : public GuiFixture {
protected:
    // Returns false when the puzzle or its view does not open, so tests wrap it in ASSERT_TRUE. It
    // may be called again within a test: openPuzzle first closes the former puzzle and removes its
    // board.
    bool open(TestBoard::Options options = {}) {
        if (!openPuzzle()) return false;
        if (!show({320, 480}, options)) return false;
        catcher = engine::createNode<Catcher>();
        // Order -2 is behind the background (-1) and the board (0), so the catcher gets just the
        // touches refused in front of it.
        scene->addChild(catcher.get(), -2);
        board->events.clear();
        return true;
    }
    // A menu below the board with one 40 x 40 button at window (200, 100).
    void addMenu() {
        auto item = engine::MenuItem::create([this](engine::MenuItem*) { ++activations; });
        item->setContentSize({40, 40});
        item->setPosition({200, 100});
        menu = VxGenGuiBoardMenu::create({item});
        menu->setPosition({0, 0});
        scene->addChild(menu.get(), 5);
        board->setInputMenu(menu.get());
    }
    // Window points count y from the bottom and touches count it from the top: (200, 100) in the
    // 480-high window becomes (200, 380).
    Vec2 viewOfWindow(Vec2 w) const { return engine::Director::shared().convertToUI(w); }
    Vec2 cellCentre(int32_t row, int32_t col) const { return board->getCellCenterByIndex(model->getCellIndex(row, col)); }

    engine::RefPtr<Catcher> catcher;
    engine::RefPtr<VxGenGuiBoardMenu> menu;
    int activations = 0;
};

TEST_F(GestureTest, AQuickTouchIsATapAtTheCursorFollowedByTheEnd) {
    ASSERT_TRUE(open());
    // Read before the touch: without jumpsCursorToTouch the hooks are given the cursor's place,
    // the middle cell, and not the touched point (50, 50).
    const Vec2 cursor = board->cursorAt();
    const Vec2 v = toView({50, 50});
    touch("began", v);
    step(0.1f);
    touch("ended", v);
    const std::string at = guitest::point(cursor);
    EXPECT_EQ(board->events, (Names{"begin" + at, "tap" + at, "end" + at}));
    EXPECT_EQ(catcher->touches, 0);

    // Too late for a tap (but before the long press).
    board->events.clear();
    touch("began", v);
    step(0.32f);
    touch("ended", v);
    EXPECT_EQ(board->names(), (Names{"begin", "end"}));
}

TEST_F(GestureTest, WithJumpsTheTapActsAtTheTouchAndTheCursorJumpsToTheCell) {
    TestBoard::Options jumps;
    jumps.jumpsCursorToTouch = true;
    ASSERT_TRUE(open(jumps));
    // 5 units off the centre is still inside the 33-unit cell, whose edge is 16.5 away, so an
    // exact match with the centre shows that the cursor snaps to the cell.
    const Vec2 v = toView(cellCentre(0, 0) + Vec2(5, -5));
    touch("began", v);
    step(0.1f);
    touch("ended", v);
    EXPECT_EQ(board->names(), (Names{"begin", "tap", "end"}));
    EXPECT_EQ(board->cursorAt(), cellCentre(0, 0));
    // A long press also acts at the touched cell.
    board->events.clear();
    const Vec2 w = toView(cellCentre(8, 8));
    touch("began", w);
    // Eight frames of 0.05 s make 0.4 s, enough for the long press. The finger is still down when
    // the events are checked, so the press does not wait for the lift.
    for (int i = 0; i < 8; ++i) step(0.05f);
    EXPECT_EQ(board->names(), (Names{"begin", "press"}));
    EXPECT_EQ(board->cursorAt(), cellCentre(8, 8));
    touch("ended", w);
}

TEST_F(GestureTest, HoldingStillFiresTheLongPressOnceAndMovingFirstCancelsIt) {
    ASSERT_TRUE(open());
    const Vec2 v = toView({50, 50});
    touch("began", v);
    for (int i = 0; i < 12; ++i) step(0.05f);
    touch("ended", v);
    EXPECT_EQ(board->names(), (Names{"begin", "press", "end"}));

    // Beyond the 10-point drag radius within 0.1 s: no long press.
    board->events.clear();
    touch("began", v);
    step(0.05f);
    // 4 points stay within the radius and 15 leave it; the 0.6 s hold afterwards gives a timer
    // left running the time to fire.
    touch("moved", v + Vec2(0, 4));
    step(0.05f);
    touch("moved", v + Vec2(0, 15));
    for (int i = 0; i < 12; ++i) step(0.05f);
    touch("ended", v + Vec2(0, 15));
    EXPECT_EQ(board->names({"press", "tap"}), Names{});
}

TEST_F(GestureTest, ADragMovesTheCursorLikeATrackpad) {
    ASSERT_TRUE(open());
    const Vec2 start = board->cursorAt();
    const Vec2 v = toView({50, 50});
    // A plain drag moves the cursor; the family view hears of it only after a long press.
    touch("began", v);
    touch("moved", v + Vec2(0, -10));
    touch("moved", v + Vec2(0, -20));
    touch("ended", v + Vec2(0, -20));
    // Two moves of 10 points shift the cursor by only one of them, as the first just sets the
    // starting point. 10 points on screen are 10 / (280 / 297), about 10.6 board units, and a
    // smaller y in the view is a larger y on the board.
    EXPECT_NEAR(board->cursorAt().y, start.y + 10 / board->scale(), 1e-3);
    EXPECT_EQ(board->names(), (Names{"begin", "end"}));

    board->events.clear();
    board->getCursor()->setPosition(start);
    touch("began", v);
    for (int i = 0; i < 8; ++i) step(0.05f);
    // The first movement only records the slop.
    touch("moved", v + Vec2(0, -10));
    EXPECT_EQ(board->cursorAt(), start);
    touch("moved", v + Vec2(0, -20));
    touch("moved", v + Vec2(0, -30));
    touch("ended", v + Vec2(0, -30));
    // Of the three moves the last two count: 20 points, or about 21.2 board units. That is more
    // than half a cell (16.5), so the selection goes from row 4 up to row 3.
    const float up = 20 / board->scale();
    EXPECT_NEAR(board->cursorAt().x, start.x, 1e-3);
    EXPECT_NEAR(board->cursorAt().y, start.y + up, 1e-3);
    EXPECT_EQ(board->names(), (Names{"begin", "press", "drag", "drag", "end"}));
    EXPECT_EQ(model->getSelectedRow(), 3);
}

TEST_F(GestureTest, AFingerSlidingOffAPadButtonMovesTheCursorInstead) {
    ASSERT_TRUE(open());
    addMenu();
    const Vec2 button = viewOfWindow({200, 100});
    // A quick tap on the button presses it, and is no tap on the board.
    touch("began", button);
    step(0.1f);
    touch("ended", button);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(board->names({"tap"}), Names{});

    // Sliding beyond the tap radius takes the touch from the menu.
    const Vec2 start = board->cursorAt();
    touch("began", button);
    touch("moved", button + Vec2(-3, 0));
    touch("moved", button + Vec2(-30, 0));
    // The touch has to leave the menu before the lift: a menu that still tracks it presses the
    // button, as the next test shows for the same slide.
    EXPECT_FALSE(menu->isTrackingTouch());
    touch("ended", button + Vec2(-30, 0));
    EXPECT_EQ(activations, 1);
    EXPECT_LT(board->cursorAt().x, start.x);
}

TEST_F(GestureTest, WithoutZoomATouchOffTheBoardStaysWithTheMenuOrIsRefused) {
    TestBoard::Options sudoku;
    sudoku.jumpsCursorToTouch = true;
    sudoku.zoomEnabled = false;
    ASSERT_TRUE(open(sudoku));
    addMenu();
    const Vec2 button = viewOfWindow({200, 100});
    // With zoom off the board leaves touches outside it alone. The menu keeps this one through a
    // 30-point slide and a 0.6 s hold, so the lift still presses the button.
    touch("began", button);
    touch("moved", button + Vec2(-15, 0));
    step(0.6f);
    touch("moved", button + Vec2(-30, 0));
    touch("ended", button + Vec2(-30, 0));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(board->events, Names{});

    // Off the board and off the menu the touch goes on to the layers behind.
    touch("began", viewOfWindow({10, 10}), 2);
    touch("ended", viewOfWindow({10, 10}), 2);
    EXPECT_EQ(catcher->touches, 1);
    EXPECT_EQ(board->events, Names{});
}

TEST_F(GestureTest, TwoFingersPanAndTheFingerLeftKeepsPanning) {
    ASSERT_TRUE(open());
    board->zoom(2, Vec2(0, 0));
    board->pan(Vec2(-100, -100), nullptr);
    const Vec2 a = toView({100, 100}), b = toView({200, 200});
    touch("began", a, 1);
    touch("began", b, 2);
    // Both fingers move alike, so the spread is unchanged and the motion is a pan (kind 1), not a
    // pinch (kind 2). 10 points right and 10 down in the view take the board from (-100, -100) to
    // (-90, -110).
    moveTwo(a + Vec2(10, 10), b + Vec2(10, 10));
    EXPECT_EQ(board->getMotionKind(), 1);
    EXPECT_TRUE(board->getIsPanning());
    EXPECT_FALSE(board->getIsZooming());
    EXPECT_EQ(board->position(), Vec2(-90, -110));

    touch("ended", a + Vec2(10, 10), 1);
    EXPECT_TRUE(board->getIsPanning());
    touch("moved", b + Vec2(15, 10), 2);  // records the slop
    // Only these last 5 points count: x goes from -90 to -85.
    touch("moved", b + Vec2(20, 10), 2);
    EXPECT_EQ(board->position(), Vec2(-85, -110));
    touch("ended", b + Vec2(20, 10), 2);
    EXPECT_FALSE(board->getIsPanning());
    EXPECT_EQ(board->names({"tap", "press"}), Names{});
    EXPECT_EQ(board->names({"multiEnd"}), Names{"multiEnd"});

    // A third finger is refused.
    touch("began", a, 1);
    touch("began", b, 2);
    touch("began", a + Vec2(50, 0), 3);
    EXPECT_EQ(catcher->touches, 1);
}

TEST_F(GestureTest, APinchZoomsOnlyOnceTheSpreadChangedByEightPoints) {
    for (bool zoomEnabled : {true, false}) {
        SCOPED_TRACE(zoomEnabled);
        TestBoard::Options options;
        options.zoomEnabled = zoomEnabled;
        ASSERT_TRUE(open(options));
        const float before = board->scale();
        const Vec2 a = toView({100, 150}), b = toView({200, 150});
        const float spread = b.x - a.x;
        touch("began", a, 1);
        touch("began", b, 2);
        moveTwo(a + Vec2(-3, 0), b + Vec2(3, 0));  // 6 points wider: below 8
        EXPECT_EQ(board->getMotionKind(), 2);
        EXPECT_FALSE(board->getIsZooming());
        EXPECT_FLOAT_EQ(board->scale(), before);
        moveTwo(a + Vec2(-6, 0), b + Vec2(6, 0));  // 12 points wider
        if (zoomEnabled) {
            EXPECT_TRUE(board->getIsZooming());
            // The zoom starts where the threshold was crossed.
            ASSERT_EQ(board->zoomFactors.size(), 1u);
            // 100 board units are a spread of about 94.3 points on screen, so the factor is 106.3
            // / 102.3, about 1.039, and not 106.3 / 94.3: the first 8 points are spent on the
            // threshold and the board does not jump. The scale goes from 0.943 to about 0.980.
            EXPECT_NEAR(board->zoomFactors[0], (spread + 12) / (spread + 8), 1e-5);
            EXPECT_NEAR(board->scale(), before * (spread + 12) / (spread + 8), 1e-5);
            EXPECT_FLOAT_EQ(board->getLastZoom(), board->scale());
        } else {
            EXPECT_FALSE(board->getIsZooming());
            EXPECT_FLOAT_EQ(board->scale(), before);
        }
        touch("ended", a, 1);
        touch("ended", b, 2);
        EXPECT_FALSE(board->getIsZooming());
    }
}

TEST_F(GestureTest, ASolvedBoardSwallowsEveryTouch) {
    ASSERT_TRUE(open());
    addMenu();
    model->solve();
    ASSERT_TRUE(model->getIsSolved());
    // A point on the board, the menu button and an empty corner, each held long enough for a long
    // press and moved far enough for a drag. The solved board takes touches outside its cells as
    // well.
    for (Vec2 v : {toView({50, 50}), viewOfWindow({200, 100}), viewOfWindow({5, 5})}) {
        touch("began", v);
        step(0.1f);
        touch("moved", v + Vec2(20, 0));
        step(0.5f);
        touch("ended", v + Vec2(20, 0));
    }
    EXPECT_EQ(board->events, Names{});
    EXPECT_EQ(catcher->touches, 0);
    EXPECT_EQ(activations, 0);
}

TEST_F(GestureTest, TheFirstTouchNearTheCursorShowsTheTipInstead) {
    for (bool hostShowsTip : {true, false}) {
        SCOPED_TRACE(hostShowsTip);
        // Each pass starts as if the tip had never been shown. The pass without the host method
        // has to come last, since the removal is not undone.
        engine::UserDefaults::shared().remove("CursorTipWasShown");
        if (!hostShowsTip) data->host.remove("onNativeAlertCursorTip");
        TestBoard::Options tip;
        tip.showCursorTip = true;
        ASSERT_TRUE(open(tip));
        ASSERT_TRUE(board->getShowCursorTip());
        data->host.clearCalls();
        const Vec2 near = toView(board->cursorAt() + Vec2(30, 0));
        touch("began", near);
        touch("ended", near);
        EXPECT_EQ(board->events, Names{});
        EXPECT_EQ(catcher->touches, 1);
        // callsOf does not count a call that the host has no method for, while calls() still lists
        // the attempt. The tip is used up either way.
        EXPECT_EQ(data->host.callsOf("onNativeAlertCursorTip").size(), hostShowsTip ? 1u : 0u);
        ASSERT_FALSE(data->host.calls().empty());
        EXPECT_EQ(data->host.calls().back().method, "onNativeAlertCursorTip");
        EXPECT_FALSE(board->getShowCursorTip());
        EXPECT_TRUE(engine::UserDefaults::shared().getBool("CursorTipWasShown"));
        // Later touches are gestures.
        touch("began", near);
        touch("ended", near);
        EXPECT_EQ(board->names(), (Names{"begin", "tap", "end"}));
    }
    // Once shown, a new view does not show it again.
    TestBoard::Options tip;
    tip.showCursorTip = true;
    ASSERT_TRUE(open(tip));
    // The option is still on; the stored flag turns the tip off, as TestBoard::init can only
    // narrow what the base view decided.
    EXPECT_FALSE(board->getShowCursorTip());
}

TEST_F(GestureTest, ClosingCancelsTheTouchesWithoutPressingAnything) {
    ASSERT_TRUE(open());
    addMenu();
    // One finger is on the button and one on the board; closing has to drop both, so that the
    // later lifts finish nothing.
    touch("began", viewOfWindow({200, 100}), 1);
    touch("began", toView({50, 50}), 2);
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    EXPECT_FALSE(menu->isTrackingTouch());
    touch("ended", viewOfWindow({200, 100}), 1);
    touch("ended", toView({50, 50}), 2);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(board->names({"tap", "press"}), Names{});
}

}  // namespace
