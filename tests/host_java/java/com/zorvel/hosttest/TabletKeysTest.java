package com.zorvel.hosttest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopNative;
import com.zorvel.desktop.Geometry;
import com.zorvel.generic.GenPuzzleActivity;
import org.junit.AfterClass;
import org.junit.BeforeClass;
import org.junit.Test;
import org.sudokucore.engine.EngineRenderer;

/**
 * On a tablet the pad has a pencil keypad instead of a toggle: the pencil key sends the digit
 * keys to that keypad's buttons. A JavaVM of its own: the device is read when the views are made.
 */
public class TabletKeysTest {
    private static HostFixture host;

    @BeforeClass
    public static void start() throws Exception {
        host = HostFixture.started("sudoku00101", Geometry.TABLET);
    }

    @AfterClass
    public static void finish() throws Exception {
        host.deleteAll();
    }

    @Test
    public void thePencilKeySendsDigitsToThePencilKeypad() throws Exception {
        for (int i = 0; i < 3; ++i) EngineRenderer.nativeFrame();
        GenPuzzleActivity.nativeRestart();
        String[] caf = host.cafValues("sudoku00101");
        int empty = 0;
        while (caf[empty].startsWith("-")) ++empty;
        int[] f = DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_CELL, empty);
        assertNotNull(f);
        float[] x = {f[0] + f[2] / 2f};
        float[] y = {f[1] + f[3] / 2f};
        EngineRenderer.nativeTouchesBegin(new int[] {0}, x, y);
        EngineRenderer.nativeTouchesEnd(new int[] {0}, x, y);
        assertEquals(empty, DesktopNative.nativeGetCursorCell());
        assertNotNull("the pencil keypad", DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_PAD_BUTTON, 104));

        assertFalse(DesktopNative.nativeGetKeyPencilMode());
        assertTrue(DesktopNative.nativeKeyPencil());
        assertTrue(DesktopNative.nativeGetKeyPencilMode());
        assertTrue(DesktopNative.nativeKeyDigit(4));
        assertTrue(DesktopNative.nativeKeyDigit(6));
        assertEquals((1 << 4) | (1 << 6), DesktopNative.nativeGetCellMarks(empty));
        assertEquals(0, DesktopNative.nativeGetCellValue(empty));

        assertTrue(DesktopNative.nativeKeyPencil());
        assertFalse(DesktopNative.nativeGetKeyPencilMode());
        int digit = Integer.parseInt(caf[empty]);
        assertTrue(DesktopNative.nativeKeyDigit(digit));
        assertEquals(digit, DesktopNative.nativeGetCellValue(empty));
        assertEquals(0, DesktopNative.nativeGetCellMarks(empty));
    }
}
