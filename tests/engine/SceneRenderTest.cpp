#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"

using namespace engine;
using namespace enginetest;

namespace {

using engine_SceneRender = SceneFixture;

constexpr Color4B kBlack{0, 0, 0, 255};

TEST_F(engine_SceneRender, ColorLayerFillsItsRectangleWithItsColour) {
    auto background = ColorLayer::create({200, 100, 50, 255});
    scene->addChild(background.get());
    auto corner = ColorLayer::create({0, 255, 0, 128}, 16, 16);
    corner->setPosition({40, 40});
    scene->addChild(corner.get());
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 5, 5), {200, 100, 50, 255}));
    EXPECT_TRUE(near(pixel(*image, 63, 63), {200, 100, 50, 255}));
    // Half opacity blends straight alpha over the background.
    EXPECT_TRUE(near(pixel(*image, 48, 48), {100, 177, 25, 255}));
    EXPECT_TRUE(near(pixel(*image, 38, 48), {200, 100, 50, 255}));
}

TEST_F(engine_SceneRender, InvertingBlendOfTheRootBackgroundShowsItsColourOnBlack) {
    auto background = ColorLayer::create({232, 220, 202, 255});
    background->setBlendFunc({GL_ONE_MINUS_DST_COLOR, GL_ZERO});
    scene->addChild(background.get());
    EXPECT_TRUE(near(pixel(*frame(), 30, 30), {232, 220, 202, 255}));
}

TEST_F(engine_SceneRender, SpriteShowsTintedTexelsAtItsPositionAnchorAndScale) {
    Texture2D* texture = TextureCache::shared().addImage("quadrants.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelsWide(), 8);
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({10, 20});
    sprite->setScale(4);  // 32 x 32 points from (10, 20)
    sprite->setColor({128, 255, 255});
    scene->addChild(sprite.get());
    auto image = frame();
    // The image's top-left quadrant (red) is the sprite's upper-left part.
    EXPECT_TRUE(near(pixel(*image, 14, 48), {128, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 38, 48), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 14, 24), {0, 0, 255, 255}));
    // White at half alpha (premultiplied on load) over black, red halved by the tint.
    EXPECT_TRUE(near(pixel(*image, 38, 24), {64, 128, 128, 255}));
    EXPECT_TRUE(near(pixel(*image, 8, 30), kBlack));
    EXPECT_TRUE(near(pixel(*image, 44, 30), kBlack));

    // Centred anchor, non-uniform scale, a texture rectangle (the green quadrant) and opacity.
    sprite->setTextureRect({4, 0, 4, 4});
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition({32, 32});
    sprite->setScaleX(4);
    sprite->setScaleY(2);  // 16 x 8 points centred on (32, 32)
    sprite->setColor({255, 255, 255});
    sprite->setOpacity(128);
    image = frame();
    EXPECT_TRUE(near(pixel(*image, 26, 30), {0, 128, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 22, 32), kBlack));
    EXPECT_TRUE(near(pixel(*image, 32, 37), kBlack));
}

TEST_F(engine_SceneRender, SpriteBatchDrawsAllItsSpritesInOneCall) {
    auto batch = SpriteBatch::create("quadrants.png", 16);
    ASSERT_TRUE(batch);
    scene->addChild(batch.get());
    for (int i = 0; i < 12; ++i) {
        auto sprite = Sprite::createWithTexture(batch->texture(), {0, 4, 4, 4});  // the blue quadrant
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition({float(i % 4) * 16, float(i / 4) * 16});
        sprite->setScale(2);
        sprite->setColor(i == 5 ? Color3B{255, 0, 0} : Color3B{255, 255, 255});
        batch->addChild(sprite.get());
    }
    batch->setPosition({0, 2});
    auto image = frame();
    EXPECT_EQ(director().lastFrameDrawCalls(), 1u);
    EXPECT_TRUE(near(pixel(*image, 4, 6), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(*image, 52, 38), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(*image, 20, 22), kBlack));  // sprite 5 tinted red: blue x red = black
    EXPECT_TRUE(near(pixel(*image, 12, 6), kBlack));   // gap between sprites
    EXPECT_TRUE(near(pixel(*image, 30, 58), kBlack));  // no fourth row
    // A sprite of another texture is refused.
    auto stranger = Sprite::createWithTexture(Texture2D::createEmpty(2, 2).get());
    batch->addChild(stranger.get());
    EXPECT_EQ(batch->childrenCount(), 12u);
}

