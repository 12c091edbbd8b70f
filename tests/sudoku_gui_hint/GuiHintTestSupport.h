#pragma once

// A running scene drawn offscreen into a window of a chosen size, with a puzzle opened as
// the application opens it, and synthetic touches in view coordinates (y down).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../board_support/BoardTestSupport.h"
#include "../engine/EngineTestSupport.h"
#include "engine/app/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/GLView.h"
#include "engine/scene/Scene.h"

namespace hinttest {

// Counts the posts of one notification while it lives.
class PostCounter {
public:
    explicit PostCounter(const std::string& name) {
        engine::NotificationCenter::shared().addObserver(this, name, [this](engine::Ref*) { ++count; });
    }
    ~PostCounter() { engine::NotificationCenter::shared().removeAllObservers(this); }
    PostCounter(const PostCounter&) = delete;
    PostCounter& operator=(const PostCounter&) = delete;
    int count = 0;
};

class SceneTest : public ::testing::Test {
protected:
    // The window; a test may change it before calling start().
    int width = 320;
    int height = 480;

    void SetUp() override { director().reset(); }
    void TearDown() override {
        director().reset();
        data.reset();
    }

    // The scene, drawn offscreen when a GL context exists; false when it does not (the
    // caller skips drawing tests).
    bool start(bool needGL = true) {
        view = needGL ? engine::GLView::shared() : nullptr;
        if (view) {
            view->setFrameSize(float(width), float(height));
            view->setDesignResolutionSize(float(width), float(height), engine::ResolutionPolicy::ShowAll);
        }
        director().setGLView(view);
        if (!view) director().setWinSize({float(width), float(height)});
        scene = engine::Scene::create();
        director().runWithScene(scene.get());
        return view != nullptr || !needGL;
    }

    // Opens a fixture of the model tests as the main puzzle.
    VxSudModelBoard* open(const std::string& fixture) {
        data = std::make_unique<boardtest::DataDirectory>();
        const std::string id = "SUD" + fixture + "0001";
        data->install(fixture, id);
        puzzle = data->open(id);
        return puzzle ? boardtest::sudBoard(puzzle.get()) : nullptr;
    }

    engine::RefPtr<engine::Image> frame() {
        director().step(0);
        return view->readFrame();
    }
    // Lets time pass, in frames of 1/60 s.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) director().step(1.0f / 60);
    }

    // Touches in view coordinates (origin top left, y down).
    void touchBegan(engine::Vec2 p, int id = 1) { director().touchDispatcher().touchesBegan(1, &id, &p.x, &p.y); }
    void touchMoved(engine::Vec2 p, int id = 1) { director().touchDispatcher().touchesMoved(1, &id, &p.x, &p.y); }
    void touchEnded(engine::Vec2 p, int id = 1) { director().touchDispatcher().touchesEnded(1, &id, &p.x, &p.y); }
    void touchCancelled(engine::Vec2 p, int id = 1) {
        director().touchDispatcher().touchesCancelled(1, &id, &p.x, &p.y);
    }
    // A GL point (y up) as a view point.
    engine::Vec2 toView(engine::Vec2 gl) const { return {gl.x, float(height) - gl.y}; }

    static engine::Director& director() { return engine::Director::shared(); }

    std::unique_ptr<boardtest::DataDirectory> data;
    engine::RefPtr<VxGenPuzzle> puzzle;
    engine::GLView* view = nullptr;
    engine::RefPtr<engine::Scene> scene;
};

}  // namespace hinttest
