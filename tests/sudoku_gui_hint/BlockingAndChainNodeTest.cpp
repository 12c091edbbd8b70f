// The touch catcher (claims what nobody else took, except on a solved board) and the
// chain links drawn on the board (solid strong links, dashed weak links, ends kept clear).
#include <gtest/gtest.h>

#include "GuiHintTestSupport.h"
#include "engine/scene/Layer.h"
#include "sudoku/gui/VxSudBlockingNode.h"
#include "sudoku/gui/VxSudChainNode.h"

namespace {

using enginetest::near;
using enginetest::pixel;

// A layer that claims touches inside its content rectangle.
class ClaimingLayer : public engine::Layer {
public:
    bool onTouchBegan(engine::Touch* touch) override {
        return engine::Rect({0, 0}, contentSize_).containsPoint(convertTouchToNodeSpace(touch));
    }
};

class BlockingNodeTest : public hinttest::SceneTest {};

TEST_F(BlockingNodeTest, ClaimsOnlyWhatOthersLeaveAndNothingOnASolvedBoard) {
    ASSERT_TRUE(start(false));
    VxSudModelBoard* board = open("classic");
    ASSERT_TRUE(board);
    // A handler registered before the catcher, over the lower half of the window.
    auto first = engine::makeRef<ClaimingLayer>();
    ASSERT_TRUE(first->init());
    first->setContentSize({320, 240});
    first->setTouchEnabled(true);
    scene->addChild(first.get(), 0);
    auto catcher = VxSudBlockingNode::create({0, 0, 480, 480});
    ASSERT_TRUE(catcher);
    EXPECT_EQ(catcher->contentSize(), engine::Size(480, 480));
    scene->addChild(catcher.get(), 121);

    hinttest::PostCounter taps(NOTIFY_TAP_ON_SUM_BACKGROUND_NODE);
    touchBegan(toView({100, 100}));  // the first handler's half
    touchEnded(toView({100, 100}));
    EXPECT_EQ(taps.count, 0);
    touchBegan(toView({100, 400}));
    touchEnded(toView({100, 400}));
    EXPECT_EQ(taps.count, 1);

    board->solve();
    ASSERT_TRUE(board->getIsSolved());
    touchBegan(toView({100, 400}));
    EXPECT_EQ(taps.count, 1);
    touchEnded(toView({100, 400}));
}

class ChainNodeTest : public hinttest::SceneTest {};

TEST_F(ChainNodeTest, StrongLinksAreSolidWeakLinksDashedEndsClear) {
    width = height = 200;
    if (!start()) GTEST_SKIP() << "no GL context";
    const engine::Color4F blue = engine::Color4F::from(engine::Color3B{0, 151, 217});
    // A strong link along y = 50 and a weak one along y = 150, both from x = 20 to 180,
    // and two candidates at (90, 100) and (110, 100) too close for a line between gaps.
    auto node = VxSudChainNode::create(
        {{{20, 50}, {180, 50}, true}, {{20, 150}, {180, 150}, false}, {{90, 100}, {110, 100}, true}}, 4, 10, blue);
    ASSERT_TRUE(node);
    scene->addChild(node.get());
    auto image = frame();
    const engine::Color4B linkColour{0, 151, 217, 255}, background{0, 0, 0, 255};

    // The gap at each end stays clear.
    for (int x : {22, 27, 173, 178}) {
        EXPECT_TRUE(near(pixel(*image, x, 50), background)) << "strong end at " << x;
        EXPECT_TRUE(near(pixel(*image, x, 150), background)) << "weak end at " << x;
    }
    int strongOn = 0, weakOn = 0, weakRuns = 0;
    bool previous = false;
    for (int x = 31; x <= 169; ++x) {
        strongOn += near(pixel(*image, x, 50), linkColour, 8) ? 1 : 0;
        bool on = near(pixel(*image, x, 150), linkColour, 8);
        weakOn += on;
        if (on && !previous) ++weakRuns;
        previous = on;
    }
    EXPECT_EQ(strongOn, 139) << "the strong link is one unbroken line";
    EXPECT_GE(weakRuns, 5) << "the weak link is dashed";
    EXPECT_GT(weakOn, 139 / 3);
    EXPECT_LT(weakOn, 139 * 3 / 4);
    // Nothing beside the lines, nothing between the close candidates.
    EXPECT_TRUE(near(pixel(*image, 100, 58), background));
    for (int x : {95, 100, 105}) EXPECT_TRUE(near(pixel(*image, x, 100), background)) << x;
}

TEST(ChainNode, NeedsALineWidth) { EXPECT_FALSE(VxSudChainNode::create({}, 0, 1, {})); }

}  // namespace
