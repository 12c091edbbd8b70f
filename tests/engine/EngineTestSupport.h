#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"

namespace enginetest {

// The offscreen view at size x size, or null (the test then skips).
inline engine::GLView* viewOfSize(int size) {
    engine::GLView* view = engine::GLView::shared();
    if (view) view->setFrameSize(static_cast<float>(size), static_cast<float>(size));
    if (view) view->setDesignResolutionSize(static_cast<float>(size), static_cast<float>(size), engine::ResolutionPolicy::ShowAll);
    return view;
}

#define ENGINE_REQUIRE_GL(view)                                                   \
    do {                                                                          \
        if (!(view)) GTEST_SKIP() << "no EGL display or GL ES 2.0 context available"; \
    } while (0)

// A pixel of a frame in GL coordinates (x from the left, y from the bottom).
inline engine::Color4B pixel(const engine::Image& frame, int x, int y) {
    uint32_t v = frame.pixelAt(x, frame.height() - 1 - y);
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// Colours within a tolerance per channel (filtering and rounding).
inline ::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 3) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") instead of (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

}  // namespace enginetest

#include "engine/app/Director.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"

namespace enginetest {

// A running scene on a fresh director drawing into a size x size frame.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::addSearchPath(SUDOKU_TEST_DATA_DIR);
        director().reset();
        view = viewOfSize(64);
        if (!view) GTEST_SKIP() << "no EGL display or GL ES 2.0 context available";
        director().setGLView(view);
        scene = engine::Scene::create();
        director().runWithScene(scene.get());
    }
    void TearDown() override { director().reset(); }

    static engine::Director& director() { return engine::Director::shared(); }
    // Draws one frame (no time passes) and reads it back.
    engine::RefPtr<engine::Image> frame() {
        director().step(0);
        return view->readFrame();
    }

    engine::GLView* view = nullptr;
    engine::RefPtr<engine::Scene> scene;
};

}  // namespace enginetest

namespace enginetest {

// A running 100 x 100 scene on a fresh director without a GL view: timers, actions and
// touches work, nothing is drawn.
class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().setGLView(nullptr);
        director().setWinSize({100, 100});
        scene = engine::Scene::create();
        director().runWithScene(scene.get());
    }
    void TearDown() override { director().reset(); }
    static engine::Director& director() { return engine::Director::shared(); }

    engine::RefPtr<engine::Scene> scene;
};

}  // namespace enginetest
