#pragma once

// A Sudoku board view on an offscreen frame, opened from a bundled puzzle as the
// application opens it, with helpers to probe its pixels at board points and to touch it.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../board_support/BoardTestSupport.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/UserDefaults.h"
#include "engine/platform/Resources.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "sudoku/gui/VxSudGuiBoard.h"

namespace guitest {

namespace fs = std::filesystem;

struct Device {
    const char* name;
    bool tablet;
    float width;
    float height;
};

inline constexpr Device kPhone{"phone", false, 720, 1280};
inline constexpr Device kTablet{"tablet", true, 1200, 1600};
inline constexpr Device kTabletLandscape{"tablet_landscape", true, 800, 600};

// The bundled puzzle's data directory below puzzles/ ("sudoku001/sudoku00101").
inline std::string bundledPuzzle(const std::string& relative) {
    return std::string(SUDOKU_SOURCE_DIR) + "/puzzles/" + relative;
}

inline engine::Color4B pixelAt(const engine::Image& frame, int x, int y) {
    const uint32_t v = frame.pixelAt(x, frame.height() - 1 - y);
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

inline bool near(engine::Color4B a, engine::Color3B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(engine::Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// One puzzle opened in a writable directory of its own, shown by a board view in a
// scene with a background layer, on a frame of the device's size.
class BoardViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        view_ = engine::GLView::shared();
        if (!view_) GTEST_SKIP() << "no EGL display or GL ES 2.0 context available";
        engine::Clock::install(&clock_);
    }

    void TearDown() override {
        closeView();
        engine::Director::shared().reset();
        engine::Clock::install(nullptr);
    }

    // Opens the bundled puzzle on the device; false (with a failure) when it cannot.
    bool open(const std::string& relative, Device device) {
        closeView();
        device_ = device;
        // The last directory (and the host it installed) goes before the next is made, so a
        // test may open several puzzles in turn.
        data_.reset();
        data_ = std::make_unique<boardtest::DataDirectory>();
        data_->host.answer("isDeviceTablet", device.tablet);
        data_->host.answer("getDeviceDensity", 1.0f);
        engine::UserDefaults::shared().reload();
        puzzleId_ = fs::path(relative).filename().string();
        dir_ = data_->dirOf(puzzleId_);
        fs::copy_file(bundledPuzzle(relative) + "/caf.xml", dir_ + "/caf.xml", fs::copy_options::overwrite_existing);
        for (const auto& [name, text] : extraFiles_) {
            std::ofstream(dir_ + "/" + name) << text;
        }
        return reopen();
    }

    // Opens the installed puzzle again (after its files changed).
    bool reopen() {
        closeView();
        engine::Director& director = engine::Director::shared();
        director.reset();
        view_->setFrameSize(device_.width, device_.height);
        view_->setDesignResolutionSize(device_.width, device_.height, engine::ResolutionPolicy::ExactFit);
        director.setGLView(view_);
        puzzle_ = data_->open(puzzleId_);
        model_ = puzzle_ ? boardtest::sudBoard(puzzle_.get()) : nullptr;
        if (!model_) {
            ADD_FAILURE() << "the puzzle does not open";
            return false;
        }
        scene_ = engine::Scene::create();
        auto background = engine::ColorLayer::create({232, 220, 202, 255});
        scene_->addChild(background.get(), -1);
        director.runWithScene(scene_.get());
        board_ = VxSudGuiBoard::create();
        if (!board_) {
            ADD_FAILURE() << "the board view cannot be made";
            return false;
        }
        scene_->addChild(board_.get(), 0);
        step(0);
        step(0);
        return true;
    }

    void closeView() {
        if (board_) board_->removeFromParent();
        board_ = nullptr;
        scene_ = nullptr;
        puzzle_ = nullptr;
        model_ = nullptr;
        VxGenPuzzle::closeMainPuzzle();
    }

    // One frame after dt seconds (the clock moves with it).
    void step(float dt) {
        clock_.advance(dt);
        engine::Director::shared().step(dt);
    }

    // The frame as it is now. With SUDOKU_GUI_TEST_FRAMES set to a folder, each frame
    // probed is also written there, to look at.
    engine::RefPtr<engine::Image> frame() {
        step(0);
        auto picture = view_->readFrame();
        if (const char* folder = std::getenv("SUDOKU_GUI_TEST_FRAMES"); folder && picture) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
            picture->savePng(std::string(folder) + "/" + name + "-" + std::to_string(framesTaken_++) + ".png");
        }
        return picture;
    }

    // A board point in window coordinates (y up).
    engine::Vec2 toWindow(engine::Vec2 boardPoint) const { return board_->convertToWorldSpace(boardPoint); }

    engine::Vec2 cellCenter(int32_t cell) const { return board_->getCellCenterByIndex(cell); }

    // The colour of the frame at a board point.
    engine::Color4B colorAt(const engine::Image& frame, engine::Vec2 boardPoint) const {
        const engine::Vec2 w = toWindow(boardPoint);
        return pixelAt(frame, int(std::floor(w.x)), int(std::floor(w.y)));
    }

    // How many pixels of a board rectangle are near the colour.
    int countNear(const engine::Image& frame, engine::Rect boardRect, engine::Color3B color, int tolerance = 12) const {
        return countWhere(frame, boardRect, [&](engine::Color4B c) { return near(c, color, tolerance); });
    }

    // How many pixels of a board rectangle satisfy the predicate.
    template <class Predicate>
    int countWhere(const engine::Image& frame, engine::Rect boardRect, Predicate predicate) const {
        const engine::Vec2 a = toWindow(boardRect.origin);
        const engine::Vec2 b = toWindow(boardRect.origin + engine::Vec2(boardRect.size.width, boardRect.size.height));
        int n = 0;
        for (int y = int(std::ceil(std::min(a.y, b.y))); y < int(std::floor(std::max(a.y, b.y))); ++y) {
            for (int x = int(std::ceil(std::min(a.x, b.x))); x < int(std::floor(std::max(a.x, b.x))); ++x) {
                if (predicate(pixelAt(frame, x, y))) ++n;
            }
        }
        return n;
    }
    // Pixels darker than the level in every channel (small anti-aliased text rarely
    // reaches its exact colour).
    int countDarker(const engine::Image& frame, engine::Rect boardRect, int level) const {
        return countWhere(frame, boardRect, [level](engine::Color4B c) { return c.r < level && c.g < level && c.b < level; });
    }
    // Pixels of a red tint, as thin anti-aliased red lines leave them.
    int countReddish(const engine::Image& frame, engine::Rect boardRect) const {
        return countWhere(frame, boardRect, [](engine::Color4B c) { return c.r > 150 && c.g + 50 < c.r && c.b + 50 < c.r; });
    }

    // The inner part of a cell, clear of its grid lines.
    engine::Rect cellInterior(int32_t cell, float inset = 0.12f) const {
        const float cs = float(board_->getCellSizePub());
        const engine::Vec2 a = board_->getCellAnchorByIdx(cell);
        return {a.x + inset * cs, a.y + inset * cs, cs * (1 - 2 * inset), cs * (1 - 2 * inset)};
    }

    // Touches at a board point, in view coordinates.
    engine::Vec2 toView(engine::Vec2 boardPoint) const {
        return engine::Director::shared().convertToUI(toWindow(boardPoint));
    }
    void touch(const char* phase, engine::Vec2 viewPoint, int id = 1) {
        engine::TouchDispatcher& d = engine::Director::shared().touchDispatcher();
        const float x = viewPoint.x, y = viewPoint.y;
        const std::string p(phase);
        if (p == "began") d.touchesBegan(1, &id, &x, &y);
        if (p == "moved") d.touchesMoved(1, &id, &x, &y);
        if (p == "ended") d.touchesEnded(1, &id, &x, &y);
    }
    // A quick tap at a board point.
    void tapBoard(engine::Vec2 boardPoint) {
        const engine::Vec2 v = toView(boardPoint);
        touch("began", v);
        step(0.05f);
        touch("ended", v);
        step(0);
    }
    // A quick tap on a window point (view coordinates from a window point).
    void tapWindow(engine::Vec2 windowPoint) {
        const engine::Vec2 v = engine::Director::shared().convertToUI(windowPoint);
        touch("began", v);
        step(0.05f);
        touch("ended", v);
        step(0);
    }
    // A press held for the seconds, then released.
    void pressBoard(engine::Vec2 boardPoint, float seconds) {
        const engine::Vec2 v = toView(boardPoint);
        touch("began", v);
        for (float t = 0; t < seconds; t += 0.05f) step(0.05f);
        touch("ended", v);
        step(0);
    }
    // The centre of a number-pad item in window coordinates.
    engine::Vec2 padItemCenter(int tag) const {
        VxGenGuiBoardMenu* menu = board_->getPadMenu();
        engine::Node* item = menu ? menu->childByTag(tag) : nullptr;
        if (!item) return {-1, -1};
        const engine::Rect box = item->boundingBox();
        return menu->convertToWorldSpace({box.midX(), box.midY()});
    }
    void tapPad(int tag) { tapWindow(padItemCenter(tag)); }

    // Installs a file into the data directory before the next open.
    void withFile(const std::string& name, const std::string& text) { extraFiles_.emplace_back(name, text); }

    engine::GLView* view_ = nullptr;
    int framesTaken_ = 0;
    engine::ManualClock clock_;
    Device device_ = kPhone;
    std::unique_ptr<boardtest::DataDirectory> data_;
    std::string puzzleId_;
    std::string dir_;
    std::vector<std::pair<std::string, std::string>> extraFiles_;
    engine::RefPtr<VxGenPuzzle> puzzle_;
    VxSudModelBoard* model_ = nullptr;
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<VxSudGuiBoard> board_;
};

}  // namespace guitest