TEST_F(engine_SceneRender, LabelDrawsItsTextInsideItsBoxInItsColour) {
    auto label = Label::create("88", "Arial Bold", 20, {40, 24}, TextAlignment::Center, VerticalAlignment::Center);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->contentSize(), Size(40, 24));
    label->setAnchorPoint({0, 0});
    label->setPosition({12, 20});
    label->setColor({255, 0, 0});
    scene->addChild(label.get());
    auto image = frame();
    int inside = 0, outside = 0, left = 0, right = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Color4B c = pixel(*image, x, y);
            if (c.r < 128) continue;
            EXPECT_LT(c.g, 40);
            bool inBox = x >= 12 && x < 52 && y >= 20 && y < 44;
            (inBox ? inside : outside)++;
            if (inBox) (x < 32 ? left : right)++;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 60);
    // Centred: both digits, so ink on both halves in similar amounts.
    EXPECT_GT(left, inside / 3);
    EXPECT_GT(right, inside / 3);
    // The label's text is kept and can change.
    label->setString("1");
    EXPECT_EQ(label->string(), "1");
    EXPECT_EQ(label->contentSize(), Size(40, 24));
}

TEST_F(engine_SceneRender, LabelWithoutBoxTakesTheTextSizeAndWrapsInANarrowBox) {
    auto one = Label::create("Hello", "Helvetica", 16);
    ASSERT_TRUE(one);
    EXPECT_GT(one->contentSize().width, 20);
    EXPECT_GT(one->contentSize().height, 14);
    auto wrapped = Label::create("Hello Hello", "fonts/Arial Narrow.ttf", 16, {60, 0}, TextAlignment::Left);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->contentSize().width, 60);
    EXPECT_GE(wrapped->contentSize().height, 2 * one->contentSize().height - 1);
}

TEST_F(engine_SceneRender, DrawNodeFillsDiscsRectanglesAndBorderedPolygons) {
    auto shapes = DrawNode::create();
    shapes->drawDot({16, 16}, 10, {1, 0, 0, 1});
    shapes->drawRect({40, 4}, {60, 20}, {0, 1, 0, 1});
    Vec2 triangle[] = {{8, 36}, {56, 36}, {32, 60}};
    shapes->drawPolygon(triangle, 3, {0, 0, 1, 1}, 2, {1, 1, 1, 1});
    scene->addChild(shapes.get());
    auto image = frame();
    EXPECT_EQ(director().lastFrameDrawCalls(), 1u);
    EXPECT_TRUE(near(pixel(*image, 16, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 24, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 24, 24), kBlack));  // outside the disc's radius
    EXPECT_TRUE(near(pixel(*image, 50, 12), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 32, 44), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(*image, 32, 36), {255, 255, 255, 255}));  // the border band
}

TEST_F(engine_SceneRender, HiddenNodeDrawsNothing) {
    auto holder = Node::create();
    auto layer = ColorLayer::create({255, 255, 255, 255});
    holder->addChild(layer.get());
    scene->addChild(holder.get());
    holder->setVisible(false);
    auto image = frame();
    EXPECT_EQ(director().lastFrameDrawCalls(), 0u);
    EXPECT_TRUE(near(pixel(*image, 32, 32), kBlack));
    holder->setVisible(true);
    EXPECT_TRUE(near(pixel(*frame(), 32, 32), {255, 255, 255, 255}));
}

TEST_F(engine_SceneRender, ZOrderThenInsertionOrderDecideOverlap) {
    auto red = ColorLayer::create({255, 0, 0, 255}, 40, 40);
    auto blue = ColorLayer::create({0, 0, 255, 255}, 40, 40);
    blue->setPosition({20, 20});
    auto green = ColorLayer::create({0, 255, 0, 255}, 20, 20);
    green->setPosition({30, 30});
    scene->addChild(red.get(), 2);
    scene->addChild(blue.get(), 1);
    scene->addChild(green.get(), 1);  // same z as blue, added later: above blue, below red
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 32, 32), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 45, 45), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 55, 55), {0, 0, 255, 255}));
    // A child with negative z is drawn below its parent's own drawing.
    auto under = ColorLayer::create({255, 255, 0, 255}, 64, 64);
    red->addChild(under.get(), -1);
    EXPECT_TRUE(near(pixel(*frame(), 10, 10), {255, 0, 0, 255}));
    scene->reorderChild(red.get(), 0);
    EXPECT_TRUE(near(pixel(*frame(), 32, 32), {0, 255, 0, 255}));
}

