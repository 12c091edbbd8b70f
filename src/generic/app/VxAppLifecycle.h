#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

class GenericApplication;

// What the host's renderer and puzzle activity ask of the application: the renderer's
// initialisation (first start, or the drawing surface re-created) and rotation, and the
// request of a puzzle. The JNI entry points forward here; native programs and tests call
// these directly. All on the engine's thread.
class VxAppLifecycle {
public:
    // The puzzle the host asked for last.
    struct Request {
        std::string puzzleId;
        std::string volumeId;
        int32_t puzzleIndex = 0;
        int32_t volumeSize = 0;
    };
    static const Request& request();

    // First call of the process: the GL view gets the size, the application is created
    // and run, the change notifier and the root scene are made. Later calls (a new
    // drawing surface): the graphics are restored, the window takes the size and
    // "systemPuzzleReloading" is posted. Then the requested puzzle is opened unless it is
    // open, and the host is told (change code 0). create makes the program's application
    // (the program's createApplication).
    using ApplicationFactory = engine::RefPtr<GenericApplication> (*)();
    static void rendererInit(int32_t width, int32_t height, ApplicationFactory create);
    // A new surface size: the window, the background layer and the board view follow.
    // The current size changes nothing.
    static void rendererRotate(int32_t width, int32_t height);
    // Records the request; when the application runs in the foreground with another
    // puzzle open, the open one saves ("systemPuzzleClosing") and the new one opens. In
    // the background the next rendererInit opens it.
    static void setPuzzleParams(const std::string& puzzleId, const std::string& volumeId, int32_t puzzleIndex,
                                int32_t volumeSize);

    // Closes the open puzzle: it saves as when the host switches puzzles
    // ("systemPuzzleClosing": "save.xml", "queue.xml", "gui.xml"), its view leaves (the root
    // scene runs), and the puzzle is released with its data directory's lock, so another
    // process may open that directory at once. The request is forgotten: nothing opens
    // again until the next setPuzzleParams. Without an open puzzle nothing happens but that.
    static void closePuzzle();

private:
    static void openRequestedPuzzle();
};
