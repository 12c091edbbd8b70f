#pragma once

// A small family view over the generic board view, and a fixture that opens a fixture
// puzzle as the application does, shows it in a scene of a given window size and drives
// it with synthetic touches through the engine's touch dispatch and the manual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../board_support/BoardTestSupport.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefaults.h"
#include "engine/render/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "generic/gui/VxGenGuiBoard.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/model/VxGenModelPosition.h"

namespace guitest {

inline std::string point(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g,%g)", p.x, p.y);
    return text;
}

// The family view of the tests: square cells of a given size, a cursor node with a
// coloured square, and hooks that record their calls ("begin(x,y)", "tap(x,y)", ...).
class TestBoard : public VxGenGuiBoard {
public:
    struct Options {
        int32_t cellSize = 33;
        bool jumpsCursorToTouch = false;
        bool zoomEnabled = true;
        bool showCursorTip = false;
        bool withCursor = true;
        engine::Color4B cursorColor{200, 30, 30, 255};
        // The board's cells are drawn as one square of this colour.
        engine::Color4B boardColor{255, 255, 255, 255};
    };

    static engine::RefPtr<TestBoard> create(Options options) {
        engine::RefPtr<TestBoard> board = engine::makeRef<TestBoard>();
        board->options_ = options;
        return board->init() ? board : nullptr;
    }
    TestBoard() = default;

    bool init() override {
        if (!VxGenGuiBoard::init()) return false;
        jumpsCursorToTouch_ = options_.jumpsCursorToTouch;
        zoomEnabled_ = options_.zoomEnabled;
        showCursorTip_ = showCursorTip_ && options_.showCursorTip;
        return true;
    }
    void initializeGui() override {
        if (options_.withCursor && !cursor_) {
            cursor_ = VxGenGuiCursor::create();
            const float cs = float(getCellSize());
            auto mark = engine::ColorLayer::create(options_.cursorColor, cs * 0.5f, cs * 0.5f);
            mark->setAnchorPoint({0.5f, 0.5f});
            cursor_->addChild(mark.get());
            addChild(cursor_.get(), 100);
        }
        if (!paper_) {
            paper_ = engine::ColorLayer::create(options_.boardColor, getBoardSize().width, getBoardSize().height);
            addChild(paper_.get(), -1);
        }
        VxGenGuiBoard::initializeGui();
    }
    int32_t getCellSize() const override { return options_.cellSize; }

    bool handleBeginGesture(engine::Vec2 p) override { return record("begin", p, beginResult); }
    bool handleDragGesture(engine::Vec2 p) override { return record("drag", p, true); }
    bool handlePressGesture(engine::Vec2 p) override { return record("press", p, true); }
    bool handleTapGesture(engine::Vec2 p) override { return record("tap", p, true); }
    bool handleEndGesture(engine::Vec2 p) override { return record("end", p, true); }
    bool handleMultiEndGesture(engine::Vec2 p) override {
        record("multiEnd", p, true);
        return VxGenGuiBoard::handleMultiEndGesture(p);
    }
    bool handleZoomGesture(engine::Vec2 p, float factor) override {
        zoomFactors.push_back(factor);
        return VxGenGuiBoard::handleZoomGesture(p, factor);
    }

    // Events whose name is one of the given ones (all when empty).
    std::vector<std::string> names(std::vector<std::string> only = {}) const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            const std::string name = e.substr(0, e.find('('));
            if (only.empty() || std::find(only.begin(), only.end(), name) != only.end()) out.push_back(name);
        }
        return out;
    }

    void setInputMenu(engine::Menu* menu) { inputMenu_ = menu; }
    void setLongPressDelay(float delay) { longPressDelay_ = delay; }
    float tapRadius() const { return tapRadius_; }
    float dragRadius() const { return dragRadius_; }
    engine::Vec2 cursorAt() const { return cursor_ ? cursor_->position() : engine::Vec2(); }

    std::vector<std::string> events;
    std::vector<float> zoomFactors;
    bool beginResult = true;

private:
    bool record(const char* name, engine::Vec2 p, bool result) {
        events.push_back(std::string(name) + point(p));
        return result;
    }
    Options options_;
    engine::RefPtr<engine::ColorLayer> paper_;
};

