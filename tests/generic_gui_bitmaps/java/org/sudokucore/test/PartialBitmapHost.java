package org.sudokucore.test;

/** A bitmap host that lacks most methods, delivers nothing or fails. */
public final class PartialBitmapHost {
    private PartialBitmapHost() {}

    /** Returns without delivering a bitmap. */
    public static void createCircleBitmapFillStroke(float radius, int width, int height, float fa, float fr,
            float fg, float fb, float sa, float sr, float sg, float sb, float strokeWidth) {}

    /** The right name with the wrong arguments: not the method the core calls. */
    public static void createStarBitmapFillStroke(int width, int height) {}

    /** Throws before delivering. */
    public static void createXBitmapStroke(float size, int width, int height, float a, float r, float g, float b,
            float strokeWidth) {
        throw new IllegalStateException("no cross today");
    }
}
