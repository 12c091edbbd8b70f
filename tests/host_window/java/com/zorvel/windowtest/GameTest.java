package com.zorvel.windowtest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopHost;
import com.zorvel.desktop.DesktopNative;
import com.zorvel.generic.GenPuzzleActivity;
import java.awt.event.KeyEvent;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import org.junit.After;
import org.junit.Test;

/**
 * A whole game through the window, as a person plays it: a cell and a pad digit tapped, undo and
 * redo, the wrong entry shown and fixed, a hint shown and accepted on its panel, a cell's digit
 * shown on request ("show me this cell"), cancelled, accepted and undone, the solution,
 * the congratulations screen and its next button, the next puzzle played by keys; then the
 * window is closed and another program opens it again (ReopenCheck) with the progress and the
 * view state kept. What the screen shows is probed where the board says its controls are.
 */
public class GameTest {
    static final int FAMILY = 0x9B6D5F;  // the family colour, also the colour of the player's digits
    static final int ERROR = 0xC51015;
    static final int TARGET = 0xFF33CC;  // a hint's digit, shown and not yet entered
    private Path writable;
    private WindowDriver d;

    @After
    public void clean() throws Exception {
        WindowDriver.cleanUp(d, writable);
    }

    @Test
    public void aGameThroughTheWindowKeepsItsProgressWhenOpenedAgain() throws Exception {
        writable = Files.createTempDirectory("sudoku-game-test");
        d = new WindowDriver(writable, 0);
        int[] caf = WindowDriver.cafValues(d.library.dataDir(d.library.get(0)));
        padReady();

        // A tap on an empty cell, then on a wrong digit of the pad.
        int cell = firstEmpty(caf, 0);
        int wrong = wrongDigit(caf, cell);
        int[] cellFrame = d.frame(DesktopNative.CONTROL_CELL, cell);
        d.tapUntil("the cell selected", cellFrame, () -> d.cursorCell() == cell);
        d.tapUntil("the digit entered", d.frame(DesktopNative.CONTROL_PAD_BUTTON, wrong),
                () -> d.cellValue(cell) == wrong);
        d.screenshotShowing("entered", image -> WindowDriver.pixelsNear(image, cellFrame, FAMILY, 16) >= 8);

        // Undo on the toolbar, redo by its key.
        WindowDriver.waitFor("undo offered", () -> d.button("Undo").isEnabled());
        d.click(d.button("Undo"));
        WindowDriver.waitFor("undone", () -> d.cellValue(cell) == 0);
        d.screenshotShowing("undone", image -> WindowDriver.pixelsNear(image, cellFrame, FAMILY, 16) == 0);
        d.key(KeyEvent.VK_Y, KeyEvent.VK_CONTROL);
        WindowDriver.waitFor("redone", () -> d.cellValue(cell) == wrong);

        // With a wrong entry the hint shows it first; Check shows it too, Fix puts the right one.
        WindowDriver.waitFor("hint offered", () -> d.button("Hint").isEnabled());
        d.click(d.button("Hint"));
        d.screenshotShowing("errors", image -> WindowDriver.pixelsNear(image, cellFrame, ERROR, 16) >= 8);
        assertFalse("no hint on a wrong board", hintShown());
        WindowDriver.waitFor("check offered", () -> d.button("Check").isEnabled());
        d.click(d.button("Check"));
        d.screenshotShowing("checked", image -> WindowDriver.pixelsNear(image, cellFrame, ERROR, 16) >= 8);
        d.click(d.button("Fix"));
        WindowDriver.waitFor("fixed", () -> d.cellValue(cell) == caf[cell] && d.controller.state().errors == 0);

        // A hint on its panel, accepted by its button: one step that changes the board.
        int[] before = board(caf.length);
        d.click(d.button("Hint"));
        WindowDriver.waitFor("the hint shown", this::hintShown);
        int[] accept = d.settledFrame("the hint panel in place", DesktopNative.CONTROL_HINT_BUTTON, 1);
        // The Accept button: the family's colour, shaded from top to bottom.
        d.screenshotShowing("hint", image -> WindowDriver.pixelsNear(image, accept, FAMILY, 48) > area(accept) / 3);
        d.tapUntil("the hint accepted", accept, () -> !hintShown());
        assertFalse("the accepted hint changed the board", Arrays.equals(before, board(caf.length)));
        assertEquals(0, (int) d.onEngine(GenPuzzleActivity::nativeGetErrorsCount));

        // "Show me this cell" (Shift+H, the Game menu's item) on a selected empty cell: its digit
        // shown as the hint, not entered; Escape gives the cell back, Enter accepts it as one
        // undo step. On a given it shows nothing and says why.
        int shown = emptyNow(caf);
        int[] shownFrame = d.frame(DesktopNative.CONTROL_CELL, shown);
        d.tapUntil("the cell to show selected", shownFrame, () -> d.cursorCell() == shown);
        int[] beforeReveal = board(caf.length);
        d.key(KeyEvent.VK_H, KeyEvent.VK_SHIFT);
        WindowDriver.waitFor("the cell's digit shown", this::hintShown);
        assertEquals("shown, not entered", 0, d.cellValue(shown));
        d.settledFrame("the reveal's panel in place", DesktopNative.CONTROL_HINT_BUTTON, 1);
        d.screenshotShowing("reveal", image -> WindowDriver.pixelsNear(image, shownFrame, TARGET, 48) >= 8);
        d.key(KeyEvent.VK_ESCAPE);
        WindowDriver.waitFor("the reveal cancelled", () -> !hintShown());
        assertTrue("cancel gives the board back", Arrays.equals(beforeReveal, board(caf.length)));
        d.key(KeyEvent.VK_H, KeyEvent.VK_SHIFT);
        WindowDriver.waitFor("the cell's digit shown again", this::hintShown);
        d.key(KeyEvent.VK_ENTER);
        WindowDriver.waitFor("the revealed digit placed", () -> d.cellValue(shown) == caf[shown]);
        WindowDriver.waitFor("undo offered", () -> d.button("Undo").isEnabled());
        d.click(d.button("Undo"));
        WindowDriver.waitFor("one undo takes the revealed digit back", () -> d.cellValue(shown) == 0);
        assertTrue("the board as before the reveal", Arrays.equals(beforeReveal, board(caf.length)));
        int given = firstGiven(caf);
        d.tapUntil("a given selected", d.frame(DesktopNative.CONTROL_CELL, given), () -> d.cursorCell() == given);
        d.key(KeyEvent.VK_H, KeyEvent.VK_SHIFT);
        String refusal = DesktopHost.localized("SudAssistantRevealGiven");
        WindowDriver.waitFor("the refusal said", () -> d.showsLabel(refusal));
        assertFalse("nothing shown for a given", hintShown());
        d.saveWindow("reveal-refused");

        // Solved: the congratulations screen, and its next button opens the next puzzle.
        d.click(d.button("Solve"));
        WindowDriver.waitFor("solved", () -> d.onEngine(GenPuzzleActivity::nativeIsSolved));
        int[] next = d.settledFrame("the congratulations", DesktopNative.CONTROL_CONGRATULATIONS_BUTTON, 2);
        d.screenshotShowing("congratulations",
                image -> WindowDriver.pixelsNear(image, next, FAMILY, 16) > area(next) / 4);
        d.tapUntil("the next puzzle", next, () -> d.controller.position() == 1);

        // The next puzzle by keys: a digit in a cell, the cursor moved by the arrows, marks in
        // pencil mode, which stays on.
        int[] caf2 = WindowDriver.cafValues(d.library.dataDir(d.library.get(1)));
        padReady();
        int valued = firstEmpty(caf2, 0);
        int marked = firstEmpty(caf2, valued + 1);
        d.tapUntil("a cell of the next puzzle selected", d.frame(DesktopNative.CONTROL_CELL, valued),
                () -> d.cursorCell() == valued);
        d.key(keyOf(caf2[valued]));
        WindowDriver.waitFor("the digit typed", () -> d.cellValue(valued) == caf2[valued]);
        d.moveByArrows(valued, marked);
        d.key(KeyEvent.VK_P);
        WindowDriver.waitFor("pencil mode", () -> d.onEngine(DesktopNative::nativeGetKeyPencilMode));
        WindowDriver.waitFor("the toolbar says so", () -> d.showsLabel("Pencil"));
        int[] marks = {1, 2};
        for (int m : marks) d.key(keyOf(m));
        int mask = (1 << 1) | (1 << 2);
        WindowDriver.waitFor("the marks typed", () -> d.cellMarks(marked) == mask);
        d.key(KeyEvent.VK_BACK_SPACE);
        WindowDriver.waitFor("erased", () -> d.cellMarks(marked) == 0);
        d.key(KeyEvent.VK_1);
        d.key(KeyEvent.VK_2);
        WindowDriver.waitFor("the marks typed again", () -> d.cellMarks(marked) == mask);
        d.saveWindow("next-puzzle");

        d.closeWindow();
        d = null;
        reopen(valued, caf2[valued], marked, mask);
    }