// A 1 x 1 texture of one opaque colour, owned by the caller only.
RefPtr<Texture2D> plainTexture(Color4B c) {
    auto image = Image::createWithRGBA({c.r, c.g, c.b, c.a}, 1, 1, true);
    return Texture2D::createWithImage(image.get());
}

RefPtr<Sprite> square(Texture2D* texture, Vec2 at, float side) {
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(at);
    sprite->setScale(side);
    return sprite;
}

TEST_F(engine_SceneRender, ConsecutiveSpritesOfOneTextureShareADrawCallAndKeepThePaintersOrder) {
    auto red = plainTexture({255, 0, 0, 255});
    auto blue = plainTexture({0, 0, 255, 255});
    // Each row: what the scene holds, bottom to top, and the draw calls it takes.
    struct Case {
        const char* name;
        std::vector<char> nodes;  // r/b: a sprite of the red/blue texture, g: a green colour layer, a: red, additive
        uint32_t calls;
    };
    const std::vector<Case> cases = {
        {"one texture", {'r', 'r', 'r', 'r'}, 1},
        {"another texture between", {'r', 'r', 'b', 'r'}, 3},
        {"a colour layer between", {'r', 'g', 'r', 'r'}, 3},
        {"another blend function between", {'r', 'a', 'r'}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        // Node i is a 16 x 16 square at (8 i, 8 i): each covers the upper right quarter of
        // the one before, so the frame shows which was drawn last.
        for (size_t i = 0; i < c.nodes.size(); ++i) {
            const Vec2 at(8.0f * float(i), 8.0f * float(i));
            RefPtr<Node> node;
            if (c.nodes[i] == 'g') {
                node = ColorLayer::create({0, 255, 0, 255}, 16, 16);
                node->setPosition(at);
            } else {
                auto sprite = square(c.nodes[i] == 'b' ? blue.get() : red.get(), at, 16);
                if (c.nodes[i] == 'a') sprite->setBlendFunc(BlendFunc::additive());
                node = sprite;
            }
            scene->addChild(node.get());
        }
        auto image = frame();
        EXPECT_EQ(director().lastFrameDrawCalls(), c.calls);
        for (size_t i = 0; i < c.nodes.size(); ++i) {
            // The lower left quarter of node i is covered by no later node.
            const int p = 8 * int(i) + 4;
            const Color4B want = c.nodes[i] == 'g' ? Color4B{0, 255, 0, 255}
                                 : c.nodes[i] == 'b' ? Color4B{0, 0, 255, 255}
                                 : c.nodes[i] == 'a' && i > 0 && c.nodes[i - 1] == 'g' ? Color4B{255, 255, 0, 255}
                                                                                      : Color4B{255, 0, 0, 255};
            EXPECT_TRUE(near(pixel(*image, p, p), want)) << "node " << i;
        }
    }
}

TEST_F(engine_SceneRender, QuadsPastOneIndexRangeAndDrawsOfEverySizeShowTheirOwnVertices) {
    // Vertices reach the GL through one buffer refilled at each draw, and quads through an
    // index buffer of at most 16384 quads a call. A batch of 16390 sprites takes two calls,
    // the second drawing the batch's last six quads (green, in the upper half) rather than
    // the first call's vertices again; a single sprite after it (blue) and a colour layer
    // (yellow), each smaller than what the buffer holds, draw their own vertices.
    auto white = plainTexture({255, 255, 255, 255});
    auto batch = SpriteBatch::createWithTexture(white.get(), 16390);
    ASSERT_TRUE(batch);
    for (int i = 0; i < 16390; ++i) {
        auto sprite = Sprite::createWithTexture(white.get());
        sprite->setAnchorPoint({0, 0});
        const bool last = i >= 16384;
        // The first 16384 cover the lower half four times over, red.
        sprite->setPosition(last ? Vec2(float(8 * (i - 16384)), 40) : Vec2(float(i % 64), float(i / 64 % 32)));
        sprite->setColor(last ? Color3B{0, 255, 0} : Color3B{255, 0, 0});
        batch->addChild(sprite.get());
    }
    scene->addChild(batch.get());
    auto blue = square(plainTexture({0, 0, 255, 255}).get(), {56, 56}, 8);
    scene->addChild(blue.get());
    auto yellow = ColorLayer::create({255, 255, 0, 255}, 8, 8);
    yellow->setPosition({0, 56});
    scene->addChild(yellow.get());
    auto image = frame();
    EXPECT_EQ(director().lastFrameDrawCalls(), 4u);
    EXPECT_TRUE(near(pixel(*image, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 63, 31), {255, 0, 0, 255}));
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(near(pixel(*image, 8 * k, 40), {0, 255, 0, 255})) << "quad " << 16384 + k;
    EXPECT_TRUE(near(pixel(*image, 4, 40), kBlack));   // between two of the last quads
    EXPECT_TRUE(near(pixel(*image, 60, 60), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(*image, 4, 60), {255, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 30, 60), kBlack));
    // Drawn again, smaller draws first: the blue sprite alone, then the batch.
    scene->removeAllChildren();
    scene->addChild(blue.get());
    scene->addChild(batch.get());
    image = frame();
    EXPECT_TRUE(near(pixel(*image, 60, 60), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(*image, 40, 40), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*image, 20, 20), {255, 0, 0, 255}));
}

