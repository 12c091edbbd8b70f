// Zoom bounds on phones and tablets, zoom and pan limits, rotation and cell geometry.
#include <gtest/gtest.h>

#include "GenGuiTestSupport.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;
using guitest::GuiFixture;

namespace {

class BoardLayoutTest : public GuiFixture {};

// One window and the zooms expected for it: the one a fresh puzzle opens at and the limits on
// either side.
struct BoundsCase {
    const char* name;
    bool tablet;
    Size window;
    float initial, least, most;
};

// A 9 x 9 board of 33-point cells (297 points) with the 20-point margin.
TEST_F(BoardLayoutTest, ZoomBoundsOnPhonesAndTablets) {
    // The initial zoom fits the shorter side less two 20-point margins, such as 1536 - 40 = 1496
    // over 297. The limits follow the zoom factor instead, so the 480 x 320 phone, at 480 / 320 =
    // 1.5, still opens at 280 / 297 but may go up to 3.6.
    const BoundsCase cases[] = {
        // zoom factor 1: initial min(280, 440) / 297, minimum 17 / 33, maximum 2.4
        {"phone 320 portrait", false, {320, 480}, 280.0f / 297, 17.0f / 33, 2.4f},
        {"phone 320 landscape", false, {480, 320}, 280.0f / 297, 1.5f * 17 / 33, 2.4f * 1.5f},
        // portrait tablets divide the width by 768, landscape ones by 1024
        {"tablet portrait", true, {768, 1024}, 728.0f / 297, 23.0f / 33, 3.0f},
        {"tablet landscape", true, {1024, 768}, 728.0f / 297, 23.0f / 33, 3.0f},
        {"tablet portrait x2", true, {1536, 2048}, 1496.0f / 297, 2 * 23.0f / 33, 6.0f},
        // the initial zoom below the smallest cell wins the minimum
        {"low phone window", false, {320, 100}, 60.0f / 297, 60.0f / 297, 2.4f},
    };
    ASSERT_TRUE(openPuzzle());
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        data->host.answer("isDeviceTablet", c.tablet);
        ASSERT_TRUE(show(c.window));
        EXPECT_NEAR(board->getZoomFactorForWinSize(c.window), c.window.width / (c.tablet ? (c.window.width > c.window.height ? 1024 : 768) : 320), 1e-6);
        EXPECT_NEAR(board->getInitialZoom(), c.initial, 1e-5);
        EXPECT_NEAR(board->getMinZoom(), c.least, 1e-5);
        EXPECT_NEAR(board->getMaxZoom(), c.most, 1e-5);
        // A fresh puzzle opens at its initial zoom.
        EXPECT_NEAR(board->scale(), c.initial, 1e-5);
    }
}

TEST_F(BoardLayoutTest, ZoomStopsAtTheBoundsAndKeepsTheAnchorInPlace) {
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(show({320, 480}));
    // A request outside the bounds is cut to the nearest one, and the return value is the zoom
    // applied, not the one asked for.
    EXPECT_FLOAT_EQ(board->zoom(10, Vec2(0, 0)), 2.4f);
    EXPECT_FLOAT_EQ(board->scale(), 2.4f);
    EXPECT_FALSE(board->getAtDefaultZoom());
    EXPECT_FLOAT_EQ(board->zoom(0.01f, Vec2(0, 0)), 17.0f / 33);
    EXPECT_FLOAT_EQ(board->scale(), 17.0f / 33);

    // Zooming about a layer point of a large board keeps that point on the same window spot.
    board->zoom(2, Vec2(0, 0));
    // At zoom 2 the board is 594 points, larger than the window, so this position is allowed. The
    // anchor then sits at -100 + 300 = 200, and zoom 2.2 needs position 200 - 330 = -130 to hold
    // it there. That is still within the pan limits, so no clamping shifts the anchor.
    board->pan(Vec2(-100, -100), nullptr);
    const Vec2 anchor(150, 150);
    const Vec2 before = board->convertToWorldSpace(anchor);
    board->zoom(2.2f, anchor);
    const Vec2 after = board->convertToWorldSpace(anchor);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);

    // With an action list nothing changes until the animations run.
    VxGenGuiActionList actions;
    // The result is the zoom the animations are heading for, so it differs from scale() until they
    // have run.
    const float result = board->zoom(1.5f, Vec2(0, 0), &actions);
    EXPECT_FLOAT_EQ(result, 1.5f);
    EXPECT_EQ(actions.size(), 2u);  // scale and move
    EXPECT_FLOAT_EQ(board->scale(), 2.2f);
    for (auto& a : actions) EXPECT_FLOAT_EQ(a->duration(), 0.2f);
}

struct PanCase {
    const char* name;
    float scale;
    Vec2 requested;
    Vec2 expected;
};