    // ---- The second program.

    /** Runs ReopenCheck in a JavaVM of its own on the same data directory, and waits for it. */
    private void reopen(int valued, int value, int marked, int mask) throws Exception {
        WindowDriver.runSecondProgram(ReopenCheck.class, java.util.Map.of("reopen.data", writable.toString(),
                "reopen.expect", valued + " " + value + " " + marked + " " + mask));
    }

    // ---- Helpers.

    private void padReady() throws InterruptedException {
        WindowDriver.waitFor("the number pad",
                () -> d.frame(DesktopNative.CONTROL_PAD_BUTTON, 1) != null && d.button("Solve").isEnabled());
    }

    private boolean hintShown() {
        return d.onEngine(GenPuzzleActivity::nativeGetIsAssistantHintDisplayed);
    }

    /** Every cell's value and marks. */
    private int[] board(int cells) {
        return d.onEngine(() -> {
            int[] b = new int[2 * cells];
            for (int i = 0; i < cells; ++i) {
                b[2 * i] = DesktopNative.nativeGetCellValue(i);
                b[2 * i + 1] = DesktopNative.nativeGetCellMarks(i);
            }
            return b;
        });
    }

    /** The key of a digit: 1 to 9, then A for 10 and on. */
    static int keyOf(int digit) {
        return digit <= 9 ? KeyEvent.VK_0 + digit : KeyEvent.VK_A + digit - 10;
    }

    static int area(int[] f) {
        return f[2] * f[3] * 9 / 25;  // the middle part pixelsNear looks at
    }

    /** The first cell the puzzle leaves empty that is still empty on the board. */
    private int emptyNow(int[] caf) {
        for (int i = 0; i < caf.length; ++i) if (caf[i] > 0 && d.cellValue(i) == 0) return i;
        throw new AssertionError("no empty cell left");
    }

    /** The first given. */
    static int firstGiven(int[] caf) {
        for (int i = 0; i < caf.length; ++i) if (caf[i] < 0) return i;
        throw new AssertionError("no given");
    }

    /** The first cell from index on that the puzzle leaves empty. */
    static int firstEmpty(int[] caf, int from) {
        for (int i = from; i < caf.length; ++i) if (caf[i] > 0) return i;
        throw new AssertionError("no empty cell after " + from);
    }

    /** A digit that is not the cell's and that the givens do not use up. */
    static int wrongDigit(int[] caf, int cell) {
        for (int digit = 1; digit <= 9; ++digit) {
            if (digit == caf[cell]) continue;
            int givens = 0;
            for (int v : caf) if (v == -digit) ++givens;
            if (givens < 9) return digit;
        }
        throw new AssertionError("no wrong digit");
    }
}
