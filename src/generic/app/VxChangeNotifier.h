#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

// Change codes sent to the host's "onNativePuzzleChanged".
enum VxPuzzleChangeCode : int32_t {
    VxPuzzleChangeOpened = 0,
    VxPuzzleChangeUndoRedo = 1,
    VxPuzzleChangeSolved = 2,
    VxPuzzleChangeCleared = 3,
    VxPuzzleChangeAssistantOrUser = 4,
    VxPuzzleChangeViewShown = 5,
};

// Tells the host when the open puzzle changed: opened, undo or redo availability,
// solved, cleared, hint shown or hidden, board view shown. One instance lives for the
// process; it only observes.
class VxChangeNotifier : public engine::Ref {
public:
    // Creates the process's notifier (once) and returns it.
    static VxChangeNotifier* createShared();
    // The process's notifier, or null before createShared.
    static VxChangeNotifier* shared();
    // Drops the process's notifier (tests).
    static void releaseShared();
    ~VxChangeNotifier() override;

    // Reports code 0 without an object, code 5 for the board view's "systemPuzzleLoaded",
    // otherwise code 1 when undo or redo availability changed since the last report.
    void onPuzzleChanged(engine::Ref* object);
    void onPuzzleSolve();
    void onPuzzleClear();
    void onAssistantDisplayedOrHided();
    // Code 4 when the board has a change the host was not told of yet.
    void onUserPuzzleChanged();
    // Observes name with onUserPuzzleChanged.
    void observeUserPuzzleChange(const char* name);

    bool getLastHasUndo() const { return lastHasUndo_; }
    bool getLastHasRedo() const { return lastHasRedo_; }

private:
    VxChangeNotifier();
    void report(engine::Ref* object, bool objectIsBoardView);
    static void send(int32_t code);

    bool lastHasUndo_ = false;
    bool lastHasRedo_ = false;
};
