package com.zorvel.hosttest;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopHost;
import com.zorvel.desktop.DesktopNative;
import com.zorvel.desktop.DesktopSettings;
import com.zorvel.desktop.GameController;
import com.zorvel.desktop.NewPuzzleDialog;
import com.zorvel.desktop.Printing;
import com.zorvel.desktop.PuzzleLibrary;
import com.zorvel.desktop.Statistics;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/**
 * What the desktop host keeps for the player beside the core's files: the statistics, the
 * window's settings, the own volume of new and imported puzzles (through the native generator
 * and importer, which need no open puzzle), and where the host starts.
 */
public class PlayerRecordsTest {
    private Path dir;

    @Before
    public void makeDir() throws Exception {
        dir = Files.createTempDirectory("sudoku-records-test");
    }

    @After
    public void removeDir() throws Exception {
        try (Stream<Path> files = Files.walk(dir)) {
            files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }

    private static PuzzleLibrary.Entry entry(PuzzleLibrary library, String id) {
        return library.get(library.find(id));
    }

    @Test
    public void statisticsCountStartsSolvesAndHintsOncePerPuzzle() throws Exception {
        PuzzleLibrary library = new PuzzleLibrary(dir);
        library.addRoot(Path.of(System.getProperty("sudoku.source")).resolve("puzzles"));
        PuzzleLibrary.Entry a = entry(library, "sudoku00101");
        PuzzleLibrary.Entry b = entry(library, "sudoku00102");
        PuzzleLibrary.Entry c = library.get(library.size() - 1);
        Statistics s = new Statistics(dir);
        s.opened(a);
        s.opened(a);  // opened again: still one start
        s.opened(b);
        s.hinted(b);
        s.solved(a, 300);
        s.solved(a, 100);  // solved again after a restart: counted once
        s.solved(b, 200);
        s.solved(c, 50);  // solved without being seen opening: started too

        // A new reader sees what the file holds.
        List<Statistics.Row> rows = new Statistics(dir).rows();
        Statistics.Row ra = row(rows, a), rb = row(rows, b), rc = row(rows, c);
        // {started, solved, without hints, best, median}
        assertArrayEquals(new long[] {1, 1, 1, 300, 300}, summary(ra));
        assertArrayEquals(new long[] {1, 1, 0, 200, 200}, summary(rb));
        assertArrayEquals(new long[] {1, 1, 1, 50, 50}, summary(rc));
        assertTrue(s.isSolved(a.id));
        assertFalse("no temporary file left", Files.list(dir).anyMatch(p -> p.toString().endsWith(".tmp")));

        s.reset();
        assertTrue(new Statistics(dir).rows().isEmpty());
    }

    @Test
    public void theMedianIsTheLowerMiddleAndAnUnreadableFileStartsAgain() throws Exception {
        PuzzleLibrary library = new PuzzleLibrary(dir);
        library.addRoot(Path.of(System.getProperty("sudoku.source")).resolve("puzzles"));
        // The largest group of bundled puzzles of one variant and grade.
        List<PuzzleLibrary.Entry> same = library.entries().stream()
                .collect(java.util.stream.Collectors.groupingBy(e -> e.variant * 100 + e.difficulty))
                .values().stream().max(Comparator.comparingInt(List::size)).orElseThrow();
        assertTrue("the bundled volume has three puzzles of a grade", same.size() >= 3);
        Statistics s = new Statistics(dir);
        long[] times = {400, 100, 250, 700};
        for (int i = 0; i < Math.min(times.length, same.size()); ++i) s.solved(same.get(i), times[i]);
        Statistics.Row r = row(s.rows(), same.get(0));
        assertEquals(100, r.best());
        long[] sorted = java.util.Arrays.stream(times).limit(r.times.length).sorted().toArray();
        assertEquals(sorted[(sorted.length - 1) / 2], r.median());

        Files.writeString(dir.resolve(Statistics.FILE), "v0.g2.started=\\u00zz\n");
        assertTrue("an unreadable file reads as no statistics", new Statistics(dir).rows().isEmpty());
    }

    @Test
    public void settingsComeBackAndNewPuzzlesGoIntoTheOwnVolume() throws Exception {
        DesktopSettings settings = new DesktopSettings(dir);
        settings.put("window.width", 900);
        settings.put("board.zoom", 1.5);
        settings.put("pause.auto", false);
        DesktopSettings again = new DesktopSettings(dir);
        assertEquals(900, again.getInt("window.width", 0));
        assertEquals(1.5, again.getDouble("board.zoom", 0), 1e-9);
        assertFalse(again.getBool("pause.auto", true));
        assertEquals("a missing key", 7, again.getInt("window.x", 7));

        DesktopHost.loadLibrary();
        PuzzleLibrary library = new PuzzleLibrary(dir);
        library.addRoot(Path.of(System.getProperty("sudoku.source")).resolve("puzzles"));
        int bundled = library.size();
        // The bundled listing's fine ratings, and the span the New dialog shows beside a grade.
        PuzzleLibrary.Entry easiest = library.get(library.find("sudoku00105"));
        assertEquals(1.2, easiest.rating, 1e-9);
        assertEquals("Rated 1.2 in the library", NewPuzzleDialog.ratingSpan(library, 0, 1));
        assertTrue(NewPuzzleDialog.ratingSpan(library, 0, 0), NewPuzzleDialog.ratingSpan(library, 0, 0).matches("Rated 1\\.2 to \\d+\\.\\d in the library"));
        library.addOwnRoot();
        assertTrue("an empty own volume is made", Files.exists(library.ownRoot().resolve("volume.xml")));
        assertEquals(bundled, library.size());

        // A 6 x 6 puzzle made by the generator, and a classic line imported.
        String[] made = DesktopNative.nativeGeneratePuzzle("1", 0, true, 7, library.ownRoot().toString());
        assertEquals(4, made.length);
        assertFalse(made[0].isEmpty());
        // Rated by the command-line program, as the listing of the bundled puzzles was.
        double rating = Printing.rating(library.ownRoot().resolve(made[1]));
        assertTrue("a rating: " + rating, rating >= 1 && rating < 12);
        assertEquals("the bundled listing's rating", easiest.rating, Printing.rating(easiest.source.getParent()), 1e-9);
        assertTrue("no rating for what is no puzzle", Double.isNaN(Printing.rating(dir.resolve("nothing-here"))));
        int at = library.addOwnPuzzle(made, 1, rating);
        String line = "...9...1.2.93.......38.5..2.9....2.6.5.6.8.4.6.7....5.9..1.28.......39.1.3...7...";
        String[] imported = DesktopNative.nativeImportPuzzle(line, library.ownRoot().toString());
        assertFalse("imported: " + String.join(" ", imported), imported[0].isEmpty());
        int at2 = library.addOwnPuzzle(imported, PuzzleLibrary.variantOfCaf(
                library.ownRoot().resolve(imported[1]).resolve("caf.xml")));
        assertEquals(bundled, at);
        assertEquals(bundled + 1, at2);
        assertEquals("the same puzzle twice is listed once", at2, library.addOwnPuzzle(imported, 0));
        assertTrue("installed for the core", Files.exists(library.dataDir(library.get(at)).resolve("caf.xml")));

        // The listing reads back: both puzzles, their variants and grades, in the own volume.
        PuzzleLibrary reread = new PuzzleLibrary(dir);
        reread.addOwnRoot();
        assertEquals(2, reread.size());
        PuzzleLibrary.Entry mini = reread.get(0), classic = reread.get(1);
        assertEquals(PuzzleLibrary.OWN_VOLUME, mini.volumeId);
        assertEquals(made[0], mini.id);
        assertEquals(1, mini.variant);
        assertEquals(Integer.parseInt(made[3]), mini.difficulty);
        assertEquals("the rating kept to a tenth", rating, mini.rating, 1e-9);
        assertFalse("an import added without one has none", reread.get(1).hasRating());
        // A rating given later (the window rates a new puzzle once it is open) is kept too;
        // the bundled listing's own ratings are not the host's to change.
        assertEquals(2.3, library.setRating(imported[0], 2.3).rating, 1e-9);
        PuzzleLibrary rated = new PuzzleLibrary(dir);
        rated.addOwnRoot();
        assertEquals(2.3, rated.get(1).rating, 1e-9);
        assertEquals("the first one's rating kept", rating, rated.get(0).rating, 1e-9);
        assertEquals(1.2, library.setRating("sudoku00105", 9.9).rating, 1e-9);
        assertEquals(0, classic.variant);
        assertEquals(1, classic.index);
        assertTrue(Files.exists(classic.source));

        // Refusals come back as {"", reason}.
        String[] refused = DesktopNative.nativeImportPuzzle("12345", library.ownRoot().toString());
        assertEquals("", refused[0]);
        assertTrue(refused[1], refused[1].contains("line"));
        String[] noVariant = DesktopNative.nativeGeneratePuzzle("x", 0, false, 1, library.ownRoot().toString());
        assertEquals("", noVariant[0]);

        // Where the host starts: the puzzle asked for, else the last one played, else the first.
        DesktopSettings none = new DesktopSettings(dir.resolve("elsewhere"));
        assertEquals(0, GameController.startPosition(library, none, null));
        settings.put("last.puzzle", classic.id);
        assertEquals(at2, GameController.startPosition(library, settings, null));
        assertEquals(library.find("sudoku00102"), GameController.startPosition(library, settings, "sudoku00102"));
        settings.put("last.puzzle", "gone");
        assertEquals(0, GameController.startPosition(library, settings, null));
    }

    private static Statistics.Row row(List<Statistics.Row> rows, PuzzleLibrary.Entry e) {
        for (Statistics.Row r : rows) {
            if (r.variant == e.variant && r.grade == e.difficulty) return r;
        }
        throw new AssertionError("no row for variant " + e.variant + " grade " + e.difficulty);
    }

    private static long[] summary(Statistics.Row r) {
        return new long[] {r.started, r.solved, r.solvedWithoutHints, r.best(), r.median()};
    }
}
