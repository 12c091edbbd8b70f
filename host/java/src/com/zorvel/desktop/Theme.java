package com.zorvel.desktop;

import java.awt.Color;

/**
 * The window's palettes. The board's own colours come from the view's palette, chosen by the
 * user default "Settings-Theme" with the same names; these colour what the host draws around
 * it: the toolbar, the menus, the status line and the paused board.
 */
public enum Theme {
    LIGHT("light", "Light", new Color(0xE8DCCA), new Color(0xF4EFE8), new Color(0x2B2523), new Color(0xD9CBB6)),
    DARK("dark", "Dark", new Color(0x1E1B1A), new Color(0x2B2725), new Color(0xE8E2DC), new Color(0x3A3431)),
    HIGH_CONTRAST("high-contrast", "High contrast", Color.BLACK, Color.BLACK, Color.WHITE, new Color(0x333333));

    public static final String KEY = "Settings-Theme";

    /** The name the user default holds. */
    public final String key;
    public final String label;
    /** Behind the board, where the surface does not reach and on the paused board. */
    public final Color surround;
    /** Toolbar, status line and menu background. */
    public final Color chrome;
    public final Color text;
    /** Buttons and the menu bar's selection. */
    public final Color control;

    Theme(String key, String label, Color surround, Color chrome, Color text, Color control) {
        this.key = key;
        this.label = label;
        this.surround = surround;
        this.chrome = chrome;
        this.text = text;
        this.control = control;
    }

    /** The theme with that user-default name; light for anything else. */
    public static Theme byKey(String key) {
        for (Theme t : values()) {
            if (t.key.equals(key)) return t;
        }
        return LIGHT;
    }
}
