/*
 * Translates the notifications of the board, the model and the view into integer change codes for
 * the host's puzzle activity. The observers are registered on construction and lead to send(),
 * mostly through report(), which remembers whether undo and redo were available so that ordinary
 * moves do not each cause a host call. The instance must exist before user-change names are
 * registered or an opening is reported; both do nothing without it.
 */
#include "generic/app/VxChangeNotifier.h"

#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/model/VxGenModelBoard.h"

namespace {

// Kept for the life of the process; never destroyed itself, so it does not outlive the
// notification centre.
engine::RefPtr<VxChangeNotifier>& sharedSlot() {
    static auto* slot = new engine::RefPtr<VxChangeNotifier>();
    return *slot;
}

VxGenModelBoard* openBoard() {
    VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
    return puzzle ? puzzle->getBoard() : nullptr;
}

}  // namespace

VxChangeNotifier* VxChangeNotifier::createShared() {
    // adopt takes over the reference that new created instead of adding another, so
    // releaseShared's reset can drop the last one.
    if (!sharedSlot()) sharedSlot() = engine::RefPtr<VxChangeNotifier>::adopt(new VxChangeNotifier());
    return sharedSlot().get();
}

VxChangeNotifier* VxChangeNotifier::shared() { return sharedSlot().get(); }

void VxChangeNotifier::releaseShared() { sharedSlot().reset(); }

VxChangeNotifier::VxChangeNotifier() {
    auto& center = engine::NotificationCenter::shared();
    // The board view posts "systemPuzzleLoaded" with itself; the model's posts carry
    // update notifications.
    center.addObserver(this, NOTIFY_SYSTEM_PUZZLE_LOADED, [this](engine::Ref* o) { report(o, o != nullptr); });
    // These can fire on every move; with an object attached, report() sends only when undo or redo
    // availability has changed.
    for (const char* name : {NOTIFY_GROUP_END, NOTIFY_CELL_CHANGED, NOTIFY_HINT_CHANGED})
        center.addObserver(this, name, [this](engine::Ref* o) { onPuzzleChanged(o); });
    center.addObserver(this, NOTIFY_SOLVED, [this](engine::Ref*) { onPuzzleSolve(); });
    center.addObserver(this, NOTIFY_CLEARED, [this](engine::Ref*) { onPuzzleClear(); });
    center.addObserver(this, NOTIFY_ASSISTANT_DISPLAYED_OR_HIDED,
                       [this](engine::Ref*) { onAssistantDisplayedOrHided(); });
}

// The observers capture this, so they must be gone before the object is.
VxChangeNotifier::~VxChangeNotifier() { engine::NotificationCenter::shared().removeAllObservers(this); }

void VxChangeNotifier::send(int32_t code) {
    VxAppUtils::callHost(HOST_CLASS_PUZZLE_ACTIVITY, "onNativePuzzleChanged", "(I)V", {code});
}

void VxChangeNotifier::onPuzzleChanged(engine::Ref* object) { report(object, false); }

// A null object means a puzzle was opened. The flags are stored whichever code is sent: open a
// board that already has undo steps and the next move sends nothing, but undoing back to the start
// turns hasUndo false and sends the undo/redo code.
void VxChangeNotifier::report(engine::Ref* object, bool objectIsBoardView) {
    VxGenModelBoard* board = openBoard();
    if (!board) return;
    bool hasUndo = board->hasUndo();
    bool hasRedo = board->hasRedo();
    if (!object)
        send(VxPuzzleChangeOpened);
    else if (objectIsBoardView)
        send(VxPuzzleChangeViewShown);
    else if (hasUndo != lastHasUndo_ || hasRedo != lastHasRedo_)
        send(VxPuzzleChangeUndoRedo);
    lastHasUndo_ = hasUndo;
    lastHasRedo_ = hasRedo;
}

void VxChangeNotifier::onPuzzleSolve() {
    send(VxPuzzleChangeSolved);
    // With both flags forgotten, the next report on a board that can still undo or redo counts as
    // a change and tells the host again.
    lastHasUndo_ = lastHasRedo_ = false;
}

void VxChangeNotifier::onPuzzleClear() {
    send(VxPuzzleChangeCleared);
    lastHasUndo_ = lastHasRedo_ = false;
}

void VxChangeNotifier::onAssistantDisplayedOrHided() { send(VxPuzzleChangeAssistantOrUser); }

void VxChangeNotifier::onUserPuzzleChanged() {
    VxGenModelBoard* board = openBoard();
    // The observed names may fire freely, as nothing is sent unless the board reports an extra
    // user change.
    if (!board || !board->hasExtraUserChange()) return;
    send(VxPuzzleChangeAssistantOrUser);
    board->updateExtraUserChange();
}

void VxChangeNotifier::observeUserPuzzleChange(const char* name) {
    engine::NotificationCenter::shared().addObserver(this, name, [this](engine::Ref*) { onUserPuzzleChanged(); });
}

// A name registered while no notifier exists is dropped, not remembered, so call this after
// createShared().
void registerOnUserPuzzleChange(const char* name) {
    if (VxChangeNotifier* notifier = VxChangeNotifier::shared()) notifier->observeUserPuzzleChange(name);
}

void notifyUserPuzzleChange() {
    if (VxChangeNotifier* notifier = VxChangeNotifier::shared()) notifier->onUserPuzzleChanged();
}
