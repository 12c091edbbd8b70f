package com.zorvel.windowtest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopNative;
import com.zorvel.desktop.ImportDialog;
import com.zorvel.desktop.NewPuzzleDialog;
import com.zorvel.desktop.PrintDialog;
import com.zorvel.desktop.Printing;
import com.zorvel.desktop.PuzzleBrowser;
import com.zorvel.desktop.PuzzleLibrary;
import com.zorvel.desktop.Statistics;
import com.zorvel.desktop.StatisticsWindow;
import com.zorvel.desktop.Theme;
import com.zorvel.generic.GenPuzzleActivity;
import java.awt.Dimension;
import java.awt.Point;
import java.awt.Window;
import java.awt.event.KeyEvent;
import java.awt.image.BufferedImage;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicReference;
import javax.imageio.ImageIO;
import javax.swing.JTable;
import javax.swing.SwingUtilities;
import org.junit.After;
import org.junit.Test;

/**
 * What makes the window a game a player keeps, driven through the window: pause stops the
 * clock and hides the board, Solve asks first, a solve typed on the keyboard is counted in the
 * statistics, Restart asks, the window resizes and the board follows, the wheel zooms, Puzzle
 * New makes and opens a puzzle that the command-line checker accepts, printing writes a PDF
 * whose pages show the puzzles, the dark theme darkens the board; then a second program (ResumeCheck)
 * opens on the last puzzle, with the window's size, its place on the screen and the board's zoom kept.
 */
public class KeepTheGameTest {
    static final int LIGHT_BACKGROUND = 0xE8DCCA;
    private Path writable;
    private WindowDriver d;

    @After
    public void clean() throws Exception {
        WindowDriver.cleanUp(d, writable);
    }