// A fixture puzzle opened in a writable directory of its own and shown by a TestBoard in
// a running scene (a background layer first, then the board) of the window size.
class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::install(&clock);
        engine::Director::shared().reset();
        data = std::make_unique<boardtest::DataDirectory>();
        data->host.answer("getDeviceDensity", 1.0f);
        data->host.answer("isDeviceTablet", false);
        engine::UserDefaults::shared().reload();
    }
    void TearDown() override {
        close();
        engine::Director::shared().reset();
        engine::Director::shared().setGLView(nullptr);
        data.reset();
        engine::UserDefaults::shared().reload();
        engine::Clock::install(nullptr);
    }

    // Opens the fixture puzzle (a 9 x 9 classic unless named) with the volume facts.
    bool openPuzzle(const std::string& fixture = "classic", const std::string& volumeId = "volume", int32_t size = 10,
                    int32_t index = 3) {
        close();
        const std::string id = "sudoku00101";
        const std::string dir = data->install(fixture, id);
        for (const auto& [name, text] : files) {
            std::ofstream(dir + "/" + name) << text;
        }
        puzzle = VxGenPuzzle::loadPuzzle(
            VxGenPuzzleParams::create(id, dir + "/caf.xml", dir + "/save.xml", volumeId, size, index).get());
        model = puzzle ? puzzle->getBoard() : nullptr;
        return model != nullptr;
    }

    // Shows the open puzzle in a window of the size; the first frame runs.
    bool show(engine::Size window, TestBoard::Options options = {}) {
        engine::Director& director = engine::Director::shared();
        if (board) board->removeFromParent();
        board = nullptr;
        director.reset();
        director.setWinSize(window);
        if (drawing) {
            drawing->setFrameSize(window.width, window.height);
            drawing->setDesignResolutionSize(window.width, window.height, engine::ResolutionPolicy::ExactFit);
        }
        director.setGLView(drawing);
        scene = engine::Scene::create();
        background = engine::ColorLayer::create({232, 220, 202, 255});
        scene->addChild(background.get(), -1);
        director.runWithScene(scene.get());
        board = TestBoard::create(options);
        if (!board) return false;
        scene->addChild(board.get(), 0);
        step(0);
        return board->isVisible();
    }

    void close() {
        if (board) board->removeFromParent();
        board = nullptr;
        scene = nullptr;
        background = nullptr;
        model = nullptr;
        puzzle = nullptr;
        VxGenPuzzle::closeMainPuzzle();
    }

    // One frame dt seconds later (the clock moves with it).
    void step(float dt) {
        clock.advance(dt);
        engine::Director::shared().step(dt);
    }

    // A layer point of the board in view coordinates (y down).
    engine::Vec2 toView(engine::Vec2 layerPoint) const {
        return engine::Director::shared().convertToUI(board->convertToWorldSpace(layerPoint));
    }
    void touch(const char* phase, engine::Vec2 view, int id = 1) {
        engine::TouchDispatcher& d = engine::Director::shared().touchDispatcher();
        const std::string p(phase);
        if (p == "began") d.touchesBegan(1, &id, &view.x, &view.y);
        if (p == "moved") d.touchesMoved(1, &id, &view.x, &view.y);
        if (p == "ended") d.touchesEnded(1, &id, &view.x, &view.y);
        if (p == "cancelled") d.touchesCancelled(1, &id, &view.x, &view.y);
    }
    // Both fingers move in one event.
    void moveTwo(engine::Vec2 a, engine::Vec2 b) {
        const int ids[2] = {1, 2};
        const float xs[2] = {a.x, b.x}, ys[2] = {a.y, b.y};
        engine::Director::shared().touchDispatcher().touchesMoved(2, ids, xs, ys);
    }

    // A cell with no value, for making a move.
    int32_t emptyCell() const {
        for (int32_t c = 0; c < model->getCellsCount(); ++c) {
            if (model->getCellCurrent(c) == 0) return c;
        }
        return -1;
    }
    // Enters a correct digit as a recorded move: the board is no longer cleared.
    void play() {
        const int32_t cell = emptyCell();
        ASSERT_GE(cell, 0);
        model->setCellCurrent(cell, std::abs(model->getCellSolution(cell)), true, nullptr);
    }

    // Boards are drawn (and labels and textures made) only with a GL view; see useGL.
    bool useGL() {
        drawing = engine::GLView::shared();
        return drawing != nullptr;
    }

    engine::ManualClock clock;
    engine::GLView* drawing = nullptr;
    std::unique_ptr<boardtest::DataDirectory> data;
    std::vector<std::pair<std::string, std::string>> files;
    engine::RefPtr<VxGenPuzzle> puzzle;
    VxGenModelBoard* model = nullptr;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::ColorLayer> background;
    engine::RefPtr<TestBoard> board;
};

}  // namespace guitest
