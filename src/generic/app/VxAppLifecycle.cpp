/*
 * Drives the application from the host's renderer events and puzzle requests. rendererInit either
 * starts the engine or restores its graphics, then opens the requested puzzle if another or none
 * is open; setPuzzleParams records a request and opens it at once only when the application is
 * running in the foreground. The request is held twice, in the slot here and as the identifier
 * that VxAppCommands compares with, and both are changed together. Saving notices go out before a
 * puzzle is replaced or closed here on request, while it is still there to save.
 */
#include "generic/app/VxAppLifecycle.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "generic/app/GenericApplication.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxChangeNotifier.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/gui/VxGenGuiBoard.h"

namespace {

// Created on first use, with empty identifiers until setPuzzleParams fills it.
VxAppLifecycle::Request& requestSlot() {
    static VxAppLifecycle::Request r;
    return r;
}

// The application lives as long as the process (never destroyed, like the main puzzle,
// so it does not outlive the services it uses).
engine::RefPtr<GenericApplication>& applicationSlot() {
    static auto* slot = new engine::RefPtr<GenericApplication>();
    return *slot;
}

// The window gets its size before the application is created and run, so the launch already sees
// the right dimensions.
void firstStart(int32_t width, int32_t height, VxAppLifecycle::ApplicationFactory create) {
    engine::Director& director = engine::Director::shared();
    if (engine::GLView* view = engine::GLView::shared())
        view->setFrameSize(float(width), float(height));
    else
        director.setWinSize({float(width), float(height)});  // no GL: scenes run without drawing
    // Without a factory the slot holds null, which the next test reports as a failed launch.
    applicationSlot() = create ? create() : nullptr;
    GenericApplication* app = applicationSlot().get();
    if (!app || !app->run()) {
        ENGINE_LOGE(VxAppUtils::logTag().c_str(), "VxAppLifecycle: the application did not launch");
        return;
    }
    // Made before rendererInit opens the first puzzle, so that reportOpened has a notifier to
    // call.
    VxChangeNotifier::createShared();
    auto root = engine::Scene::create();
    auto background = engine::ColorLayer::create(GenericApplication::colorFromPacked(app->getFamilyColorMid()),
                                                 float(width), float(height));
    // The result is source * (1 - destination): over black the layer shows its own colour, over
    // white it turns black.
    background->setBlendFunc({GL_ONE_MINUS_DST_COLOR, GL_ZERO});
    root->addChild(background.get());
    // Until this scene runs, setPuzzleParams only records requests.
    director.runWithScene(root.get());
}

// The graphics come back first because the later steps may draw on GL objects; the reloading
// notice goes last, when the window already has its new size.
void surfaceRecreated(int32_t width, int32_t height) {
    engine::Director& director = engine::Director::shared();
    // Cached GL state, shader programs, primitives, textures, then the GL defaults.
    director.restoreGraphics();
    engine::NotificationCenter::shared().post(engine::kNotificationComeToForeground);
    VxAppLifecycle::rendererRotate(width, height);
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_RELOADING);
}

void reportOpened() {
    if (VxChangeNotifier* notifier = VxChangeNotifier::shared()) notifier->onPuzzleChanged(nullptr);
}

}  // namespace

const VxAppLifecycle::Request& VxAppLifecycle::request() { return requestSlot(); }

// Popping to the root first takes the old board's scene off the stack before the new puzzle loads.
void VxAppLifecycle::openRequestedPuzzle() {
    GenericApplication* app = GenericApplication::shared();
    if (!app) return;
    const Request& r = requestSlot();
    engine::Director::shared().popToRootScene();
    app->loadPuzzle(r.puzzleId, r.volumeId, r.puzzleIndex, r.volumeSize);
}

void VxAppLifecycle::rendererInit(int32_t width, int32_t height, ApplicationFactory create) {
    if (engine::Director::shared().glView() && GenericApplication::shared())
        surfaceRecreated(width, height);
    else if (!GenericApplication::shared())
        firstStart(width, height, create);
    VxGenPuzzle* open = VxGenPuzzle::mainPuzzle();
    // After closePuzzle there is no request: the root scene runs until the next one.
    const bool closed = requestSlot().puzzleId.empty() && requestSlot().volumeId.empty() && !open;
    if (!closed && (!open || open->getPuzzleId() != requestSlot().puzzleId)) openRequestedPuzzle();
    // Reported even when the puzzle was already open, since the host waits on a new surface too.
    reportOpened();
}

// The order matters: the view and the puzzle must still exist to save, and the view is let go
// before the puzzle it shows. Clearing both copies of the request keeps a later rendererInit from
// opening the puzzle again.
void VxAppLifecycle::closePuzzle() {
    if (VxGenPuzzle::mainPuzzle()) engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    if (GenericApplication* app = GenericApplication::shared()) app->releaseBoardView();
    VxGenPuzzle::closeMainPuzzle();
    requestSlot() = Request{};
    setRequestedPuzzleId(std::string());
}

void VxAppLifecycle::rendererRotate(int32_t width, int32_t height) {
    engine::Director& director = engine::Director::shared();
    engine::GLView* view = director.glView();
    if (!view) return;
    engine::Size frame = view->frameSize();
    if (frame.width == float(width) && frame.height == float(height)) return;
    view->setFrameSize(float(width), float(height));
    // The design size equals the frame size, so ShowAll scales by 1 and leaves no borders.
    view->setDesignResolutionSize(float(width), float(height), engine::ResolutionPolicy::ShowAll);
    engine::Scene* running = director.runningScene();
    if (!running) return;
    // Only the first colour layer among the direct children is resized, as the background; later
    // ones keep their size.
    for (const auto& child : running->children()) {
        if (auto* layer = dynamic_cast<engine::ColorLayer*>(child.get())) {
            layer->changeWidthAndHeight(float(width), float(height));
            break;
        }
    }
    // Comes last, so the board lays itself out against the new window size.
    if (VxGenGuiBoard* board = GenericApplication::findGuiBoard(running)) board->rotateBoardToOrientation();
}

void VxAppLifecycle::setPuzzleParams(const std::string& puzzleId, const std::string& volumeId,
                                     int32_t puzzleIndex, int32_t volumeSize) {
    Request& r = requestSlot();
    r.puzzleId = puzzleId;
    r.volumeId = volumeId;
    r.puzzleIndex = puzzleIndex;
    r.volumeSize = volumeSize;
    // Updated even if nothing opens now: from here on VxAppCommands answers defaults for a
    // different puzzle that is still open.
    setRequestedPuzzleId(puzzleId);

    GenericApplication* app = GenericApplication::shared();
    if (!app || !engine::Director::shared().runningScene()) return;  // the first rendererInit opens it
    VxGenPuzzle* open = VxGenPuzzle::mainPuzzle();
    // No puzzle is open only after a refused identifier: the next valid request opens.
    if (open && puzzleId == open->getPuzzleId()) return;
    if (!app->getIsForeground()) return;  // the next rendererInit opens it
    // Posted before loading, while the old puzzle and its view can still write their files.
    if (open) engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    openRequestedPuzzle();
    reportOpened();
}