    @Test
    public void aPlayerKeepsTheGame() throws Exception {
        writable = Files.createTempDirectory("sudoku-keep-test");
        d = new WindowDriver(writable, 0);
        PuzzleLibrary.Entry first = d.library.get(0);
        int[] caf = WindowDriver.cafValues(d.library.dataDir(first));
        padReady();
        d.saveWindow("window-phone");

        // Pause: the clock stops and the board is hidden; going on starts the clock again.
        WindowDriver.waitFor("the clock's first tick", () -> playTime() >= 1);
        int given = firstGiven(caf);
        int[] givenFrame = d.frame(DesktopNative.CONTROL_CELL, given);
        assertTrue("a given shows before the pause", darkPixels(board(), givenFrame) > 0);
        d.click(d.button("Pause"));
        WindowDriver.waitFor("paused", () -> d.controller.isPaused() && d.button("Go on").isEnabled());
        long stopped = playTime();
        Thread.sleep(2200);
        assertEquals("no time passes while paused", stopped, playTime());
        d.screenshotShowing("paused", image -> darkPixels(image, givenFrame) == 0);
        assertFalse("no hint while paused", d.button("Hint").isEnabled());
        d.click(d.button("Go on"));
        WindowDriver.waitFor("the clock goes on", () -> playTime() > stopped);
        d.screenshotShowing("going-on", image -> darkPixels(image, givenFrame) > 0);

        // Solve asks first; refused, nothing changes.
        d.answerYes = false;
        d.click(d.button("Solve"));
        WindowDriver.waitFor("Solve asked", () -> d.questions.size() == 1);
        assertTrue(d.questions.get(0), d.questions.get(0).startsWith("Solve"));
        d.barrier();
        assertFalse("a refused Solve solves nothing", d.onEngine(GenPuzzleActivity::nativeIsSolved));

        // Check and Fix are offered for any entry, right or wrong.
        assertFalse("nothing to check on a cleared board", d.button("Check").isEnabled());
        int empty = firstEmpty(caf);
        d.moveByArrows(d.cursorCell(), empty);
        d.key(GameTest.keyOf(caf[empty]));
        WindowDriver.waitFor("a right entry", () -> d.cellValue(empty) == caf[empty]);
        WindowDriver.waitFor("Check offered for a right entry", () -> d.button("Check").isEnabled());
        assertTrue(d.button("Fix").isEnabled());

        // The rest typed on the keyboard: a solve of the player's, counted once.
        for (int cell = 0; cell < caf.length; ++cell) {
            if (caf[cell] <= 0 || d.cellValue(cell) == caf[cell]) continue;
            d.moveByArrows(d.cursorCell(), cell);
            d.key(GameTest.keyOf(caf[cell]));
        }
        WindowDriver.waitFor("solved by the keys", () -> d.controller.state().solved);
        WindowDriver.waitFor("the solve counted", () -> solvedRow(d.statistics, first) != null);
        Statistics.Row row = solvedRow(d.statistics, first);
        assertEquals(1, row.started);
        assertEquals(1, row.solved);
        assertEquals("no hint was used", 1, row.solvedWithoutHints);
        assertEquals(1, row.times.length);
        assertTrue("a best time", row.best() >= 1);
        assertTrue("kept in the data directory", Files.exists(writable.resolve(Statistics.FILE)));

        // The statistics window (Ctrl+T) shows the row.
        d.key(KeyEvent.VK_T, KeyEvent.VK_CONTROL);
        StatisticsWindow statsWindow = showing(StatisticsWindow.class);
        List<String[]> statRows = rows(statsWindow.table);
        assertEquals(1, statRows.size());
        assertEquals(List.of("Classic", first.difficulty + " " + NewPuzzleDialog.GRADES[first.difficulty - 1], "1", "1", "1"),
                List.of(statRows.get(0)).subList(0, 5));
        SwingUtilities.invokeAndWait(statsWindow::dispose);
        d.focusWindow();

        // Restart asks, then clears the board.
        d.answerYes = true;
        d.click(d.button("Restart"));
        WindowDriver.waitFor("Restart asked", () -> d.questions.size() == 2);
        assertTrue(d.questions.get(1), d.questions.get(1).contains("cannot be undone"));
        WindowDriver.waitFor("cleared", () -> d.controller.state().cleared && !d.controller.state().solved);
        assertEquals("a solve counts once", 1, solvedRow(d.statistics, first).solved);

        // A smaller window, then a larger one: the surface follows, the cells shrink and grow.
        int cellBefore = d.frame(DesktopNative.CONTROL_CELL, 0)[2];
        SwingUtilities.invokeAndWait(() -> d.window.setSize(560, 640));
        WindowDriver.waitFor("the surface follows the smaller window", this::surfaceFitsPanel);
        WindowDriver.waitFor("smaller cells than " + cellBefore, () -> d.frame(DesktopNative.CONTROL_CELL, 0)[2] < cellBefore * 0.85);
        int cellSmall = d.frame(DesktopNative.CONTROL_CELL, 0)[2];
        d.screenshotShowing("small", image -> true);
        d.saveWindow("window-small");
        SwingUtilities.invokeAndWait(() -> d.window.setSize(1100, 1000));
        WindowDriver.waitFor("the surface follows the larger window", this::surfaceFitsPanel);
        WindowDriver.waitFor("larger cells than " + cellSmall, () -> d.frame(DesktopNative.CONTROL_CELL, 0)[2] > cellSmall * 1.4);
        assertTrue("larger than at first", d.frame(DesktopNative.CONTROL_CELL, 0)[2] > cellBefore);
        // The board and its pad are centred in the wider window.
        int[] cell = d.frame(DesktopNative.CONTROL_CELL, 0);
        int[] last = d.frame(DesktopNative.CONTROL_CELL, 80);
        int left = cell[0], right = d.window.board().getWidth() - (last[0] + last[2]);
        assertTrue("centred: " + left + " and " + right, Math.abs(left - right) <= 4);
        d.screenshotShowing("large", image -> true);
        d.saveWindow("window-large");

        // Full screen (F11) and back: the surface follows both times.
        java.awt.Rectangle screen = d.window.getGraphicsConfiguration().getBounds();
        d.key(KeyEvent.VK_F11);
        WindowDriver.waitFor("full screen", () -> d.window.getBounds().equals(screen) && surfaceFitsPanel());
        d.key(KeyEvent.VK_F11);
        WindowDriver.waitFor("windowed again", () -> d.window.getWidth() == 1100 && surfaceFitsPanel());

        // The wheel zooms about the pointer; Ctrl+0 fits the board again.
        int cellFit = d.frame(DesktopNative.CONTROL_CELL, 0)[2];
        Point centre = d.centreOf(new int[] {0, 0, d.window.board().getWidth(), d.window.board().getHeight()});
        d.robot.mouseMove(centre.x, centre.y);
        d.robot.mouseWheel(-3);
        d.robot.waitForIdle();
        WindowDriver.waitFor("zoomed in by the wheel", () -> d.controller.zoomRatio() > 1.3f);
        assertTrue("zoomed cells", d.frame(DesktopNative.CONTROL_CELL, 0)[2] > cellFit);
        d.key(KeyEvent.VK_0, KeyEvent.VK_CONTROL);
        WindowDriver.waitFor("fitted again", () -> Math.abs(d.controller.zoomRatio() - 1) < 0.01f);
        d.key(KeyEvent.VK_EQUALS, KeyEvent.VK_CONTROL);
        WindowDriver.waitFor("zoomed in by the keys", () -> d.controller.zoomRatio() > 1.2f);
        d.key(KeyEvent.VK_MINUS, KeyEvent.VK_CONTROL);
        WindowDriver.waitFor("zoomed out by the keys", () -> d.controller.zoomRatio() < 1.01f);

        // Puzzle, Import (Ctrl+O): a puzzle line typed in goes into "My puzzles" and opens.
        int known = d.library.size();
        d.key(KeyEvent.VK_O, KeyEvent.VK_CONTROL);
        ImportDialog importing = showing(ImportDialog.class);
        SwingUtilities.invokeAndWait(() -> importing.input.setText(
                "...9...1.2.93.......38.5..2.9....2.6.5.6.8.4.6.7....5.9..1.28.......39.1.3...7..."));
        d.click(importing.importButton);
        WindowDriver.waitFor("the imported puzzle opened",
                () -> d.library.size() == known + 1 && d.controller.position() == known && !importing.isShowing());
        assertEquals(PuzzleLibrary.OWN_VOLUME, d.library.get(known).volumeId);
        assertEquals(0, d.library.get(known).variant);
        // Rated once it is open, and listed with its rating.
        long rateBy = System.currentTimeMillis() + 120_000;
        while (!d.library.get(known).hasRating()) {
            assertTrue("the imported puzzle rated", System.currentTimeMillis() < rateBy);
            Thread.sleep(50);
        }
        // The rating thread writes the listing just after it keeps the rating in memory.
        PuzzleLibrary.Entry imported = d.library.get(known);
        String listed = "rating=\"" + PuzzleLibrary.ratingText(imported.rating) + "\"";
        WindowDriver.waitFor("listed with its rating", () -> {
            try {
                return Files.readString(d.library.ownRoot().resolve("volume.xml")).contains(listed);
            } catch (java.io.IOException e) {
                return false;
            }
        });
        d.focusWindow();

        // Puzzle, New: a 16 x 16 puzzle made, put into "My puzzles" and opened.
        int before = d.library.size();
        d.key(KeyEvent.VK_N, KeyEvent.VK_CONTROL);
        AtomicReference<NewPuzzleDialog> dialog = new AtomicReference<>(showing(NewPuzzleDialog.class));
        SwingUtilities.invokeAndWait(() -> {
            dialog.get().variant.setSelectedIndex(2);
            dialog.get().grade.setSelectedIndex(0);
        });
        // Beside the grade, the fine ratings of the library's puzzles of that variant and grade.
        assertEquals(NewPuzzleDialog.ratingSpan(d.library, 2, 0), dialog.get().ratings.getText());
        assertTrue(dialog.get().ratings.getText(), dialog.get().ratings.getText().startsWith("Rated "));
        d.click(dialog.get().make);
        WindowDriver.waitFor("the new puzzle opened",
                () -> d.library.size() == before + 1 && d.controller.position() == before && !dialog.get().isShowing());
        // (Its rating comes a while after it opens: the solve by hints of a 16 x 16 board takes
        // seconds, more under a sanitizer.)
        PuzzleLibrary.Entry made = d.library.get(before);
        assertEquals(PuzzleLibrary.OWN_VOLUME, made.volumeId);
        assertEquals(2, made.variant);
        assertTrue("listed in My puzzles", Files.readString(d.library.ownRoot().resolve("volume.xml")).contains(made.id));
        WindowDriver.waitFor("a 16 x 16 board", () -> d.frame(DesktopNative.CONTROL_CELL, 255) != null);
        WindowDriver.waitFor("the title names it", () -> d.window.getTitle().contains(made.name));
        // The copy in "My puzzles" (the data directory is locked while the puzzle is open).
        String checked = run(Printing.program(), "check", made.source.toString());
        assertTrue(checked, checked.startsWith("exit 0"));
        d.saveWindow("window-new-mega");
        // A new puzzle opens fitted to the window; the wheel zooms it, and the zoom is kept.
        assertEquals(1, d.controller.zoomRatio(), 0.01f);
        d.robot.mouseMove(centre.x, centre.y);
        d.robot.mouseWheel(-2);
        d.robot.waitForIdle();
        WindowDriver.waitFor("the new board zoomed", () -> d.controller.zoomRatio() > 1.2f);
        float keptZoom = d.controller.zoomRatio();

        // Puzzle, Print (Ctrl+Shift+P) offers the open puzzle first; here its volume, "My
        // puzzles" (the imported one and the new one), two a page, with their solutions.
        d.focusWindow();
        d.key(KeyEvent.VK_P, KeyEvent.VK_CONTROL, KeyEvent.VK_SHIFT);
        PrintDialog fromMenu = showing(PrintDialog.class);
        assertTrue(fromMenu.openPuzzle.getText(), fromMenu.openPuzzle.isSelected() && fromMenu.openPuzzle.getText().endsWith(made.name));
        assertFalse("no browser choice from the menu", fromMenu.chosen.isVisible());
        Path pdf = writable.resolve("print.pdf");
        SwingUtilities.invokeAndWait(() -> {
            fromMenu.wholeVolume.setSelected(true);
            fromMenu.perPage.setSelectedItem("2");
            fromMenu.solutions.setSelected(true);
            fromMenu.file.setText(pdf.toString());
        });
        printed(fromMenu, pdf);
        List<BufferedImage> printed = pages(pdf, "page");
        assertEquals("the two puzzles, then their solutions", 2, printed.size());
        for (int p = 0; p < printed.size(); ++p) {
            BufferedImage image = printed.get(p);
            // Two boards, one above the other: grid lines in both halves of the page.
            assertTrue("page " + (p + 1) + ": a board in the upper half", darkRows(image, 0, image.getHeight() / 2) > 8);
            assertTrue("page " + (p + 1) + ": a board in the lower half", darkRows(image, image.getHeight() / 2, image.getHeight()) > 8);
        }

        // The browser (Ctrl+B): sorted by grade within each variant, filtered by variant and
        // state, full names; Enter opens the chosen row.
        d.focusWindow();
        d.key(KeyEvent.VK_B, KeyEvent.VK_CONTROL);
        AtomicReference<PuzzleBrowser> browser = new AtomicReference<>(showing(PuzzleBrowser.class));
        JTable table = browser.get().table;
        List<String[]> shown = rows(table);
        assertEquals("every puzzle listed", d.library.size(), shown.size());
        for (int i = 1; i < shown.size(); ++i) {
            String[] a = shown.get(i - 1), b = shown.get(i);
            int va = PuzzleLibrary.variantOf(a[1]), vb = PuzzleLibrary.variantOf(b[1]);
            assertTrue("variants in order at row " + i, va <= vb);
            if (va == vb) assertTrue("grades in order at row " + i, grade(a[2]) <= grade(b[2]));
            if (va == vb && grade(a[2]) == grade(b[2]) && !a[PuzzleBrowser.RATING].isEmpty())
                assertTrue("ratings in order at row " + i, Double.parseDouble(a[PuzzleBrowser.RATING])
                        <= Double.parseDouble(b[PuzzleBrowser.RATING]));
        }
        assertTrue("the imported one's rating shown", shown.stream().anyMatch(r -> r[0].equals(imported.name.isEmpty() ? imported.id : imported.name)
                && r[PuzzleBrowser.RATING].equals(PuzzleLibrary.ratingText(imported.rating))));
        assertTrue("the bundled ratings shown", shown.stream().anyMatch(r -> r[0].equals(first.name)
                && r[PuzzleBrowser.RATING].equals(PuzzleLibrary.ratingText(first.rating)) && first.hasRating()));
        assertTrue("full names", shown.stream().anyMatch(r -> r[0].equals(first.name)));
        SwingUtilities.invokeAndWait(() -> browser.get().variantFilter.setSelectedItem("Mega"));
        List<String[]> megas = rows(table);
        assertTrue(megas.size() > 1);
        assertTrue("only Mega", megas.stream().allMatch(r -> r[1].equals("Mega")));
        assertTrue("the new one among them", megas.stream().anyMatch(r -> r[0].equals(made.name)));
        SwingUtilities.invokeAndWait(() -> browser.get().stateFilter.setSelectedItem("new"));
        assertTrue("only new ones", rows(table).stream().allMatch(r -> r[PuzzleBrowser.STATE].equals("new")));
        SwingUtilities.invokeAndWait(() -> browser.get().stateFilter.setSelectedIndex(0));

        // Print from the browser: three Mini puzzles chosen, two a page, with their solutions.
        SwingUtilities.invokeAndWait(() -> {
            browser.get().variantFilter.setSelectedItem("Mini");
            table.setRowSelectionInterval(0, 2);
        });
        List<String[]> chosen = rows(table).subList(0, 3);
        d.click(browser.get().printButton);
        PrintDialog printing = showing(PrintDialog.class);
        assertTrue("the browser's choice offered first: " + printing.chosen.getText(),
                printing.chosen.isSelected() && printing.chosen.getText().endsWith("(3)"));
        Path set = writable.resolve("set.pdf");
        SwingUtilities.invokeAndWait(() -> {
            printing.perPage.setSelectedItem("2");
            printing.solutions.setSelected(true);
            printing.file.setText(set.toString());
        });
        printed(printing, set);
        String text = run("pdftotext", "-layout", set.toString(), "-");
        int after = 0;
        for (String[] r : chosen) {
            int at = text.indexOf(r[0], after);
            assertTrue("printed in the order shown: " + r[0] + "\n" + text, at >= 0);
            after = at + r[0].length();
        }
        // Three puzzles two a page, then their solutions: two boards, one, two, one.
        List<BufferedImage> pages = pages(set, "set");
        assertEquals("pages", 4, pages.size());
        for (int p = 0; p < 4; ++p) {
            BufferedImage image = pages.get(p);
            assertTrue("page " + (p + 1) + ": a board in the upper half", darkRows(image, 0, image.getHeight() / 2) > 8);
            int lower = darkRows(image, image.getHeight() / 2, image.getHeight());
            if (p % 2 == 0) assertTrue("page " + (p + 1) + ": a board in the lower half", lower > 8);
            else assertEquals("page " + (p + 1) + ": the third puzzle alone", 0, lower);
        }
        SwingUtilities.invokeAndWait(() -> browser.get().variantFilter.setSelectedIndex(0));
        // The browser's keys again: a click on its blank corner (no window manager hands the focus back).
        AtomicReference<Point> corner = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> {
            Point p = browser.get().getContentPane().getLocationOnScreen();
            corner.set(new Point(p.x + browser.get().getContentPane().getWidth() - 6, p.y + 6));
        });
        d.click(corner.get());

