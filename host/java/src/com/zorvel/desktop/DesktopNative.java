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

    // Called by the core.
    public static void onNativeNotification(String name) {
        DesktopHost.events().notification(name);
    }
}