// At scale 0.5 the request has no effect: x is (320 - 148.5) / 2 = 85.75 and y is 245.75, which
// leaves the same gap at the top. At scale 2, x may run from 320 - 594 - 20 = -294, where the
// right edge stands at 300, up to 20.
TEST_F(BoardLayoutTest, PanKeepsTheBoardInTheWindow) {
    // Window 320 x 480, board 297 points, margin 20.
    const PanCase cases[] = {
        // scale 0.5 (148.5 points): centred horizontally, dx = 85.75 below the top
        {"small board, asked far right", 0.5f, {300, -300}, {85.75f, 480 - 148.5f - 85.75f}},
        {"small board, asked at origin", 0.5f, {0, 0}, {85.75f, 480 - 148.5f - 85.75f}},
        // scale 2 (594 points): its far edges may come 20 points inside the window
        {"large board inside", 2.0f, {-100, -50}, {-100, -50}},
        {"large board too far right", 2.0f, {200, 100}, {20, 20}},
        {"large board too far left", 2.0f, {-1000, -1000}, {320 - 594 - 20.0f, 480 - 594 - 20.0f}},
    };
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(show({320, 480}));
    for (const PanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly because zoom would raise 0.5 to the smallest zoom, 17 / 33 or about 0.515.
        board->setScale(c.scale);
        board->pan(c.requested, nullptr);
        EXPECT_NEAR(board->position().x, c.expected.x, 1e-3);
        EXPECT_NEAR(board->position().y, c.expected.y, 1e-3);
    }
}

TEST_F(BoardLayoutTest, RotationKeepsADefaultZoomAtTheNewDefault) {
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(show({320, 480}));
    ASSERT_TRUE(board->getAtDefaultZoom());
    // The board takes the new size from the Director, so that changes before the rotation call. In
    // 480 x 800 the board fits min(440, 760) = 440 points, which leaves 20 on each side.
    engine::Director::shared().setWinSize({480, 800});
    board->rotateBoardToOrientation();
    EXPECT_NEAR(board->scale(), 440.0f / 297, 1e-5);
    EXPECT_NEAR(board->position().x, (480 - 440) / 2.0f, 1e-3);

    // A zoom the player chose stays (within the new bounds).
    board->zoom(2.0f, Vec2(0, 0));
    engine::Director::shared().setWinSize({320, 480});
    board->rotateBoardToOrientation();
    // 2.0 lies between 17 / 33 and 2.4, the bounds for 320 x 480, so nothing cuts it.
    EXPECT_FLOAT_EQ(board->scale(), 2.0f);
    EXPECT_FALSE(board->getAtDefaultZoom());
}

