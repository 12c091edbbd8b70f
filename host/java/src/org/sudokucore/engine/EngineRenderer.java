package org.sudokucore.engine;

/** The engine's renderer entry points: frames, touches, pause and resume, frame read-back. */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeFrame();
    // Whether the last nativeFrame drew: false when the scene looked the same as before.
    public static native boolean nativeFrameChanged();
    // Touch positions in frame pixels, origin top-left; one entry per finger.
    public static native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    public static native void nativePause();
    public static native void nativeResume();
    public static native int nativeFrameWidth();
    public static native int nativeFrameHeight();
    // The last frame, top row first, 0xAARRGGBB; false without a GL view.
    public static native boolean nativeReadFrame(int[] argb);
    // Drops the GL context and makes a new one, as a host's surface loss does.
    public static native boolean nativeSimulateSurfaceLoss();
    public static native double nativeAnimationInterval();
}
