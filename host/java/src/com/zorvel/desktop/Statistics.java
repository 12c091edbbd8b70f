package com.zorvel.desktop;

import java.io.IOException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Properties;
import java.util.TreeSet;

/**
 * The player's record per variant and grade: puzzles started, solved, solved without hints,
 * and the solving times (best and median). A puzzle counts as started once, when it is first
 * opened; as solved when the player completes it (the Solve command's solution does not
 * count); a hint shown on it takes it out of "without hints" for good. Kept in the data
 * directory as "statistics.properties", written atomically after each change.
 */
public final class Statistics {
    public static final String FILE = "statistics.properties";

    /** One row: a variant and a grade. */
    public static final class Row {
        public final int variant;
        public final int grade;
        public int started;
        public int solved;
        public int solvedWithoutHints;
        public long[] times = new long[0];

        Row(int variant, int grade) {
            this.variant = variant;
            this.grade = grade;
        }

        /** The best time in seconds, or -1. */
        public long best() {
            return times.length == 0 ? -1 : Arrays.stream(times).min().getAsLong();
        }

        /** The median time in seconds (the lower middle of an even count), or -1. */
        public long median() {
            if (times.length == 0) return -1;
            long[] t = times.clone();
            Arrays.sort(t);
            return t[(t.length - 1) / 2];
        }
    }

    private final Path file;
    private final Properties values = new Properties();

    public Statistics(Path dataDir) {
        file = dataDir.resolve(FILE);
        DesktopSettings.load(file, values);
    }

    private static String key(PuzzleLibrary.Entry e) {
        return "v" + e.variant + ".g" + e.difficulty;
    }

    private int count(String k) {
        try {
            return Integer.parseInt(values.getProperty(k, "0"));
        } catch (NumberFormatException ex) {
            return 0;
        }
    }

    private void increment(String k) {
        values.setProperty(k, Integer.toString(count(k) + 1));
    }

    /** The puzzle was opened: counted as started the first time. */
    public synchronized void opened(PuzzleLibrary.Entry e) {
        if (values.containsKey("started." + e.id)) return;
        values.setProperty("started." + e.id, "1");
        increment(key(e) + ".started");
        save();
    }

    /** A hint was shown on the puzzle. */
    public synchronized void hinted(PuzzleLibrary.Entry e) {
        if (values.containsKey("hinted." + e.id)) return;
        values.setProperty("hinted." + e.id, "1");
        save();
    }

    /** The player solved the puzzle in the given play time (seconds); each puzzle counts once. */
    public synchronized void solved(PuzzleLibrary.Entry e, long seconds) {
        if (values.containsKey("solved." + e.id)) return;
        values.setProperty("solved." + e.id, Long.toString(seconds));
        if (!values.containsKey("started." + e.id)) {
            values.setProperty("started." + e.id, "1");
            increment(key(e) + ".started");
        }
        increment(key(e) + ".solved");
        if (!values.containsKey("hinted." + e.id)) increment(key(e) + ".clean");
        String times = values.getProperty(key(e) + ".times", "");
        values.setProperty(key(e) + ".times", times.isEmpty() ? Long.toString(seconds) : times + "," + seconds);
        save();
    }

    public synchronized boolean isSolved(String id) {
        return values.containsKey("solved." + id);
    }

    /** Every row with something in it, by variant, then grade. */
    public synchronized List<Row> rows() {
        TreeSet<String> keys = new TreeSet<>();
        for (String k : values.stringPropertyNames()) {
            if (k.startsWith("v") && k.endsWith(".started")) keys.add(k.substring(0, k.length() - ".started".length()));
        }
        List<Row> rows = new ArrayList<>();
        for (String k : keys) {
            int dot = k.indexOf(".g");
            Row r;
            try {
                r = new Row(Integer.parseInt(k.substring(1, dot)), Integer.parseInt(k.substring(dot + 2)));
            } catch (RuntimeException ex) {
                continue;
            }
            r.started = count(k + ".started");
            r.solved = count(k + ".solved");
            r.solvedWithoutHints = count(k + ".clean");
            String times = values.getProperty(k + ".times", "");
            if (!times.isEmpty()) {
                try {
                    r.times = Arrays.stream(times.split(",")).mapToLong(Long::parseLong).toArray();
                } catch (NumberFormatException ex) {
                    r.times = new long[0];
                }
            }
            rows.add(r);
        }
        rows.sort((a, b) -> a.variant != b.variant ? Integer.compare(a.variant, b.variant) : Integer.compare(a.grade, b.grade));
        return rows;
    }

    /** Forgets everything. */
    public synchronized void reset() {
        values.clear();
        save();
    }

    private void save() {
        try {
            DesktopSettings.writeAtomically(file, DesktopSettings.text(values));
        } catch (IOException e) {
            System.err.println("sudoku-desktop: cannot write " + file + ": " + e.getMessage());
        }
    }
}
