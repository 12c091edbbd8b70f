package com.zorvel.desktop;

/** The desktop host's own entry points beside the activities': data directory, user defaults, keys. */
public final class DesktopNative {
    private DesktopNative() {}

    public static native void nativeSetWritablePath(String path);
    public static native String nativeGetWritablePath();
    // A folder searched for the images and fonts the views load by name.
    public static native void nativeAddResourcePath(String path);
    public static native void nativeSetUserDefaultBool(String key, boolean value);
    public static native boolean nativeGetUserDefaultBool(String key, boolean fallback);
    public static native void nativeSetUserDefaultString(String key, String value);
    public static native String nativeGetUserDefaultString(String key, String fallback);
    // From now on each post of the notification calls onNativeNotification with its name.
    public static native void nativeWatchNotification(String name);

    // The keyboard: each key presses the number pad's button a finger would, on the cell under
    // the cursor; false when nothing was pressed (a key while a hint is shown only hides it).
    // The arrows: the cursor moves columns to the right and rows down, over gaps between grids.
    public static native boolean nativeKeyMove(int columns, int rows);
    // A digit from 1 to the number of digits of the board.
    public static native boolean nativeKeyDigit(int digit);
    // The clear button: the cell loses its value and its pencil marks.
    public static native boolean nativeKeyErase();
    // Digits enter pencil marks, or values again (the pad's pencil toggle on a phone).
    public static native boolean nativeKeyPencil();
    public static native boolean nativeGetKeyPencilMode();
    // Enter and Escape while a hint is shown: its panel's Accept (true) or Cancel button.
    public static native boolean nativeKeyHintButton(boolean accept);

    // What the board shows: the cell under the cursor (-1 none), a cell's value (a given
    // negated, 0 empty) and its pencil marks (bit d for digit d).
    public static native int nativeGetCursorCell();
    public static native int nativeGetCellValue(int cell);
    public static native int nativeGetCellMarks(int cell);

    // Where a control is drawn: {x, y, width, height} in frame pixels from the top-left corner,
    // or null while it is not shown.
    public static final int CONTROL_CELL = 0;  // id: the cell index
    public static final int CONTROL_PAD_BUTTON = 1;  // id: digit, 100 + digit (tablet pencil), 0 clear, -1 pencil
    public static final int CONTROL_HINT_BUTTON = 2;  // id: 0 Cancel, 1 Accept
    public static final int CONTROL_CONGRATULATIONS_BUTTON = 3;  // id: 1 previous, 2 next
    public static native int[] nativeGetControlFrame(int control, int id);

    // The mouse wheel and the zoom keys: the board zooms by factor about a frame point, within
    // the view's bounds; the scale reached (0 without a board). A solved board does not move.
    public static native float nativeZoomBoard(float factor, float x, float y);
    // A right-button or space drag: the board moves by frame pixels (y down), kept in the window.
    public static native boolean nativePanBoard(float dx, float dy);
    // {scale, the zoom at which the board fits the window}, or null without a board.
    public static native float[] nativeGetBoardZoom();

    // New and imported puzzles, written as ROOT/<id less 2>/<id>/caf.xml. They do not touch the
    // open puzzle: call them off the engine thread. The answer is {id, directory below ROOT,
    // name, grade 1-7}, or {"", error} when no puzzle was made.
    // variant: "0" to "9"; difficulty: the grade to aim for, 0 any.
    public static native String[] nativeGeneratePuzzle(String variant, int difficulty, boolean symmetry, long seed, String root);
    // A puzzle line, an sgt game id or a puzzle text.
    public static native String[] nativeImportPuzzle(String input, String root);

    // Called by the core.
    public static void onNativeNotification(String name) {
        DesktopHost.events().notification(name);
    }
}
