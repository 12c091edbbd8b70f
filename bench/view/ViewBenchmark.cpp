// The Sudoku board view: building it for a 9 x 9, a 16 x 16 and a five-grid puzzle; one
// frame at rest with marks in every empty cell, drawn (FrameAtRest) and as a host's frame
// asks for it, where an unchanged scene is only looked at (FrameUnchanged); one frame with
// the assistant's next move shown on the board and in its panel (FrameDuringHint). Each
// drawn frame reports its draw calls, with the number pad and without it (the board alone).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefaults.h"
#include "engine/platform/Resources.h"
#include "engine/render/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxFakeHost.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/app/VxGenPuzzleParams.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "sudoku/VxSudPuzzleFactory.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"

namespace fs = std::filesystem;

namespace {

// One bundled puzzle opened as the application opens it, in a scratch directory, with
// a phone window and a running scene.
class ViewBench {
public:
    // Opening runs in a fixed order: the scratch folder, the data directory override and the
    // factory come before loadPuzzle, which is given paths inside that folder. A missing caf.xml
    // makes copy_file throw.
    explicit ViewBench(const std::string& relative) {
        // The process id keeps runs going on side by side in separate folders; the removal that
        // follows clears what an earlier process with the same id left behind.
        root_ = fs::temp_directory_path() / ("view-bench-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        const std::string dir = (root_ / "puzzle").string();
        fs::create_directories(dir);
        fs::copy_file(std::string(SUDOKU_SOURCE_DIR) + "/puzzles/" + relative + "/caf.xml", dir + "/caf.xml");
        engine::FileUtils::setWritablePath(root_.string() + "/");
        engine::UserDefaults::shared().reload();
        // The images of the build's resource folder unless SUDOKU_RESOURCE_DIR names another.
        if (!std::getenv("SUDOKU_RESOURCE_DIR")) engine::Resources::addSearchPath(SUDOKU_RESOURCE_BUILD_DIR);
        host_.answerAll("Sudoku");
        host_.answer("getDeviceDensity", 1.0f);
        // The lambda holds its own copy of dir because it outlives this constructor; it returns
        // the one folder whatever identifier it is asked for.
        VxAppUtils::setDataDirOverride([dir](std::string_view) { return dir; });
        VxSudPuzzleFactory::initSharedFactory();
        view_ = engine::GLView::shared();
        // Leaving here keeps model_ null, so ready() answers false; the destructor still runs and
        // cleans up.
        if (!view_) return;
        view_->setFrameSize(720, 1280);
        view_->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ExactFit);
        engine::Director::shared().reset();
        engine::Director::shared().setGLView(view_);
        puzzle_ = VxGenPuzzle::loadPuzzle(
            VxGenPuzzleParams::create("puzzle", dir + "/caf.xml", dir + "/save.xml", "", 0, 0).get());
        // Null when the puzzle did not load or its board is of another type; ready() reports both.
        model_ = puzzle_ ? dynamic_cast<VxSudModelBoard*>(puzzle_->getBoard()) : nullptr;
        scene_ = engine::Scene::create();
        scene_->addChild(engine::ColorLayer::create({232, 220, 202, 255}).get(), -1);
        engine::Director::shared().runWithScene(scene_.get());
    }
    // The folder is removed last, after the puzzle is closed, so files written there until then go
    // with it.
    ~ViewBench() {
        board_ = nullptr;
        engine::Director::shared().reset();
        puzzle_ = nullptr;
        VxGenPuzzle::closeMainPuzzle();
        VxAppUtils::setDataDirOverride(nullptr);
        fs::remove_all(root_);
    }
    // Must be true before build() or markEmptyCells(), which use scene_ and model_ unchecked.
    bool ready() const { return view_ && model_; }
    VxSudModelBoard* model() const { return model_; }

