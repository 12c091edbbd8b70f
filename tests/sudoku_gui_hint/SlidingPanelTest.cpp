// The sliding panel: its layout on phones and tablets, dragging towards the window edge
// (and not away from it), springing back, dismissal and the slide out, the swipe grip
// and the painted background.
#include <gtest/gtest.h>

#include "GuiHintTestSupport.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/gui/VxSudSumCombinationsPanel.h"
#include "sudoku/gui/VxSudSwipeTipNode.h"

namespace {

using enginetest::near;
using enginetest::pixel;

class SlidingPanelTest : public hinttest::SceneTest {
protected:
    // A panel shown in the scene; on a phone it is the window's width and 100 high.
    engine::RefPtr<VxSudSumCombinationsPanel> showPanel(bool tablet, bool leftHanded = false) {
        host.reset();  // a host replaced while alive would put the old one back on leaving
        host = std::make_unique<VxFakeHost>();
        host->answerAll("Sudoku");
        host->answer("isDeviceTablet", tablet);
        // The zoom factor of this window.
        VxGenGuiUtils::resetZoomFactor();
        auto panel = VxSudSumCombinationsPanel::create({0, 0, float(width), 100});
        EXPECT_TRUE(panel);
        if (!panel) return nullptr;
        EXPECT_FALSE(panel->isVisible());
        panel->setFamilyColour({155, 109, 95, 255});
        panel->setLeftHanded(leftHanded);
        scene->addChild(panel.get(), 121);
        panel->setVisible(true);
        return panel;
    }
    // A drag in view coordinates from a to b, released there.
    void drag(engine::Vec2 a, engine::Vec2 b) {
        touchBegan(a);
        touchMoved(b);
        touchEnded(b);
    }
    std::unique_ptr<VxFakeHost> host;
};

TEST_F(SlidingPanelTest, BottomPanelFollowsDownwardsOnlyAndSpringsBack) {
    ASSERT_TRUE(start(false));
    auto panel = showPanel(false);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->getVertical());
    EXPECT_EQ(panel->position(), engine::Vec2(0, 0));
    hinttest::PostCounter dismissals(NOTIFY_TAP_ON_SUM_COMBINATION_PANEL);

    // Upwards: the panel stays.
    touchBegan(toView({100, 50}));
    touchMoved(toView({100, 90}));
    EXPECT_EQ(panel->position(), engine::Vec2(0, 0));
    // Downwards it follows the finger.
    touchMoved(toView({100, 30}));
    EXPECT_EQ(panel->position(), engine::Vec2(0, -20));
    // Released after 20 (less than a quarter of 100): back where it was.
    touchEnded(toView({100, 30}));
    EXPECT_EQ(panel->position(), engine::Vec2(0, 0));
    EXPECT_FALSE(panel->getDismissed());
    EXPECT_EQ(dismissals.count, 0);

    // A cancelled drag goes back too.
    touchBegan(toView({100, 50}));
    touchMoved(toView({100, 10}));
    touchCancelled(toView({100, 10}));
    EXPECT_EQ(panel->position(), engine::Vec2(0, 0));
    // Touches outside the panel are not its own.
    touchBegan(toView({100, 300}));
    touchMoved(toView({100, 100}));
    EXPECT_EQ(panel->position(), engine::Vec2(0, 0));
    touchEnded(toView({100, 100}));
}

TEST_F(SlidingPanelTest, HalfwayDownDismissesAndTheSlideOutTakesHalfTheTime) {
    ASSERT_TRUE(start(false));
    auto panel = showPanel(false);
    ASSERT_TRUE(panel);
    hinttest::PostCounter dismissals(NOTIFY_TAP_ON_SUM_COMBINATION_PANEL);
    const double interval = director().animationInterval();
    touchBegan(toView({100, 80}));
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 60);
    touchMoved(toView({100, 30}));
    touchEnded(toView({100, 30}));
    EXPECT_DOUBLE_EQ(director().animationInterval(), interval);
    EXPECT_TRUE(panel->getDismissed());
    EXPECT_EQ(dismissals.count, 1);
    EXPECT_EQ(panel->position(), engine::Vec2(0, -50));

    panel->hide(true);
    ASSERT_EQ(panel->numberOfRunningActions(), 1u);
    director().step(0.034f);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_NEAR(panel->position().y, -50 - 50 * 0.034f / 0.035f, 0.5f);
    director().step(0.002f);
    director().step(0);
    EXPECT_FALSE(panel->isVisible()) << "hidden after 0.035 s";
    EXPECT_EQ(panel->position(), engine::Vec2(0, 0)) << "laid out again";
}

