/*
 * Checks font name mapping, image decoding and node geometry without drawing a frame. The font and
 * image tests call static functions directly, while the node tests build small trees on the
 * headless fixture and compare boxes, child order and running state with values worked out by
 * hand. Nodes are held in local references, so a test can still inspect one after its parent has
 * let go of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/FontMap.h"

using namespace engine;

namespace {

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name comes back
// whole.
std::string fileOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

TEST(engine_Fonts, ViewFontNamesMapToLiberationFaces) {
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "LiberationSans-Regular.ttf"},
        {"Helvetica", "LiberationSans-Regular.ttf"},
        {"Arial Bold", "LiberationSans-Bold.ttf"},
        {"fonts/Arial Bold.ttf", "LiberationSans-Bold.ttf"},
        {"Arial Narrow", "LiberationSansNarrow-Regular.ttf"},
        {"fonts/Arial Narrow.ttf", "LiberationSansNarrow-Regular.ttf"},
        {"fonts/Arial Narrow Bold.ttf", "LiberationSansNarrow-Bold.ttf"},
        {"Some Unknown Face", "LiberationSans-Regular.ttf"},
    };
    for (const auto& [name, file] : cases) {
        std::string path = FontMap::fontFile(name);
        // The skip returns from the whole test at the first empty path, so the remaining names go
        // unchecked.
        if (path.empty()) GTEST_SKIP() << "the Liberation fonts are not installed";
        EXPECT_EQ(fileOf(path), file) << name;
    }
}

TEST(engine_Images, PngRoundTripKeepsPremultipliedPixels) {
    // Opaque red, half-transparent green (premultiplied: 0, 128, 0, 128), transparent.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 128, 0, 128, 0, 0, 0, 0, 10, 20, 30, 255};
    // PNG stores straight alpha: green 128 at alpha 128 stands for 255, and 255 * 128 / 255 is 128
    // again, so this pixel can survive the trip exactly.
    auto image = Image::createWithRGBA(px, 2, 2, true);
    ASSERT_TRUE(image);
    // The process id keeps test processes running side by side from overwriting one another's
    // file.
    std::string path = testing::TempDir() + "engine-roundtrip-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(image->savePng(path));
    auto back = Image::createWithPngFile(path);
    // Deleted before the next assertion, which may return early and would leave the file behind.
    unlink(path.c_str());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->hasPremultipliedAlpha());
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->data(), px);
    // Red is in the top byte and alpha in the lowest, so the second pixel (0, 128, 0, 128) reads
    // 0x00800080.
    EXPECT_EQ(back->pixelAt(1, 0), 0x00800080u);
    EXPECT_EQ(back->pixelAt(5, 5), 0u);  // outside
}

TEST(engine_Images, MissingOrBrokenFilesGiveNoImage) {
    ScopedLogCapture log;
    EXPECT_FALSE(Image::createWithPngFile(testing::TempDir() + "no-such-image.png"));
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(Image::createWithPngData(junk, sizeof junk));
    EXPECT_FALSE(Image::createWithRGBA({1, 2, 3}, 1, 1, false));  // too few bytes
    EXPECT_TRUE(log.contains(LogPriority::Error, "no-such-image.png"));
}

struct engine_Nodes : enginetest::HeadlessFixture {};

TEST_F(engine_Nodes, TransformsFollowPositionAnchorAndScaleThroughTheTree) {
    auto outer = Node::create();
    outer->setContentSize({40, 20});
    outer->setAnchorPoint({0.5f, 0.5f});
    outer->setPosition({50, 50});
    outer->setScale(2);
    auto inner = Node::create();
    inner->setContentSize({10, 10});
    inner->setPosition({5, 5});
    inner->setScaleY(3);
    outer->addChild(inner.get());
    scene->addChild(outer.get());
    // 40 x 20 doubled is 80 x 40, and the centre anchor puts its corner at (50 - 40, 50 - 20). The
    // inner box is in its parent's coordinates, so the outer scale does not enter: 10 x (10 * 3).
    EXPECT_EQ(outer->boundingBox(), Rect(10, 30, 80, 40));
    EXPECT_EQ(inner->boundingBox(), Rect(5, 5, 10, 30));
    // The inner node first maps (1, 1) to (5 + 1, 5 + 1 * 3) = (6, 8) in outer's space.
    Vec2 world = inner->convertToWorldSpace({1, 1});
    EXPECT_EQ(world, Vec2(22, 46));  // outer maps (6, 8) to (50 + (6 - 20) * 2, 50 + (8 - 10) * 2)
    Vec2 back = inner->convertToNodeSpace(world);
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
}

TEST_F(engine_Nodes, ChildrenStayInZThenInsertionOrderAndAreFoundByTag) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), e = Node::create();
    parent->addChild(a.get(), 5, 1);
    parent->addChild(b.get(), -1, 2);
    parent->addChild(c.get(), 5, 3);
    parent->addChild(e.get(), 0, 3);
    std::vector<Node*> order;
    for (auto& n : parent->children()) order.push_back(n.get());
    EXPECT_EQ(order, std::vector<Node*>({b.get(), e.get(), a.get(), c.get()}));
    EXPECT_EQ(parent->childByTag(3), e.get());  // the first in drawing order
    // The z is unchanged, yet the call still moves the node behind its siblings of equal z.
    parent->reorderChild(a.get(), 5);           // goes after c
    EXPECT_EQ(parent->children().back().get(), a.get());
    // Two children carry tag 3; the first in order, e, goes and c stays.
    parent->removeChildByTag(3);
    EXPECT_EQ(parent->childByTag(3), c.get());
    EXPECT_EQ(e->parent(), nullptr);
    // Adding a child that has a parent moves it.
    auto other = Node::create();
    other->addChild(c.get());
    EXPECT_EQ(c->parent(), other.get());
    EXPECT_EQ(parent->childrenCount(), 2u);
    parent->removeAllChildren();
    EXPECT_EQ(parent->childrenCount(), 0u);
}

TEST_F(engine_Nodes, RunningStateFollowsTheScene) {
    auto parent = Node::create(), child = Node::create();
    parent->addChild(child.get());
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent.get());
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
}

}  // namespace