TEST_F(BoardLayoutTest, CellGeometryRunsFromTheTopRow) {
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(show({320, 480}));
    const float cs = 33;
    // Layer y grows upwards while rows count from the top, so the row is 8 minus the whole cells
    // below the point. For (100, 200), 200 / 33 gives 6 and 100 / 33 gives 3: row 2, column 3,
    // with the anchor, its lower-left corner, at (99, 198).
    struct Case {
        Vec2 point;
        int32_t row, col;
        Vec2 anchor;
    };
    const Case cases[] = {
        {{1, 296}, 0, 0, {0, 8 * cs}},          // top-left cell
        {{296, 1}, 8, 8, {8 * cs, 0}},          // bottom-right cell
        {{33, 33}, 7, 1, {cs, cs}},             // a corner belongs to the cell above and right
        {{100, 200}, 2, 3, {3 * cs, 6 * cs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(guitest::point(c.point));
        auto position = board->getCellPositionAt(c.point);
        EXPECT_EQ(position->getRow(), c.row);
        EXPECT_EQ(position->getCol(), c.col);
        EXPECT_EQ(board->getCellIndexAt(c.point), model->getCellIndex(c.row, c.col));
        EXPECT_EQ(board->getCellAnchorAt(c.point), c.anchor);
        EXPECT_EQ(board->getCellCenterAt(c.point), c.anchor + Vec2(cs / 2, cs / 2));
        EXPECT_EQ(board->getCellAnchorByPosition(position.get()), c.anchor);
        EXPECT_EQ(board->getCellCenterByIndex(model->getCellIndex(c.row, c.col)), c.anchor + Vec2(cs / 2, cs / 2));
        EXPECT_TRUE(board->getIsPointOnBoard(c.point));
    }
    // The far edge at 297 is already off the board. The 1e30 point is too large for an int32_t row
    // or column and must still give a negative index.
    for (Vec2 off : {Vec2(-1, 10), Vec2(10, -1), Vec2(297, 10), Vec2(10, 297), Vec2(1e30f, -1e30f)}) {
        EXPECT_FALSE(board->getIsPointOnBoard(off)) << guitest::point(off);
        EXPECT_LT(board->getCellIndexAt(off), 0);
    }
    EXPECT_EQ(board->getCellsOrigin(), Vec2(0, 9 * cs));
    // The cursor's centre goes no further than the centres of the outer cells, 16.5 to 280.5 on
    // both axes.
    EXPECT_EQ(board->getCursorBounds(), Rect(cs / 2, cs / 2, 9 * cs - cs, 9 * cs - cs));
    EXPECT_EQ(board->getBoardSize(), Size(9 * cs, 9 * cs));
    const Rect frame = board->getBoardFrame();
    EXPECT_EQ(frame.origin, board->position());
    // One point less than the scaled board: 280 - 1 = 279 at the initial zoom.
    EXPECT_NEAR(frame.size.width, 9 * cs * board->scale() - 1, 1e-3);
}

TEST_F(BoardLayoutTest, CursorMovesWithinItsBoundsAndSelectsTheCellUnderIt) {
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(show({320, 480}));
    VxGenGuiCursor* cursor = board->getCursor();
    ASSERT_NE(cursor, nullptr);
    cursor->setPosition(board->getCellCenterByIndex(model->getCellIndex(4, 4)));
    // The argument is an offset, not a place: from (148.5, 148.5) it would leave the board, so the
    // cursor is held at (280.5, 16.5), the centre of the bottom-right cell.
    board->refreshCursorLocation(Vec2(1000, -1000));
    EXPECT_EQ(cursor->position(), Vec2(297 - 16.5f, 16.5f));
    EXPECT_EQ(model->getSelectedRow(), 8);
    EXPECT_EQ(model->getSelectedCol(), 8);
    EXPECT_TRUE(cursor->isVisible());
    // One cell left and one up from there, to (247.5, 49.5).
    board->refreshCursorLocation(Vec2(-33, 33));
    EXPECT_EQ(model->getSelectedRow(), 7);
    EXPECT_EQ(model->getSelectedCol(), 7);
}

TEST_F(BoardLayoutTest, InsetAndObserversAreTheHostsToUse) {
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(show({320, 480}));
    EXPECT_EQ(board->getBottomInset(), 0);
    board->setBottomInset(44);
    EXPECT_EQ(board->getBottomInset(), 44);
    auto& centre = engine::NotificationCenter::shared();
    EXPECT_TRUE(centre.isObserving(board.get(), "systemPuzzleClosing"));
    EXPECT_TRUE(centre.isObserving(board.get(), "modelboard_cleared"));
    board->removeAllObservers();
    for (const char* name : {"systemAppClosing", "systemPuzzleClosing", "preferencesChanged", "systemPuzzleReloading",
                             "modelboard_cellChanged", "modelboard_hintChanged", "modelboard_cleared"}) {
        EXPECT_FALSE(centre.isObserving(board.get(), name)) << name;
    }
}

}  // namespace

namespace {

TEST_F(BoardLayoutTest, ATapZoomAnimatesAndRefusesWhileAnimating) {
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(show({320, 480}));
    board->handleTapZoomGesture(Vec2(0, 0), 2.0f);
    EXPECT_GT(board->numberOfRunningActions(), 0u);
    // A second request while the first runs changes nothing.
    board->handleTapZoomGesture(Vec2(0, 0), 1.0f);
    // Six frames make 0.3 seconds, enough for the animation to finish. Ending at 2.0 rather than
    // 1.0 shows that the second request was dropped, not queued.
    for (int i = 0; i < 6; ++i) step(0.05f);
    EXPECT_FLOAT_EQ(board->scale(), 2.0f);
    EXPECT_EQ(board->numberOfRunningActions(), 0u);
    // Where the zoom alone would have put the board, kept in the window.
    EXPECT_GE(board->position().x, 320 - 594 - 20.0f);
    EXPECT_LE(board->position().x, 20.0f);
}

}  // namespace

namespace {

TEST_F(BoardLayoutTest, TheViewAnnouncesItselfOnItsFirstFrameAndAfterAReload) {
    ASSERT_TRUE(openPuzzle());
    std::vector<engine::Ref*> loaded;
    auto& centre = engine::NotificationCenter::shared();
    // The payload is the board itself, so a listener learns which view is ready. The lambda writes
    // to a local vector, which is why the observer is removed at the end of the test.
    centre.addObserver(this, "systemPuzzleLoaded", [&loaded](engine::Ref* payload) { loaded.push_back(payload); });
    engine::Director::shared().setWinSize({320, 480});
    scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene.get());
    board = guitest::TestBoard::create({});
    ASSERT_TRUE(board);
    scene->addChild(board.get());
    // Hidden and deaf until the first frame.
    EXPECT_FALSE(board->isVisible());
    EXPECT_FALSE(board->isTouchEnabled());
    EXPECT_TRUE(loaded.empty());
    step(0);
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(board->isTouchEnabled());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], board.get());
    // Observers run before post returns, so the second announcement is there without another
    // frame.
    centre.post("systemPuzzleReloading");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1], board.get());
    centre.removeAllObservers(this);
}

}  // namespace
