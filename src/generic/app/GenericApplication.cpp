/*
 * Ties the application's life cycle to the puzzle and its board view. Launch sets up the director
 * and view; going to the background or foreground drives the puzzle's play clock; loading a puzzle
 * or releasing the board first detaches the observers of the board on screen. The board is looked
 * up in the running scene each time.
 */
#include "generic/app/GenericApplication.h"

#include "engine/app/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/gui/VxGenGuiBoard.h"
#include "generic/model/VxGenModelBoard.h"
#include "generic/model/VxGenModelUpdateNotification.h"

GenericApplication::~GenericApplication() = default;

// Null when the running application is of another type.
GenericApplication* GenericApplication::shared() {
    return dynamic_cast<GenericApplication*>(engine::Application::shared());
}

bool GenericApplication::onLaunch() {
    engine::Director& director = engine::Director::shared();
    engine::GLView* view = engine::GLView::shared();
    director.setGLView(view);
    director.setContentScaleFactor(1);
    // Without a view, launch still succeeds and only the design size is left unset. The design
    // size equals the frame size.
    if (view) {
        engine::Size frame = view->frameSize();
        view->setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::NoBorder);
    }
    setAnimationInterval(0.025);
    isForeground_ = true;
    return true;
}

void GenericApplication::onEnterBackground() {
    // The clock stops before the notification goes out, so its observers find play time already
    // paused.
    if (VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle()) puzzle->setPlayTimePaused(true);
    auto note = VxGenModelUpdateNotification::create(NOTIFY_SYSTEM_APP_CLOSING, this);
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_APP_CLOSING, note.get());
    isForeground_ = false;
}

void GenericApplication::onEnterForeground() {
    VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
    // A solved board keeps its clock paused; an unsolved one resumes. With no board loaded, the
    // pause state is left alone.
    if (puzzle && puzzle->getBoard()) puzzle->setPlayTimePaused(puzzle->getBoard()->getIsSolved());
    isForeground_ = true;
}

void GenericApplication::loadPuzzle(const std::string& puzzleId, const std::string& volumeId, int32_t puzzleIndex,
                                    int32_t volumeSize) {
    // The old board stops observing before the main puzzle is replaced or closed below.
    if (engine::Scene* running = engine::Director::shared().runningScene()) {
        if (VxGenGuiBoard* board = findGuiBoard(running)) board->removeAllObservers();
    }
    std::string dataDir = VxAppUtils::getDataDir(puzzleId);
    if (dataDir.empty()) {
        // getDataDir logged the refusal; nothing of the previous puzzle stays open.
        VxGenPuzzle::closeMainPuzzle();
        return;
    }
    VxGenPuzzle::loadPuzzle(VxGenPuzzleParams::create(puzzleId, dataDir + "/caf.xml", dataDir + "/save.xml",
                                                      volumeId, volumeSize, puzzleIndex)
                                .get());
}

void GenericApplication::releaseBoardView() {
    engine::Director& director = engine::Director::shared();
    if (engine::Scene* running = director.runningScene()) {
        // Observers go while the board is still in the running scene, because after the pop it
        // could no longer be found from there.
        if (VxGenGuiBoard* board = findGuiBoard(running)) board->removeAllObservers();
    }
    director.popToRootScene();
    boardScene_ = nullptr;
}

// Looks at direct children only and returns the first board, or null; a board nested deeper is not
// found.
VxGenGuiBoard* GenericApplication::findGuiBoard(engine::Node* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->children()) {
        if (auto* board = dynamic_cast<VxGenGuiBoard*>(child.get())) return board;
    }
    return nullptr;
}

// The highest byte comes first: 0xFF800040 gives 255, 128, 0, 64. Each cast keeps just the low
// eight bits.
engine::Color4B GenericApplication::colorFromPacked(uint32_t rgba) {
    return {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
}

void GenericApplication::setGuiBoardScene(engine::Scene* scene) { boardScene_ = scene; }

engine::RefPtr<engine::Node> GenericApplication::createBackgroundLayer() const {
    engine::Size size = engine::Director::shared().winSize();
    auto layer = engine::ColorLayer::create(colorFromPacked(familyColorMid_), size.width, size.height);
    // The layer's colour is multiplied by the inverse of what is already drawn: over black it
    // shows unchanged, over white it turns black.
    if (layer) layer->setBlendFunc({GL_ONE_MINUS_DST_COLOR, GL_ZERO});
    return layer;
}
