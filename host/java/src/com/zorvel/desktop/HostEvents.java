package com.zorvel.desktop;

/** What the core tells the host, delivered on the engine thread. Every method does nothing by default. */
public interface HostEvents {
    /** A change code of onNativePuzzleChanged. */
    default void puzzleChanged(int code) {}

    /** A toast, the cursor tip or another short message. */
    default void message(String text) {}

    default void refreshToolbar() {}

    default void exitPuzzle() {}

    /** -1 previous, +1 next puzzle of the volume. */
    default void playPuzzle(int step) {}

    /** A watched notification was posted. */
    default void notification(String name) {}
}
