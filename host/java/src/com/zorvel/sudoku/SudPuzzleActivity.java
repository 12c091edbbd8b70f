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

    // Called by the core.

    public static void onNativeRefreshToolbar() {
        DesktopHost.events().refreshToolbar();
    }

    public static void onNativePuzzleShowZeroCombination() {
        DesktopHost.events().message(DesktopHost.localized("SudZeroCombinations"));
    }
}
