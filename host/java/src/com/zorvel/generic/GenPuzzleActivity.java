package com.zorvel.generic;

import com.zorvel.desktop.DesktopHost;

/**
 * The puzzle activity: the core's commands and queries (native), and the static methods the
 * core calls back, which the desktop host answers. Every method runs on the engine thread.
 */
public final class GenPuzzleActivity {
    private GenPuzzleActivity() {}

    public static native void nativeSetPuzzleParams(String puzzleId, String volumeId, int puzzleIndex, int volumeSize);
    /** Saves and closes the open puzzle and releases its data directory's lock. */
    public static native void nativeClosePuzzle();
    public static native void nativeUndo();
    public static native void nativeRedo();
    public static native boolean nativeHasUndo();
    public static native boolean nativeHasRedo();
    public static native boolean nativeIsSolved();
    public static native boolean nativeIsCleared();
    public static native void nativeSolve();
    public static native void nativeRestart();
    public static native int nativeGetErrorsCount();
    public static native void nativeShowErrors();
    public static native void nativeFixErrors();
    public static native int nativeGetNextMoveHintCategory();
    public static native void nativeShowAssistant(boolean show);
    public static native void nativeActionsShowed();
    public static native void nativeSettingsChanged();
    public static native long nativeGetPlayTime();
    public static native void nativeSetBottomInset(int inset);
    public static native int nativeGetBottomInset();
    public static native boolean nativeGetIsAutoFillOn();
    public static native boolean nativeGetIsAssistantHintDisplayed();

    // Called by the core.

    public static void onNativePuzzleChanged(int code) {
        DesktopHost.events().puzzleChanged(code);
    }

    public static void onNativeAlertCursorTip() {
        DesktopHost.events().message(DesktopHost.localized("CursorTipMessage"));
    }

    public static int getNativeDeviceOrientation() {
        return DesktopHost.geometry().rotation();
    }

    public static String getNativeLocalizedString(String key) {
        return DesktopHost.localized(key);
    }

    public static void onNativeExitPuzzle() {
        DesktopHost.events().exitPuzzle();
    }

    public static void onNativePlayPrevPuzzle() {
        DesktopHost.events().playPuzzle(-1);
    }

    public static void onNativePlayNextPuzzle() {
        DesktopHost.events().playPuzzle(1);
    }
}
