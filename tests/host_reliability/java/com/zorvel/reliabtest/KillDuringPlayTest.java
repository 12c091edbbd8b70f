package com.zorvel.reliabtest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Random;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import org.junit.Test;

/**
 * The desktop host killed with SIGKILL at random instants while it plays: the progress on
 * disk holds every move made more than a second before the kill, and the command-line
 * program finds the files consistent.
 */
public class KillDuringPlayTest {
    private static final String PUZZLE = "sudoku00101";
    private static final int KILLS = 6;

    /** A board the player printed, and when the line arrived. */
    private static final class Seen {
        final long nanos;
        final int[] values;

        Seen(long nanos, int[] values) {
            this.nanos = nanos;
            this.values = values;
        }
    }

    @Test
    public void noMoveOlderThanASecondIsLost() throws Exception {
        Random rng = new Random(20270104);
        for (int kill = 0; kill < KILLS; ++kill) {
            Path writable = Files.createTempDirectory("sudoku-kill-test");
            try {
                killOnce(writable, rng.nextLong(), 1500 + rng.nextInt(3000), kill);
            } finally {
                deleteTree(writable);
            }
        }
    }

    private void killOnce(Path writable, long seed, int killAfterMillis, int kill) throws Exception {
        String java = Path.of(System.getProperty("java.home"), "bin", "java").toString();
        ProcessBuilder pb = new ProcessBuilder(java, "-Djava.awt.headless=true",
                "-Dsudoku.library=" + System.getProperty("sudoku.library"),
                "-Dsudoku.source=" + System.getProperty("sudoku.source"),
                "-Dsudoku.resources=" + System.getProperty("sudoku.resources"),
                "-cp", System.getProperty("sudoku.classpath"), HintPlayer.class.getName(),
                writable.toString(), PUZZLE, Long.toString(seed));
        pb.redirectErrorStream(true);
        Process player = pb.start();
        List<Seen> seen = new ArrayList<>();
        StringBuilder output = new StringBuilder();
        long[] readyAt = {0};
        Thread reader = new Thread(() -> {
            try (BufferedReader in = new BufferedReader(
                    new InputStreamReader(player.getInputStream(), StandardCharsets.UTF_8))) {
                for (String line; (line = in.readLine()) != null;) {
                    long now = System.nanoTime();
                    synchronized (seen) {
                        output.append(line).append('\n');
                        if (line.equals("ready")) {
                            readyAt[0] = now;
                            seen.notifyAll();
                        }
                        if (line.startsWith("board ")) seen.add(new Seen(now, parse(line.substring(6))));
                    }
                }
            } catch (Exception e) {
                // the stream ends with the process
            }
        });
        reader.start();
        synchronized (seen) {
            long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(60);
            while (readyAt[0] == 0 && System.nanoTime() < deadline && player.isAlive()) seen.wait(200);
            assertTrue("the player never started:\n" + output, readyAt[0] != 0);
        }
        Thread.sleep(killAfterMillis);
        long killedAt = System.nanoTime();
        player.destroyForcibly();  // SIGKILL
        assertTrue(player.waitFor(30, TimeUnit.SECONDS));
        reader.join(10_000);

        // The last board shown a second or more before the kill.
        Seen due = null;
        synchronized (seen) {
            for (Seen s : seen)
                if (killedAt - s.nanos >= TimeUnit.MILLISECONDS.toNanos(1000)) due = s;
        }
        Path dir = writable.resolve("Sudoku").resolve("puzzles").resolve(PUZZLE.substring(0, PUZZLE.length() - 2))
                .resolve(PUZZLE);
        String context = "kill " + kill + " after " + killAfterMillis + " ms, " + seen.size() + " moves shown";
        System.out.println(context + (due == null ? ", none a second before it" : ""));
        if (due != null) {
            Path save = dir.resolve("save.xml");
            assertTrue(context + ": no progress file", Files.exists(save));
            int[] saved = savedValues(Files.readString(save));
            assertNotNull(context + ": the progress file holds no board", saved);
            for (int cell = 0; cell < 81; ++cell)
                if (due.values[cell] > 0)
                    assertEquals(context + ": cell " + cell + " entered a second before the kill is lost",
                            due.values[cell], saved[cell]);
        }
        // The files the kill left make a consistent pair.
        Process check = new ProcessBuilder(System.getProperty("sudoku.cli"), "check", dir.toString())
                .redirectErrorStream(true).start();
        String checked = new String(check.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue(check.waitFor(60, TimeUnit.SECONDS));
        assertEquals(context + ": " + checked, 0, check.exitValue());
    }

    private static int[] parse(String values) {
        String[] parts = values.trim().split("\\s+");
        int[] out = new int[parts.length];
        for (int i = 0; i < parts.length; ++i) out[i] = Integer.parseInt(parts[i]);
        return out;
    }

    /** The cell values of a progress file, or null for a cleared board. */
    private static int[] savedValues(String xml) {
        Matcher m = Pattern.compile("<source>([^<]*)</source>").matcher(xml);
        return m.find() ? parse(m.group(1)) : null;
    }

    private static void deleteTree(Path root) throws Exception {
        try (Stream<Path> walk = Files.walk(root)) {
            walk.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }
}