TEST_F(engine_SceneRender, QueuedSpritesReachTheirFramebufferBeforeASwitchOrTheirTextureIsDeleted) {
    // A sprite drawn on the screen, then a render target used before the screen's quads are
    // drawn: the sprite stays on the screen and out of the target.
    auto onScreen = square(plainTexture({255, 0, 0, 255}).get(), {0, 0}, 32);
    auto target = RenderTarget::create(16, 16);
    ASSERT_TRUE(target);
    auto inTarget = square(plainTexture({0, 0, 255, 255}).get(), {0, 0}, 16);
    struct TargetNode : Node {
        RenderTarget* target = nullptr;
        Sprite* sprite = nullptr;
        void draw() override {
            target->beginWithClear({0, 0, 0, 0});
            sprite->visit();
            target->end();
        }
    };
    auto drawsIntoTarget = createNode<TargetNode>();
    drawsIntoTarget->target = target.get();
    drawsIntoTarget->sprite = inTarget.get();
    scene->addChild(onScreen.get());
    scene->addChild(drawsIntoTarget.get());
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 20, 20), {255, 0, 0, 255}));
    auto targetImage = target->newImage();
    ASSERT_TRUE(targetImage);
    EXPECT_EQ(targetImage->pixelAt(8, 8), 0x0000FFFFu);

    // A sprite whose texture goes away right after it was drawn still shows.
    struct Passing : Node {
        void draw() override {
            auto texture = plainTexture({0, 255, 0, 255});
            square(texture.get(), {32, 32}, 16)->visit();
        }
    };
    scene->addChild(createNode<Passing>().get());
    image = frame();
    EXPECT_TRUE(near(pixel(*image, 40, 40), {0, 255, 0, 255}));
}

TEST_F(engine_SceneRender, RenderTargetResultServesAsATexture) {
    auto target = RenderTarget::create(16, 16);
    ASSERT_TRUE(target);
    // Red lower half, green upper half, drawn into the target.
    auto lower = ColorLayer::create({255, 0, 0, 255}, 16, 8);
    auto upper = ColorLayer::create({0, 255, 0, 255}, 16, 8);
    upper->setPosition({0, 8});
    target->beginWithClear({0, 0, 0, 0});
    lower->visit();
    upper->visit();
    target->end();
    auto image = target->newImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelAt(4, 2), 0x00FF00FFu);   // top row first: green
    EXPECT_EQ(image->pixelAt(4, 13), 0xFF0000FFu);  // red at the bottom

    auto sprite = Sprite::createWithTexture(target->texture());
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(4);
    scene->addChild(sprite.get());
    auto frameImage = frame();
    EXPECT_TRUE(near(pixel(*frameImage, 32, 50), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(*frameImage, 32, 10), {255, 0, 0, 255}));
}

}  // namespace
