package com.zorvel.generic;

/** The renderer's entry points into the core: initialisation (first start or new surface) and rotation. */
public final class GenRenderer {
    private GenRenderer() {}

    public static native void nativeInit(int width, int height);
    public static native void nativeRotate(int width, int height);
}
