// Builds a scene with every kind of engine node, renders a few frames while an action
// runs, writes the last frame as a PNG and prints its draw-call count.
//   engine-demo OUT.png
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/action/Action.h"
#include "engine/app/Director.h"
#include "engine/menu/Menu.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"

using namespace engine;

namespace {

// Draws one picture that passes through the engine's main kinds of node and saves it, as a quick
// check that rendering works. The view has to exist before anything else, since textures and nodes
// draw through its GL context, and the director needs it before the scene can run. The scene is
// then filled layer by layer, with the z order given to addChild deciding what covers what. Twelve
// fixed time steps run the animation to its end, and the last frame is read back, written and
// summed up in two printed lines.
constexpr float kWidth = 320, kHeight = 240;

// A small image made in memory: a white square with a darker rim.
RefPtr<Image> tileImage() {
    const int n = 16;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            bool rim = x == 0 || y == 0 || x == n - 1 || y == n - 1;
            uint8_t v = rim ? 150 : 255;
            // Four bytes per pixel, row by row: x 0 in row 1 starts at (1 * 16 + 0) * 4 = 64.
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    return Image::createWithRGBA(std::move(px), n, n, true);
}

// A node drawing with the immediate primitives: a grid of lines, a fan, a strip, points
// and a thick outline.
class PrimitivesNode : public Node {
public:
    void draw() override {
        draw::setColor(Color4B{73, 45, 41, 255});
        draw::setLineWidth(1);
        std::vector<Vec2> grid;
        for (int i = 0; i <= 4; ++i) {
            float t = i * 15.0f;
            // Each pass adds two segments as four end points, one vertical and one horizontal.
            // Five passes with t from 0 to 60 give 20 points, which lines() takes in pairs.
            grid.insert(grid.end(), {{t, 0}, {t, 60}, {0, t}, {60, t}});
        }
        draw::lines(grid.data(), grid.size());
        Vec2 fan[] = {{75, 0}, {105, 0}, {110, 30}, {90, 50}, {70, 30}};
        // The last argument chooses how the points are joined: false makes a fan around the first
        // point, three triangles from five points, and true makes a strip, four triangles from the
        // six points below. A strip therefore needs its points in zigzag order.
        draw::solidPoly(fan, 5, {0.0f, 0.59f, 0.85f, 1}, false);
        Vec2 strip[] = {{120, 0}, {130, 0}, {120, 50}, {130, 40}, {150, 50}, {145, 40}};
        draw::solidPoly(strip, 6, {0.77f, 0.06f, 0.08f, 1}, true);
        draw::setPointSize(5);
        Vec2 dots[] = {{7, 7}, {22, 22}, {37, 37}, {52, 52}};
        draw::setColor(Color4B{221, 203, 177, 255});
        draw::points(dots, 4);
        draw::setColor(Color4B{73, 45, 41, 255});
        draw::setLineWidth(3);
        Vec2 outline[] = {{160, 0}, {200, 0}, {200, 50}, {160, 50}};
        draw::poly(outline, 4, true);
        // Line width is drawing state that outlasts this call, so it goes back to 1 for whatever
        // draws lines next.
        draw::setLineWidth(1);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: engine-demo OUT.png\n");
        // Wrong usage returns 2 and a failure while running returns 1, so a script can tell them
        // apart.
        return 2;
    }
    GLView* view = GLView::shared();
    if (!view) {
        std::fprintf(stderr, "engine-demo: no GL ES 2.0 context can be made\n");
        return 1;
    }
    // Frame and design size are equal, so one unit is one pixel and the NoBorder policy has
    // nothing to crop.
    view->setFrameSize(kWidth, kHeight);
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::NoBorder);
    Director& director = Director::shared();
    director.setGLView(view);
    director.setAnimationInterval(0.025);

    auto scene = Scene::create();
    director.runWithScene(scene.get());

    // Background drawn as the application's root scene does, and a translucent panel.
    auto background = ColorLayer::create({232, 220, 202, 255});
    // The result is the layer's colour times one minus what is already there, and the old colour
    // is dropped. Over black the layer shows unchanged and over white it turns black, so it has to
    // be drawn first, hence z -1.
    background->setBlendFunc({GL_ONE_MINUS_DST_COLOR, GL_ZERO});
    scene->addChild(background.get(), -1);
    auto panel = ColorLayer::create({216, 204, 186, 200}, kWidth, 70);
    scene->addChild(panel.get(), 0);

    // A batch of tinted tiles: one draw call.
    Texture2D* tile = TextureCache::shared().addImage(tileImage().get(), "demo-tile");
    auto batch = SpriteBatch::createWithTexture(tile, 9);
    for (int i = 0; i < 9; ++i) {
        auto s = Sprite::createWithTexture(tile);
        s->setAnchorPoint({0, 0});
        // Tiles are 16 wide and 20 apart, which leaves gaps of 4; the last one starts at 170.
        s->setPosition({10.0f + i * 20, 180});
        s->setColor(i % 3 == 0 ? Color3B{255, 241, 179} : i % 3 == 1 ? Color3B{230, 230, 230} : Color3B{155, 109, 95});
        batch->addChild(s.get());
    }
    scene->addChild(batch.get(), 1);