TEST_F(SlidingPanelTest, SidePanelsFollowOutwardsOnly) {
    width = 1024;
    height = 768;
    ASSERT_TRUE(start(false));
    for (bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left" : "right");
        auto panel = showPanel(true, leftHanded);
        ASSERT_TRUE(panel);
        const float zoom = VxGenGuiUtils::getZoomFactor();
        EXPECT_FLOAT_EQ(zoom, 1) << "1024 wide, landscape";
        EXPECT_FALSE(panel->getVertical());
        const float w = 280 * zoom;
        EXPECT_EQ(panel->contentSize(), engine::Size(w, 768));
        const engine::Vec2 home(leftHanded ? 0 : 1024 - w, 0);
        EXPECT_EQ(panel->position(), home);
        const float inside = home.x + w / 2;
        const float outward = leftHanded ? -1 : 1;
        touchBegan(toView({inside, 300}));
        touchMoved(toView({inside - 30 * outward, 300}));
        EXPECT_EQ(panel->position(), home) << "inwards";
        touchMoved(toView({inside + 30 * outward, 300}));
        EXPECT_EQ(panel->position(), home + engine::Vec2(30 * outward, 0)) << "outwards";
        touchEnded(toView({inside + 30 * outward, 300}));
        // 30 is less than 40 zoom units and a quarter of the width.
        EXPECT_EQ(panel->position(), home);
        drag(toView({inside, 300}), toView({inside + 100 * outward, 300}));
        EXPECT_TRUE(panel->getDismissed());
        panel->removeFromParent();
    }
}

TEST_F(SlidingPanelTest, TurningATabletLaysThePanelOutAgain) {
    width = 1024;
    height = 768;
    ASSERT_TRUE(start(false));
    auto panel = showPanel(true);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->getVertical());
    director().setWinSize({768, 1024});
    panel->repositionPanel();
    EXPECT_TRUE(panel->getVertical());
    EXPECT_EQ(panel->contentSize(), engine::Size(768, 280 * VxGenGuiUtils::getZoomFactor()));
    EXPECT_EQ(panel->position(), engine::Vec2(0, 0));
}

TEST_F(SlidingPanelTest, GripIsAddedOnceAfterSeveralLayoutsAndPaintsBackground) {
    if (!start()) GTEST_SKIP() << "no GL context";
    auto panel = showPanel(false);
    ASSERT_TRUE(panel);
    panel->repositionPanel();
    panel->repositionPanel();
    EXPECT_FALSE(panel->childByTag(VxSudSumCombinationsPanel::kDraggingTipTag)) << "one step later";
    director().step(0);
    director().step(0);
    int grips = 0;
    for (const auto& child : panel->children()) grips += child->tag() == VxSudSumCombinationsPanel::kDraggingTipTag;
    EXPECT_EQ(grips, 1);
    auto* tip = dynamic_cast<VxSudSwipeTipNode*>(panel->childByTag(VxSudSumCombinationsPanel::kDraggingTipTag));
    ASSERT_TRUE(tip);
    const float tipSize = panel->getTipSize();
    EXPECT_EQ(tip->getFrame().size, engine::Size(64, tipSize));
    EXPECT_EQ(tip->position(), engine::Vec2((320 - 64) / 2.0f, 100 - 2.5f * tipSize));
    EXPECT_FLOAT_EQ(tip->scale(), 0.5f);

    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 10, 10), {216, 204, 186, 255})) << "background";
    EXPECT_TRUE(near(pixel(*image, 10, 200), {0, 0, 0, 255})) << "above the panel";
    // The grip's middle: the family colour at 0.7 over the background.
    const engine::Color4B grip{uint8_t(0.7 * 155 + 0.3 * 216), uint8_t(0.7 * 109 + 0.3 * 204),
                               uint8_t(0.7 * 95 + 0.3 * 186), 255};
    EXPECT_TRUE(near(pixel(*image, 160, int(100 - 2.5f * tipSize + tipSize / 2)), grip, 6));
}

}  // namespace