        int target = d.library.find("sudoku22101");
        SwingUtilities.invokeAndWait(() -> {
            for (int r = 0; r < table.getRowCount(); ++r) {
                if (table.getValueAt(r, 0).equals(d.library.get(target).name)) table.setRowSelectionInterval(r, r);
            }
            table.requestFocusInWindow();
        });
        d.robot.waitForIdle();
        d.key(KeyEvent.VK_ENTER);
        WindowDriver.waitFor("Enter opened the chosen puzzle", () -> d.controller.position() == target);
        assertFalse(browser.get().isShowing());
        d.controller.open(d.library.find(made.id));
        WindowDriver.waitFor("the new puzzle again", () -> d.controller.current().id.equals(made.id)
                && d.frame(DesktopNative.CONTROL_CELL, 255) != null);
        WindowDriver.waitFor("opened fitted", () -> Math.abs(d.controller.zoomRatio() - 1) < 0.01f);

        // The dark theme: the board's background darkens, and so does the window around it; the
        // number pad's buttons darken too, their digits light.
        int[] padOne = d.frame(DesktopNative.CONTROL_PAD_BUTTON, 1);
        assertTrue("a light pad button at first", luminance(padFace(board(), padOne)) > 200);
        SwingUtilities.invokeAndWait(() -> d.window.setTheme(Theme.DARK));
        d.screenshotShowing("dark", image -> luminance(WindowDriver.rgb(image, 2, 2)) < 90
                && luminance(padFace(image, padOne)) < 110 && lightPixels(image, padOne) > 20);
        d.saveWindow("window-dark");
        SwingUtilities.invokeAndWait(() -> d.window.setTheme(Theme.LIGHT));
        d.screenshotShowing("light-again", image -> WindowDriver.rgb(image, 2, 2) == LIGHT_BACKGROUND
                && luminance(padFace(image, padOne)) > 200);

