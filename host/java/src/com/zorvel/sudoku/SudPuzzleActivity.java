package com.zorvel.sudoku;

import com.zorvel.desktop.DesktopHost;

/** The Sudoku activity: pencil-mark commands and queries (native) and its two callbacks. */
public final class SudPuzzleActivity {
    private SudPuzzleActivity() {}

    public static native boolean nativeIsClearMarks();
    public static native void nativeClearMarks();
    public static native void nativeClearKeepMarks();
    public static native void nativeAutofillMarks();
    public static native boolean nativeIsNextMoveHintRequiredAutoMode();
    /**
     * "Show me this cell": the selected cell's digit from the solution as the shown hint.
     * 0 when shown, else why not: 1 no cell selected, 2 a given, 3 a filled cell, 4 the
     * solution is not known (see REVEAL_MESSAGES).
     */
    public static native int nativeRevealSelectedCell();

    /** The localisation keys of nativeRevealSelectedCell's results, by result. */
    public static final String[] REVEAL_MESSAGES = {
        null, "SudAssistantRevealNoCell", "SudAssistantRevealGiven", "SudAssistantRevealFilled",
        "SudAssistantRevealNoSolution"};

    // Called by the core.

    public static void onNativeRefreshToolbar() {
        DesktopHost.events().refreshToolbar();
    }

    public static void onNativePuzzleShowZeroCombination() {
        DesktopHost.events().message(DesktopHost.localized("SudZeroCombinations"));
    }
}
