/*
 * Checks the engine's frame loop from the outside: how the director's stack moves scenes on and
 * off the stage, how launch, pause and resume reach the application, and how touches and pixels
 * pass through the host calls. Where time matters, tests drive it by hand, with a step given to
 * tick or a manual clock advanced before host::frame, so results do not depend on real time. The
 * stack tests begin without a scene; the host tests add nodes to the fixture's scene and compare
 * the touch positions or pixels that come out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/action/Action.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/host/EngineHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"

using namespace engine;
using namespace enginetest;

namespace {

// A scene that writes down when it enters and leaves the stage.
class TracedScene : public Scene {
public:
    // The log is borrowed, not owned, and must outlive the scene's time on stage, because leaving
    // it still writes an entry.
    static RefPtr<TracedScene> create(std::string name, std::vector<std::string>* log) {
        auto s = createNode<TracedScene>();
        s->name_ = std::move(name);
        s->log_ = log;
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back("enter " + name_);
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        Scene::onExit();
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

// Starts from an empty stack (the fixture's own scene is popped).
struct engine_DirectorStack : HeadlessFixture {
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The base SetUp has to run first, since it puts a scene on the stack; popping that and
        // dropping the fixture's reference leaves the stack to the test's own scenes.
        director().popScene();
        scene.reset();
    }
    std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

TEST_F(engine_DirectorStack, PushPopReplaceAndPopToRootChangeTheRunningSceneAtOnce) {
    Director& d = Director::shared();
    auto root = TracedScene::create("root", &log), a = TracedScene::create("a", &log),
         b = TracedScene::create("b", &log), c = TracedScene::create("c", &log);
    EXPECT_EQ(root->contentSize(), Size(100, 100));
    d.runWithScene(root.get());
    d.pushScene(a.get());
    EXPECT_EQ(d.runningScene(), a.get());
    EXPECT_FALSE(root->isRunning());
    d.replaceScene(b.get());
    d.pushScene(c.get());
    EXPECT_EQ(d.sceneCount(), 3u);
    d.popToRootScene();
    EXPECT_EQ(d.runningScene(), root.get());
    EXPECT_EQ(d.sceneCount(), 1u);
    // Scene b is logged once only: it left when c covered it, and popToRootScene drops it without
    // bringing it back on stage. At that point just c exits and root enters.
    EXPECT_EQ(log, Strings({"enter root", "exit root", "enter a", "exit a", "enter b", "exit b", "enter c", "exit c",
                            "enter root"}));
    d.popScene();
    EXPECT_EQ(d.runningScene(), nullptr);
}

TEST_F(engine_DirectorStack, CoveredSceneStandsStill) {
    Director& d = Director::shared();
    auto root = Scene::create(), top = Scene::create();
    auto mover = Node::create();
    root->addChild(mover.get());
    d.runWithScene(root.get());
    mover->runAction(MoveTo::create(1, {10, 0}));
    d.pushScene(top.get());
    d.tick(0.5f);
    EXPECT_EQ(mover->position(), Vec2(0, 0));
    d.popScene();
    d.tick(0.5f);
    // The half second under the top scene did not count: a one-second move to x = 10 has run for
    // 0.5 s and stands at 5. With the covered time added it would be at 10.
    EXPECT_EQ(mover->position(), Vec2(5, 0));
}

// An application that records its callbacks.
class RecordingApp : public Application {
public:
    explicit RecordingApp(std::vector<std::string>* log) : log_(log) {}
    bool onLaunch() override {
        log_->push_back("launch");
        setAnimationInterval(0.025);
        return true;
    }
    void onEnterBackground() override { log_->push_back("background"); }
    void onEnterForeground() override { log_->push_back("foreground"); }

private:
    std::vector<std::string>* log_;
};

TEST_F(engine_DirectorStack, ApplicationCallbacksComeFromRunPauseAndResume) {
    ScopedManualClock clock;
    {
        // Constructing the app makes it the shared Application; the enclosing block ends its life
        // so that the check after it can see the shared pointer cleared.
        RecordingApp app(&log);
        EXPECT_EQ(Application::shared(), &app);
        EXPECT_TRUE(app.run());
        EXPECT_DOUBLE_EQ(host::animationInterval(), 0.025);
        auto scene = Scene::create();
        Director::shared().runWithScene(scene.get());
        int fired = 0;
        scene->scheduleOnce([&](float) { ++fired; }, 1.0f, "t");
        host::frame();
        host::pause();
        // Ten seconds pass while paused, ten times the timer's delay, so a frame that counted them
        // would fire it. After resume the clock must advance a further second before it does.
        clock.advance(10);
        host::frame();
        EXPECT_EQ(fired, 0);
        host::resume();
        host::frame();
        EXPECT_EQ(fired, 0);  // the time in the background does not count
        clock.advance(1);
        host::frame();
        EXPECT_EQ(fired, 1);
    }
    EXPECT_EQ(Application::shared(), nullptr);
    EXPECT_EQ(log, Strings({"launch", "background", "foreground"}));
}

using engine_Host = SceneFixture;

TEST_F(engine_Host, TouchesInFramePixelsReachLayersInDesignPoints) {
    // A 64-pixel frame showing a 32-point design: every point is two pixels.
    view->setDesignResolutionSize(32, 32, ResolutionPolicy::ShowAll);
    struct Catcher : Layer {
        std::vector<Vec2> seen;
        bool onTouchBegan(Touch* t) override {
            seen.push_back(t->location());
            return true;
        }
        void onTouchEnded(Touch* t) override { seen.push_back(t->location()); }
    };
    auto catcher = createNode<Catcher>();
    catcher->setTouchEnabled(true);
    scene->addChild(catcher.get());
    int id = 3;
    float x = 10, y = 4, x2 = 20, y2 = 60;
    host::touchesBegin(1, &id, &x, &y);
    host::touchesEnd(1, &id, &x2, &y2);
    ASSERT_EQ(catcher->seen.size(), 2u);
    // Frame pixels count down from the top and design points up from the bottom, two pixels to a
    // point: x = 10 / 2 = 5 and y = (64 - 4) / 2 = 30. The end at (20, 60) gives 10 and (64 - 60)
    // / 2 = 2.
    EXPECT_EQ(catcher->seen[0], Vec2(5, 30));
    EXPECT_EQ(catcher->seen[1], Vec2(10, 2));
    view->setDesignResolutionSize(64, 64, ResolutionPolicy::ShowAll);
}

TEST_F(engine_Host, FrameReadBackIsTopRowFirst) {
    auto top = ColorLayer::create({255, 0, 0, 255}, 64, 16);
    top->setPosition({0, 48});
    scene->addChild(top.get());
    host::frame();
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(host::readFrameARGB(argb, w, h));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
    // The layer covers y 48 to 63 counted from the bottom. Row 5 from the top is y = 58, inside it
    // and red; row 60 is y = 3, where the opaque black background shows. Values are packed as
    // alpha, red, green, blue.
    EXPECT_EQ(argb[5 * 64 + 5], 0xFFFF0000u);
    EXPECT_EQ(argb[60 * 64 + 5], 0xFF000000u);
}

TEST_F(engine_Host, AfterSurfaceLossTheNextFrameDrawsTheSamePixels) {
    // Every kind of texture source: a PNG file, an image in memory, a label, a render target.
    auto background = ColorLayer::create({40, 80, 120, 255});
    scene->addChild(background.get());
    auto fileSprite = Sprite::create("quadrants.png");
    ASSERT_TRUE(fileSprite);
    fileSprite->setScale(3);
    fileSprite->setPosition({14, 14});
    scene->addChild(fileSprite.get());
    std::vector<uint8_t> pixels = {255, 255, 0, 255, 0, 255, 255, 255, 255, 0, 255, 255, 128, 128, 128, 255};
    auto memoryImage = Image::createWithRGBA(pixels, 2, 2, true);
    auto batch = SpriteBatch::createWithTexture(TextureCache::shared().addImage(memoryImage.get(), "memory"));
    for (int i = 0; i < 3; ++i) {
        auto s = Sprite::createWithTexture(batch->texture());
        s->setScale(5);
        s->setPosition({40.0f + i * 8, 12});
        batch->addChild(s.get());
    }
    scene->addChild(batch.get());
    auto label = Label::create("Ab", "Arial", 14);
    label->setPosition({48, 50});
    scene->addChild(label.get());
    auto target = RenderTarget::create(16, 16);
    auto shapes = DrawNode::create();
    shapes->drawDot({8, 8}, 6, {1, 0.5f, 0, 1});
    // The shapes are drawn into the target this one time and are not part of the scene, so no
    // later frame redraws them; after the loss the engine has to bring the texture's contents
    // back.
    target->beginWithClear({0, 0, 0, 0});
    shapes->visit();
    target->end();
    auto rtSprite = Sprite::createWithTexture(target->texture());
    rtSprite->setPosition({16, 48});
    scene->addChild(rtSprite.get());
    auto before = frame();
    ASSERT_TRUE(before);
    uint32_t drawCalls = director().lastFrameDrawCalls();

    uint32_t generation = Renderer::shared().contextGeneration();
    ASSERT_TRUE(host::simulateSurfaceLoss());
    EXPECT_EQ(Renderer::shared().contextGeneration(), generation + 1);
    director().restoreGraphics();
    auto after = frame();
    ASSERT_TRUE(after);
    EXPECT_EQ(director().lastFrameDrawCalls(), drawCalls);
    EXPECT_EQ(after->data(), before->data());
    // And it was not a blank frame.
    EXPECT_TRUE(near(pixel(*after, 60, 30), {40, 80, 120, 255}));
    EXPECT_TRUE(near(pixel(*after, 6, 6), {0, 0, 255, 255}));
    // The dot's green of 0.5 becomes 127.5 on the 0 to 255 scale, so this check needs a tolerance,
    // while the comparison of before and after is exact.
    EXPECT_TRUE(near(pixel(*after, 16, 48), {255, 128, 0, 255}));
}

}  // namespace

// A frame of a scene at rest draws nothing; every kind of change draws once, and the
// pixels read back are then those of the changed scene.
TEST_F(engine_Host, OnlyAChangedSceneIsDrawnAgain) {
    ScopedManualClock clock;
    auto layer = ColorLayer::create({255, 0, 0, 255}, 16, 16);
    scene->addChild(layer.get());
    auto label = Label::create("A", "Arial", 14);
    label->setPosition({40, 40});
    scene->addChild(label.get());
    auto extra = ColorLayer::create({0, 255, 0, 255}, 8, 8);
    extra->setPosition({48, 0});

    host::frame();
    EXPECT_TRUE(host::lastFrameChanged());
    const uint64_t drawn = director().framesDrawn();
    for (int i = 0; i < 3; ++i) {
        clock.advance(0.1);
        host::frame();
        EXPECT_FALSE(host::lastFrameChanged());
    }
    EXPECT_EQ(director().framesDrawn(), drawn);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Order matters, as each entry starts from the scene the previous ones left. Hiding the label
    // must precede showing it, and adding extra must precede removing it, or the entry would
    // change nothing and its frame would not be drawn.
    const std::vector<Change> changes = {
        {"position", [&] { layer->setPosition({8, 8}); }},
        {"colour", [&] { layer->setColor({0, 0, 255}); }},
        {"opacity", [&] { layer->setOpacity(128); }},
        {"visibility", [&] { label->setVisible(false); }},
        {"visibility back", [&] { label->setVisible(true); }},
        {"text", [&] { label->setString("B"); }},
        {"child added", [&] { scene->addChild(extra.get()); }},
        {"child removed", [&] { extra->removeFromParent(); }},
        {"clear colour", [&] { director().setClearColor({0.2f, 0.2f, 0.2f, 1}); }},
        {"frame size", [&] { view->setFrameSize(48, 48); }},
        {"frame size back", [&] { view->setFrameSize(64, 64); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        host::frame();
        EXPECT_TRUE(host::lastFrameChanged());
        host::frame();
        EXPECT_FALSE(host::lastFrameChanged());
        // What is read back is what a full drawing of the scene gives.
        std::vector<uint32_t> shown, full;
        int w = 0, h = 0;
        ASSERT_TRUE(host::readFrameARGB(shown, w, h));
        // Draws the whole scene once more for comparison. The pixels of the frame itself must be
        // read before this call, as it draws over them.
        director().render();
        ASSERT_TRUE(host::readFrameARGB(full, w, h));
        EXPECT_EQ(shown, full);
    }

    // A running action draws every frame until it ends.
    layer->runAction(MoveTo::create(0.3f, {30, 30}));
    int changed = 0;
    for (int i = 0; i < 6; ++i) {
        // Six steps of 0.1 s cover twice the action's 0.3 s, so it ends within the loop and the
        // last frame finds the layer at rest.
        clock.advance(0.1);
        host::frame();
        changed += host::lastFrameChanged();
    }
    // A lower bound, since three steps of 0.1 s may fall just short of 0.3 s in floating point and
    // need one more frame.
    EXPECT_GE(changed, 3);
    EXPECT_FALSE(host::lastFrameChanged());
    EXPECT_EQ(layer->position(), Vec2(30, 30));
}
