// Fuzz entry point: a view-state file ("gui.xml") beside a fixed valid puzzle that has
// been played. A small family view opens it (a file it cannot use is reset and written
// anew), must keep the board within its zoom bounds and the cursor on the grid, and,
// closed and opened again, must come back at the scale and place it saved.

#include <cmath>

#include "FuzzSupport.h"
#include "engine/app/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/VxGenGuiBoard.h"
#include "generic/gui/VxGenGuiCursor.h"

namespace {

// The family view of the fuzz runs: 33-point cells, a cursor, gestures that do nothing.
class FuzzBoardView : public VxGenGuiBoard {
public:
    static engine::RefPtr<FuzzBoardView> create() { return engine::createNode<FuzzBoardView>(); }
    int32_t getCellSize() const override { return 33; }
    void initializeGui() override {
        if (!cursor_) {
            cursor_ = VxGenGuiCursor::create();
            addChild(cursor_.get(), 100);
        }
        VxGenGuiBoard::initializeGui();
    }
    bool handleBeginGesture(engine::Vec2) override { return false; }
    bool handleDragGesture(engine::Vec2) override { return false; }
    bool handlePressGesture(engine::Vec2) override { return false; }
    bool handleTapGesture(engine::Vec2) override { return false; }
    bool handleEndGesture(engine::Vec2) override { return true; }
};

struct ViewState {
    float scale;
    engine::Vec2 position;
};

// Shows the open puzzle in a new scene and runs its first frame.
engine::RefPtr<FuzzBoardView> showView(engine::RefPtr<engine::Scene>& scene) {
    engine::Director& director = engine::Director::shared();
    director.reset();
    director.setWinSize({320, 480});
    scene = engine::Scene::create();
    scene->addChild(engine::Node::create().get(), -1);
    director.runWithScene(scene.get());
    auto view = FuzzBoardView::create();
    FUZZ_CHECK(view, "the view opens");
    scene->addChild(view.get());
    director.step(0);
    FUZZ_CHECK(view->isVisible(), "the view shows itself on its first frame");
    return view;
}

ViewState checkView(const FuzzBoardView& view, const VxGenModelBoard& board) {
    const float scale = view.scale();
    FUZZ_CHECK(std::isfinite(scale) && scale >= view.getMinZoom() - 1e-5f && scale <= view.getMaxZoom() + 1e-5f,
               "the scale lies within the zoom bounds");
    const engine::Vec2 p = view.position();
    FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y), "the board has a place");
    const int32_t row = board.getSelectedRow(), col = board.getSelectedCol();
    FUZZ_CHECK(row >= 0 && row < board.getRowsCount() && col >= 0 && col < board.getColsCount(),
               "the cursor selects a cell of the grid");
    return {scale, p};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzing;
    Workspace& ws = Workspace::forRun();
    ws.clearDataDir();
    ws.write("caf.xml", fixture("classic"));
    ws.write("gui.xml", textOf(data, size));

    auto puzzle = ws.open();
    VxGenModelBoard* board = puzzle ? puzzle->getBoard() : nullptr;
    FUZZ_CHECK(board && board->getCellsCount() == 81, "the fixed puzzle opens");
    // One move, so that the saved zoom and place are restored.
    for (int32_t cell = 0; cell < board->getCellsCount(); ++cell) {
        if (board->getCellCurrent(cell) != 0) continue;
        board->setCellCurrent(cell, std::abs(board->getCellSolution(cell)), true, nullptr);
        break;
    }

    engine::RefPtr<engine::Scene> scene;
    auto view = showView(scene);
    const ViewState first = checkView(*view, *board);
    pugi::xml_document saved;
    FUZZ_CHECK(parse(saved, engine::FileUtils::readFile(ws.path("gui.xml")).value_or("")), "gui.xml parses after opening");

    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    view->removeFromParent();
    view = showView(scene);
    const ViewState again = checkView(*view, *board);
    FUZZ_CHECK(std::fabs(again.scale - first.scale) <= 1e-5f * first.scale, "a closed view reopens at its scale");
    FUZZ_CHECK(again.position.distance(first.position) <= 1e-3f * (1 + first.position.length()),
               "a closed view reopens at its place");

    view->removeFromParent();
    view = nullptr;
    scene = nullptr;
    engine::Director::shared().reset();
    VxGenPuzzle::closeMainPuzzle();
    return 0;
}
