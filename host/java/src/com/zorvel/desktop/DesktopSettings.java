package com.zorvel.desktop;

import java.io.IOException;
import java.io.Reader;
import java.io.StringWriter;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

/**
 * The window's own settings, beside the core's files in the data directory: the window's
 * place and size, the board's zoom, the last puzzle played, the theme and the pause setting.
 * Written whole to a temporary file, then renamed over the old one, so a crash leaves either.
 */
public final class DesktopSettings {
    public static final String FILE = "desktop.properties";

    private final Path file;
    private final Properties values = new Properties();

    public DesktopSettings(Path dataDir) {
        file = dataDir.resolve(FILE);
        load(file, values);
    }

    /** Reads a properties file when it is there; an unreadable one reads as empty, with a line on stderr. */
    static void load(Path file, Properties into) {
        if (!Files.exists(file)) return;
        try (Reader r = Files.newBufferedReader(file, StandardCharsets.UTF_8)) {
            into.load(r);
        } catch (IOException | IllegalArgumentException e) {
            System.err.println("sudoku-desktop: " + file + " is unreadable, starting without it (" + e.getMessage() + ")");
            into.clear();
        }
    }

    public synchronized String get(String key, String fallback) {
        return values.getProperty(key, fallback);
    }

    public synchronized int getInt(String key, int fallback) {
        try {
            return Integer.parseInt(values.getProperty(key, ""));
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public synchronized double getDouble(String key, double fallback) {
        try {
            double d = Double.parseDouble(values.getProperty(key, ""));
            return Double.isFinite(d) ? d : fallback;
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public synchronized boolean getBool(String key, boolean fallback) {
        String v = values.getProperty(key);
        return v == null ? fallback : Boolean.parseBoolean(v);
    }

    /** Sets a value and saves the file at once. */
    public synchronized void put(String key, Object value) {
        String text = String.valueOf(value);
        if (text.equals(values.getProperty(key))) return;
        values.setProperty(key, text);
        save();
    }

    private void save() {
        try {
            writeAtomically(file, text(values));
        } catch (IOException e) {
            System.err.println("sudoku-desktop: cannot write " + file + ": " + e.getMessage());
        }
    }

    static String text(Properties p) throws IOException {
        StringWriter w = new StringWriter();
        p.store(w, null);
        return w.toString();
    }

    /** Writes the text to a temporary file beside the target, then renames it over the target. */
    static void writeAtomically(Path target, String text) throws IOException {
        Path dir = target.toAbsolutePath().getParent();
        Files.createDirectories(dir);
        Path temp = Files.createTempFile(dir, target.getFileName().toString(), ".tmp");
        try {
            Files.writeString(temp, text, StandardCharsets.UTF_8);
            try {
                Files.move(temp, target, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(temp, target, StandardCopyOption.REPLACE_EXISTING);
            }
        } finally {
            Files.deleteIfExists(temp);
        }
    }
}
