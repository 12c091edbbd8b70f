package com.zorvel.desktop;

/** The device the desktop host plays: a phone or a tablet, held in portrait or landscape. */
public final class Geometry {
    public final String name;
    public final boolean tablet;
    public final boolean landscape;
    public final float density;
    private final int shortSide;
    private final int longSide;

    private Geometry(String name, boolean tablet, boolean landscape, float density, int shortSide, int longSide) {
        this.name = name;
        this.tablet = tablet;
        this.landscape = landscape;
        this.density = density;
        this.shortSide = shortSide;
        this.longSide = longSide;
    }

    public static final Geometry PHONE = new Geometry("phone", false, false, 1.5f, 480, 800);
    public static final Geometry PHONE_LANDSCAPE = new Geometry("phone-landscape", false, true, 1.5f, 480, 800);
    public static final Geometry TABLET = new Geometry("tablet", true, false, 1.0f, 768, 1024);
    public static final Geometry TABLET_LANDSCAPE = new Geometry("tablet-landscape", true, true, 1.0f, 768, 1024);
    public static final Geometry[] ALL = {PHONE, PHONE_LANDSCAPE, TABLET, TABLET_LANDSCAPE};

    public static Geometry byName(String name) {
        for (Geometry g : ALL) {
            if (g.name.equals(name)) return g;
        }
        throw new IllegalArgumentException("unknown geometry " + name + " (phone, phone-landscape, tablet, tablet-landscape)");
    }

    /** The surface in pixels as held. */
    public int width() {
        return landscape ? longSide : shortSide;
    }

    public int height() {
        return landscape ? shortSide : longSide;
    }

    /** Display rotation in quarter turns: the devices are portrait by nature. */
    public int rotation() {
        return landscape ? 1 : 0;
    }

    /** The same device with a surface of any size (a resized window); landscape when wider than tall. */
    public Geometry resized(int width, int height) {
        if (width == width() && height == height()) return this;
        return new Geometry(name, tablet, width > height, density, Math.min(width, height), Math.max(width, height));
    }

    /** The same device turned the other way. */
    public Geometry rotated() {
        return new Geometry(name, tablet, !landscape, density, shortSide, longSide);
    }
}