        d.robot.mouseMove(centre.x, centre.y);
        d.robot.mouseWheel(-2);
        d.robot.waitForIdle();
        WindowDriver.waitFor("zoomed again", () -> d.controller.zoomRatio() > 1.2f);
        keptZoom = d.controller.zoomRatio();

        // Moved somewhere of the player's choosing before closing: the next start puts it there.
        Point place = new Point(64, 16);
        SwingUtilities.invokeAndWait(() -> d.window.setLocation(place));
        WindowDriver.waitFor("moved", () -> d.window.getLocation().equals(place));
        Dimension size = d.window.getSize();
        d.closeWindow();
        d = null;
        resume(made.id, size, place, keptZoom);
    }

    // ---- The second program.

    private void resume(String id, Dimension size, Point place, float zoom) throws Exception {
        WindowDriver.runSecondProgram(ResumeCheck.class, java.util.Map.of("resume.data", writable.toString(),
                "resume.expect", id + " " + size.width + " " + size.height + " " + place.x + " " + place.y + " " + zoom));
    }

    // ---- Helpers.

    private void padReady() throws InterruptedException {
        WindowDriver.waitFor("the number pad",
                () -> d.frame(DesktopNative.CONTROL_PAD_BUTTON, 1) != null && d.button("Solve").isEnabled());
    }

    private long playTime() {
        return d.onEngine(GenPuzzleActivity::nativeGetPlayTime);
    }

    private BufferedImage board() throws Exception {
        return d.screenshotShowing("board", image -> true);
    }

    private boolean surfaceFitsPanel() {
        int[] size = d.onEngine(() -> new int[] {
            org.sudokucore.engine.EngineRenderer.nativeFrameWidth(), org.sudokucore.engine.EngineRenderer.nativeFrameHeight()});
        return size[0] == d.window.board().getWidth() && size[1] == d.window.board().getHeight();
    }

    private static Statistics.Row solvedRow(Statistics s, PuzzleLibrary.Entry e) {
        for (Statistics.Row r : s.rows()) {
            if (r.variant == e.variant && r.grade == e.difficulty && r.solved > 0) return r;
        }
        return null;
    }

    /** The window of the class once it shows (a dialog the window opened). */
    static <T extends Window> T showing(Class<T> kind) throws InterruptedException {
        AtomicReference<T> found = new AtomicReference<>();
        WindowDriver.waitFor("a " + kind.getSimpleName(), () -> {
            for (Window w : Window.getWindows()) {
                if (kind.isInstance(w) && w.isShowing()) found.set(kind.cast(w));
            }
            return found.get() != null;
        });
        return found.get();
    }

    /** The table's rows as shown (sorted and filtered), each cell's text. */
    static List<String[]> rows(JTable table) throws Exception {
        List<String[]> rows = new java.util.ArrayList<>();
        SwingUtilities.invokeAndWait(() -> {
            for (int r = 0; r < table.getRowCount(); ++r) {
                String[] row = new String[table.getColumnCount()];
                for (int c = 0; c < row.length; ++c) row[c] = String.valueOf(table.getValueAt(r, c));
                rows.add(row);
            }
        });
        return rows;
    }

    /** The number of a grade's text ("4 medium"), 0 for none. */
    static int grade(String text) {
        return text.isEmpty() ? 0 : Integer.parseInt(text.split(" ")[0]);
    }

    static int firstGiven(int[] caf) {
        for (int i = 0; i < caf.length; ++i) if (caf[i] < 0) return i;
        throw new AssertionError("no given");
    }

    static int firstEmpty(int[] caf) {
        for (int i = 0; i < caf.length; ++i) if (caf[i] > 0) return i;
        throw new AssertionError("no empty cell");
    }

    static int luminance(int rgb) {
        return (((rgb >> 16) & 0xFF) * 299 + ((rgb >> 8) & 0xFF) * 587 + (rgb & 0xFF) * 114) / 1000;
    }

    /** Pixels of the frame's middle part dark enough to be a digit's ink. */
    static int darkPixels(BufferedImage image, int[] f) {
        int mx = f[2] / 5, my = f[3] / 5, n = 0;
        for (int y = f[1] + my; y < f[1] + f[3] - my; ++y) {
            for (int x = f[0] + mx; x < f[0] + f[2] - mx; ++x) {
                if (x < image.getWidth() && y < image.getHeight() && luminance(WindowDriver.rgb(image, x, y)) < 140) ++n;
            }
        }
        return n;
    }

    /** A pad button's face, left of its digit. */
    static int padFace(BufferedImage image, int[] f) {
        return WindowDriver.rgb(image, f[0] + f[2] * 16 / 100, f[1] + f[3] / 2);
    }

    /** Pixels of the frame's middle part light enough to be a digit on a dark button. */
    static int lightPixels(BufferedImage image, int[] f) {
        int n = 0;
        for (int y = f[1] + f[3] / 5; y < f[1] + f[3] * 4 / 5; ++y) {
            for (int x = f[0] + f[2] / 5; x < f[0] + f[2] * 4 / 5; ++x) {
                if (x < image.getWidth() && y < image.getHeight() && luminance(WindowDriver.rgb(image, x, y)) > 180) ++n;
            }
        }
        return n;
    }

    /** Rows of the band where more than a third of the pixels are dark: a board's grid lines. */
    static int darkRows(BufferedImage image, int from, int to) {
        int rows = 0;
        for (int y = from; y < to; ++y) {
            int dark = 0;
            for (int x = 0; x < image.getWidth(); ++x) {
                if (luminance(WindowDriver.rgb(image, x, y)) < 128) ++dark;
            }
            if (dark > image.getWidth() / 3) ++rows;
        }
        return rows;
    }

    /**
     * Presses the print dialog's Print (again while a loaded machine has not shown the dialog
     * where the click lands yet), then waits for it to write the file and close; a failure
     * shows the dialog's words.
     */
    private void printed(PrintDialog dialog, Path pdf) throws Exception {
        for (int i = 0; dialog.running() == null; ++i) {
            assertTrue("Print pressed", i < 20);
            d.click(dialog.print);
            for (int w = 0; w < 25 && dialog.running() == null; ++w) Thread.sleep(40);
        }
        long end = System.currentTimeMillis() + 120_000;
        while (dialog.isShowing() || !Files.exists(pdf)) {
            if (System.currentTimeMillis() > end) throw new AssertionError("not printed: " + dialog.status.getText());
            Thread.sleep(50);
        }
    }

    /** The PDF's pages as pictures (pdftoppm), also kept beside the screenshots. */
    private List<BufferedImage> pages(Path pdf, String name) throws Exception {
        Path prefix = writable.resolve(name);
        String rendered = run("pdftoppm", "-r", "40", "-png", pdf.toString(), prefix.toString());
        assertTrue(rendered, rendered.startsWith("exit 0"));
        List<BufferedImage> pages = new java.util.ArrayList<>();
        for (int p = 1; Files.exists(writable.resolve(name + "-" + p + ".png")); ++p) {
            Path page = writable.resolve(name + "-" + p + ".png");
            pages.add(ImageIO.read(page.toFile()));
            Files.copy(page, d.shots.resolve("print-" + name + "-" + p + ".png"), java.nio.file.StandardCopyOption.REPLACE_EXISTING);
        }
        return pages;
    }

    /** Runs a program; "exit N" and what it printed. */
    static String run(String... command) throws Exception {
        Process p = new ProcessBuilder(command).redirectErrorStream(true).start();
        p.getOutputStream().close();
        String output = new String(p.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue(String.join(" ", command) + " ends", p.waitFor(2, TimeUnit.MINUTES));
        return "exit " + p.exitValue() + "\n" + output;
    }
}
