package com.zorvel.desktop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The desktop's answers to the core: the family, the geometry, the localised texts, and where
 * its callbacks go. Loads the core library once.
 */
public final class DesktopHost {
    public static final String FAMILY = "Sudoku";

    private static volatile Geometry geometry = Geometry.PHONE;
    private static volatile HostEvents events = new HostEvents() {};
    private static final Map<String, String> strings = new HashMap<>();
    private static boolean loaded;

    private DesktopHost() {}

    /** Loads libsudokucore from java.library.path (or the path given by the sudoku.library property). */
    public static synchronized void loadLibrary() {
        if (loaded) return;
        String path = System.getProperty("sudoku.library");
        if (path != null && !path.isEmpty()) System.load(Path.of(path).toAbsolutePath().toString());
        else System.loadLibrary("sudokucore");
        loaded = true;
    }

    public static Geometry geometry() {
        return geometry;
    }

    public static void setGeometry(Geometry g) {
        geometry = g;
    }

    public static HostEvents events() {
        return events;
    }

    public static void setEvents(HostEvents e) {
        events = e == null ? new HostEvents() {} : e;
    }

    /**
     * The resource folder (images, drawables, fonts, strings/en.strings): the strings are read
     * and the bitmap service looks for drawables there. The engine is told on its thread.
     */
    public static void useResources(Path folder) throws IOException {
        Path strings = folder.resolve("strings").resolve("en.strings");
        if (Files.exists(strings)) loadStrings(strings);
        com.zorvel.generic.GenNativeBitmap.addResourceDirectory(folder.toString());
    }

    /** Reads "KEY = TEXT" lines of a strings file; blank lines and # comments are skipped. */
    public static synchronized void loadStrings(Path file) throws IOException {
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        for (String line : lines) {
            String t = line.strip();
            if (t.isEmpty() || t.startsWith("#")) continue;
            int eq = t.indexOf('=');
            if (eq <= 0) continue;
            strings.put(t.substring(0, eq).strip(), t.substring(eq + 1).strip());
        }
    }

    /** The English text of the key, or the key itself when the strings do not have it. */
    public static synchronized String localized(String key) {
        if (key == null) return null;
        String text = strings.get(key);
        return text != null ? text : key;
    }
}