    // Labels.
    auto title = Label::create("Engine demo", "Arial Bold", 22);
    title->setColor({73, 45, 41});
    title->setAnchorPoint({0, 1});
    title->setPosition({10, 232});
    scene->addChild(title.get(), 2);
    auto text = Label::create("Helvetica text wraps inside its box", "Helvetica", 13, {110, 50},
                              TextAlignment::Right);
    text->setColor({0, 0, 0});
    text->setAnchorPoint({1, 1});
    text->setPosition({312, 232});
    scene->addChild(text.get(), 2);

    // Shapes of a draw node.
    auto shapes = DrawNode::create();
    shapes->drawDot({230, 140}, 18, {0.0f, 0.59f, 0.85f, 1});
    shapes->drawRect({260, 122}, {300, 158}, {1, 1, 1, 1});
    Vec2 triangle[] = {{200, 80}, {250, 80}, {225, 115}};
    shapes->drawPolygon(triangle, 3, {1, 0.2f, 0.8f, 0.8f}, 2, {0.29f, 0.18f, 0.16f, 1});
    scene->addChild(shapes.get(), 1);

    // Immediate primitives.
    auto primitives = makeRef<PrimitivesNode>();
    primitives->setPosition({10, 90});
    scene->addChild(primitives.get(), 1);

    // A render target: two digits drawn side by side into one texture.
    auto target = RenderTarget::create(40, 44);
    auto tens = Label::create("1", "Arial", 36, {40, 44}, TextAlignment::Center, VerticalAlignment::Center);
    auto units = Label::create("6", "Arial", 36, {40, 44}, TextAlignment::Center, VerticalAlignment::Center);
    // Both labels are 40 wide and stay at the origin, so the anchor alone moves them: 0.15 shifts
    // the first 6 to the left and -0.15 shifts the second 6 to the right. The centred digits end
    // up side by side.
    tens->setAnchorPoint({0.15f, 0});
    units->setAnchorPoint({-0.15f, 0});
    // Whatever is visited between this call and end() lands in the texture. The labels are not in
    // the scene, so they have to be visited by hand.
    target->beginWithClear({0, 0, 0, 0});
    tens->visit();
    units->visit();
    target->end();
    auto combined = Sprite::createWithTexture(target->texture());
    combined->setColor({155, 109, 95});
    combined->setAnchorPoint({0, 0});
    combined->setPosition({265, 75});
    scene->addChild(combined.get(), 2);

    // A menu: an item of two sprites with a face, and a toggle.
    auto normal = Sprite::createWithTexture(tile);
    auto pressed = Sprite::createWithTexture(tile);
    normal->setScale(1);
    pressed->setColor({155, 109, 95});
    auto button = MenuItemSprite::create(normal.get(), pressed.get(), nullptr);
    button->setContentSize({16, 16});
    auto face = Label::create("X", "Arial", 12);
    face->setColor({105, 82, 78});
    face->setPosition({8, 8});
    // The z order of 10 keeps the letter above the button's images; 10000 is its tag.
    button->addChild(face.get(), 10, 10000);
    button->setPosition({200, 186});
    auto on = MenuItemSprite::create(Sprite::createWithTexture(tile).get(), nullptr, nullptr);
    auto off = MenuItemSprite::create(Sprite::createWithTexture(tile).get(), nullptr, nullptr);
    on->normalImage()->setColor({0, 151, 217});
    // Off comes first in the list and is the starting state. The blue tint on the other sprite
    // shows in the picture which state is selected after activate().
    auto toggle = MenuItemToggle::create({off, on});
    toggle->setPosition({224, 186});
    toggle->activate();
    auto menu = Menu::create({button, toggle});
    scene->addChild(menu.get(), 3);

    // A sprite that moves and grows while the frames run.
    auto mover = Sprite::createWithTexture(tile);
    mover->setColor({197, 16, 21});
    mover->setPosition({20, 30});
    int arrived = 0;
    // Move and scale run together for 0.2 seconds, and only then does the call count the arrival.
    // The lambda holds a reference to the local counter, which must outlive the action.
    mover->runAction(Sequence::create({
        Spawn::create({MoveTo::create(0.2f, {150, 30}), ScaleTo::create(0.2f, 2.0f)}),
        Call::create([&] { ++arrived; }),
    }));
    scene->addChild(mover.get(), 4);

    // Twelve steps of 0.025 make 0.3 seconds, more than the 0.2 the action needs, so the printed
    // line should show the sprite at (150, 30) with scale 2.0 and one arrival.
    for (int i = 0; i < 12; ++i) director.step(0.025f);
    auto frame = view->readFrame();
    // A frame that cannot be read and a file that cannot be written end in the same message; the
    // null test has to come first.
    if (!frame || !frame->savePng(argv[1])) {
        std::fprintf(stderr, "engine-demo: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("engine-demo: %s (%dx%d), %s\n", argv[1], frame->width(), frame->height(), view->description().c_str());
    std::printf("engine-demo: last frame: %u draw calls; moving sprite at (%.0f, %.0f), scale %.1f, arrived %d\n",
                director.lastFrameDrawCalls(), mover->position().x, mover->position().y, mover->scale(), arrived);
    return 0;
}
