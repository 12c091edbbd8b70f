// The block outline: a band round the union of the cells, opaque or translucent, whose
// on-screen width stays the same at every zoom; nothing without a group or a width.
#include <gtest/gtest.h>

#include "GuiHintTestSupport.h"
#include "sudoku/gui/VxSudGroupNode.h"

namespace {

using enginetest::near;
using enginetest::pixel;

class GroupNodeTest : public hinttest::SceneTest {
protected:
    // Cells of 20 points: the anchors of the cells (row, col) of a 9 x 9 board.
    static std::vector<engine::Vec2> anchors(const std::vector<std::pair<int, int>>& cells) {
        std::vector<engine::Vec2> out;
        for (auto [row, col] : cells) out.push_back({col * 20.0f, (8 - row) * 20.0f});
        return out;
    }
    static engine::RefPtr<VxGenModelIntSet> group(size_t count) {
        auto set = VxGenModelIntSet::create();
        for (size_t i = 0; i < count; ++i) set->addValue(int32_t(i));
        return set;
    }
    engine::RefPtr<VxSudGroupNode> addNode(engine::Node* parent) {
        auto node = VxSudGroupNode::create();
        EXPECT_TRUE(node);
        node->setColor({0, 151, 217});
        node->setWidth(4);
        parent->addChild(node.get(), 7, 8);
        return node;
    }
    const engine::Color4B blue{0, 151, 217, 255}, black{0, 0, 0, 255};
};

TEST_F(GroupNodeTest, ARowIsOneOpaqueRectangleABoxWithAHoleTwo) {
    width = height = 200;
    if (!start()) GTEST_SKIP() << "no GL context";
    auto node = addNode(scene.get());
    EXPECT_EQ(node->opacity(), 0) << "the layer's own quad stays transparent";
    EXPECT_FALSE(node->getHasOutline());

    std::vector<std::pair<int, int>> row;
    for (int col = 0; col < 9; ++col) row.push_back({4, col});
    node->setGroup(group(9).get(), false);
    node->buildOutline(anchors(row), 20, 1);
    ASSERT_TRUE(node->getHasOutline());
    EXPECT_EQ(node->getStripCounts(), std::vector<size_t>{10}) << "four corners, closed: five points";
    auto image = frame();
    // Row 4 spans y 80..100 and x 0..180; the band is 4 wide, centred on the edges.
    EXPECT_TRUE(near(pixel(*image, 90, 100), blue));
    EXPECT_TRUE(near(pixel(*image, 90, 80), blue));
    EXPECT_TRUE(near(pixel(*image, 180, 90), blue));
    EXPECT_TRUE(near(pixel(*image, 90, 90), black)) << "inside";
    EXPECT_TRUE(near(pixel(*image, 90, 104), black)) << "beyond the band";

    // A ring of eight cells round (1, 1) has an outer and an inner outline.
    std::vector<std::pair<int, int>> ring;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (r != 1 || c != 1) ring.push_back({r, c});
    node->setGroup(group(8).get(), true);
    node->buildOutline(anchors(ring), 20, 1);
    EXPECT_EQ(node->getStripCounts().size(), 2u);
    image = frame();
    // Translucent: 0.6 of the colour over black.
    const engine::Color4B faint{0, uint8_t(151 * 0.6), uint8_t(217 * 0.6), 255};
    EXPECT_TRUE(near(pixel(*image, 30, 180), faint)) << "outer top edge";
    EXPECT_TRUE(near(pixel(*image, 30, 140), faint)) << "inner top edge";
}

TEST_F(GroupNodeTest, BandKeepsItsScreenWidthWhenZoomed) {
    width = height = 200;
    if (!start()) GTEST_SKIP() << "no GL context";
    // The node lives on a board layer zoomed by 2.
    auto board = engine::Node::create();
    board->setScale(2);
    scene->addChild(board.get());
    auto node = addNode(board.get());
    node->setGroup(group(1).get(), false);
    node->buildOutline(anchors({{8, 1}}), 20, 2);  // the cell (20..40, 0..20), on screen 40..80
    auto image = frame();
    // On screen the top edge is at y = 40 and the band 4 points wide: 38..41.
    EXPECT_TRUE(near(pixel(*image, 60, 39), blue));
    EXPECT_TRUE(near(pixel(*image, 60, 41), blue));
    EXPECT_TRUE(near(pixel(*image, 60, 43), black));
    EXPECT_TRUE(near(pixel(*image, 60, 36), black));
}

TEST_F(GroupNodeTest, NoOutlineWithoutGroupOrWidth) {
    ASSERT_TRUE(start(false));
    auto node = addNode(scene.get());
    node->buildOutline(anchors({{0, 0}}), 20, 1);
    EXPECT_FALSE(node->getHasOutline()) << "no group";
    node->setGroup(group(1).get(), false);
    node->setWidth(0);
    node->buildOutline(anchors({{0, 0}}), 20, 1);
    EXPECT_FALSE(node->getHasOutline()) << "no width";
    node->setWidth(3);
    node->buildOutline(anchors({{0, 0}}), 20, 1);
    EXPECT_TRUE(node->getHasOutline());
    node->buildOutlineWithBoard(nullptr);
    EXPECT_FALSE(node->getHasOutline()) << "no board";
}

}  // namespace
