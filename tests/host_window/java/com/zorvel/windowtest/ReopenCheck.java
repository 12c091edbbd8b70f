package com.zorvel.windowtest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopNative;
import com.zorvel.desktop.PuzzleLibrary;
import java.nio.file.Path;
import org.junit.After;
import org.junit.Test;

/**
 * The second program of GameTest: the window opened again on the data directory GameTest left,
 * at the puzzle it played last. Progress ("save.xml") and view state ("gui.xml") are back:
 * the typed digit and marks, the cursor on the marked cell, pencil mode, the first puzzle solved.
 */
public class ReopenCheck {
    private static final int CURSOR = 0xE0902C;
    private WindowDriver d;

    @After
    public void close() throws Exception {
        if (d != null) d.dispose();
    }

    @Test
    public void theProgressAndTheViewStateAreBack() throws Exception {
        String[] expect = System.getProperty("reopen.expect").split(" ");
        int valued = Integer.parseInt(expect[0]);
        int value = Integer.parseInt(expect[1]);
        int marked = Integer.parseInt(expect[2]);
        int mask = Integer.parseInt(expect[3]);
        d = new WindowDriver(Path.of(System.getProperty("reopen.data")), 1);
        WindowDriver.waitFor("the number pad", () -> d.frame(DesktopNative.CONTROL_PAD_BUTTON, 1) != null);

        assertEquals(value, d.cellValue(valued));
        assertEquals(mask, d.cellMarks(marked));
        assertEquals("the cursor where it was", marked, d.cursorCell());
        assertTrue("pencil mode kept", d.onEngine(DesktopNative::nativeGetKeyPencilMode));
        assertEquals(PuzzleLibrary.Status.SOLVED, d.library.status(d.library.get(0)));

        // Drawn as left: the digit in its cell, the cursor on the marked cell.
        int[] digitCell = d.frame(DesktopNative.CONTROL_CELL, valued);
        int[] cursorCell = d.frame(DesktopNative.CONTROL_CELL, marked);
        d.screenshotShowing("reopened", image -> WindowDriver.pixelsNear(image, digitCell, GameTest.FAMILY, 16) >= 8
                && cursorPixels(image, cursorCell) >= 8);
    }

    /** The cursor's outline lies on the cell's edge: the whole cell is looked at. */
    private static int cursorPixels(java.awt.image.BufferedImage image, int[] f) {
        int[] wider = {f[0] - f[2] / 3, f[1] - f[3] / 3, f[2] * 5 / 3, f[3] * 5 / 3};
        return WindowDriver.pixelsNear(image, wider, CURSOR, 24);
    }
}