    // A new view in the scene, after its first frame.
    VxSudGuiBoard* build() {
        // Takes the previous view out first, so repeated calls leave one board in the scene
        // instead of a growing pile that each frame would draw.
        if (board_) board_->removeFromParent();
        board_ = VxSudGuiBoard::create();
        if (!board_) return nullptr;
        scene_->addChild(board_.get(), 0);
        engine::Director::shared().step(0);
        engine::Director::shared().step(0);
        // The pointer is borrowed: board_ keeps the view alive until the next build() or the
        // destructor.
        return board_.get();
    }
    // Marks of every other digit in every empty cell.
    void markEmptyCells() {
        for (int32_t c = 0; c < model_->getCellsCount(); ++c) {
            if (model_->getCellCurrent(c) != 0) continue;
            // The values count is one more than the highest digit: with a count of 10 the loop
            // marks 1, 3, 5, 7 and 9.
            for (int32_t d = 1; d < model_->getValuesCount(); d += 2) model_->addPencilMark(d, c, false);
        }
        // The marks went into the model, so an existing view is refreshed cell by cell.
        if (board_) {
            for (int32_t c = 0; c < model_->getCellsCount(); ++c) board_->updatePencilMarksForCell(c);
        }
    }

private:
    fs::path root_;
    VxFakeHost host_;
    engine::GLView* view_ = nullptr;
    engine::RefPtr<VxGenPuzzle> puzzle_;
    // Not owned; it comes from puzzle_ and must not be used after that is released.
    VxSudModelBoard* model_ = nullptr;
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<VxSudGuiBoard> board_;
};

void BuildView(benchmark::State& state, const char* puzzle) {
    // Opening the puzzle stays outside the timed loop; each pass times removing the old view,
    // creating the new one and its two frames.
    ViewBench bench(puzzle);
    if (!bench.ready()) {
        state.SkipWithError("no GL context or the puzzle does not open");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(bench.build());
}

// The view built on the bench's puzzle, or null (the benchmark then says why it skips).
VxSudGuiBoard* builtView(benchmark::State& state, ViewBench& bench) {
    VxSudGuiBoard* board = bench.ready() ? bench.build() : nullptr;
    if (!board) state.SkipWithError("no GL context or the puzzle does not open");
    return board;
}

void FrameAtRest(benchmark::State& state, const char* puzzle) {
    ViewBench bench(puzzle);
    VxSudGuiBoard* board = builtView(state, bench);
    if (!board) return;
    bench.markEmptyCells();
    engine::Director& director = engine::Director::shared();
    director.step(0);
    for (auto _ : state) director.step(0);
    state.counters["draw_calls"] = double(director.lastFrameDrawCalls());
    if (VxGenGuiBoardMenu* menu = board->getPadMenu()) {
        menu->setVisible(false);
        director.step(0);
        state.counters["board_draw_calls"] = double(director.lastFrameDrawCalls());
        menu->setVisible(true);
    }
}

// The frame a host asks for at rest: the scene is unchanged, so it is only fingerprinted.
void FrameUnchanged(benchmark::State& state, const char* puzzle) {
    ViewBench bench(puzzle);
    if (!builtView(state, bench)) return;
    bench.markEmptyCells();
    engine::Director& director = engine::Director::shared();
    director.drawFrameIfChanged();
    int64_t drawn = 0;
    for (auto _ : state) drawn += director.drawFrameIfChanged();
    state.counters["frames_drawn"] = double(drawn);
}

// A frame while the assistant's hint is shown: its cells, reason and panel on the board.
void FrameDuringHint(benchmark::State& state, const char* puzzle) {
    ViewBench bench(puzzle);
    if (!builtView(state, bench)) return;
    bench.model()->getNextMoveHintCategory();
    engine::NotificationCenter::shared().post(NOTIFY_ACTION_SHOW_ASSISTANT);
    engine::Director& director = engine::Director::shared();
    // The panel's entrance runs its course first.
    for (int i = 0; i < 30; ++i) director.step(0.05f);
    for (auto _ : state) director.step(0);
    state.counters["draw_calls"] = double(director.lastFrameDrawCalls());
}

}  // namespace

BENCHMARK_CAPTURE(BuildView, classic_9x9, "sudoku001/sudoku00101")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildView, mega_16x16, "sudoku221/sudoku22101")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildView, samurai_five_grids, "sudoku551/sudoku55101")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameAtRest, classic_9x9, "sudoku001/sudoku00101")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameAtRest, mega_16x16, "sudoku221/sudoku22101")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameAtRest, samurai_five_grids, "sudoku551/sudoku55101")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameUnchanged, classic_9x9, "sudoku001/sudoku00101")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameUnchanged, mega_16x16, "sudoku221/sudoku22101")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameUnchanged, samurai_five_grids, "sudoku551/sudoku55101")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameDuringHint, classic_9x9, "sudoku001/sudoku00101")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameDuringHint, mega_16x16, "sudoku221/sudoku22101")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameDuringHint, samurai_five_grids, "sudoku551/sudoku55101")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
