package com.zorvel.windowtest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopNative;
import java.awt.Rectangle;
import java.nio.file.Path;
import org.junit.After;
import org.junit.Test;

/**
 * The second program of KeepTheGameTest: started on the data directory it left, the window
 * opens on the puzzle played last, at the size and place it was closed with and with the board's zoom.
 */
public class ResumeCheck {
    private WindowDriver d;

    @After
    public void close() throws Exception {
        if (d != null) d.dispose();
    }

    @Test
    public void theLastPuzzleOpensAsItWasLeft() throws Exception {
        String[] expect = System.getProperty("resume.expect").split(" ");
        d = new WindowDriver(Path.of(System.getProperty("resume.data")), -1);
        assertEquals("the last puzzle played", expect[0], d.library.get(d.controller.position()).id);
        assertTrue("placed from the saved settings", d.window.hasSavedPlace());
        Rectangle kept = new Rectangle(Integer.parseInt(expect[3]), Integer.parseInt(expect[4]),
                Integer.parseInt(expect[1]), Integer.parseInt(expect[2]));
        WindowDriver.waitFor("the window's size and place " + kept, () -> d.window.getBounds().equals(kept));
        WindowDriver.waitFor("a 16 x 16 board", () -> d.frame(DesktopNative.CONTROL_CELL, 255) != null);
        float zoom = Float.parseFloat(expect[5]);
        WindowDriver.waitFor("the zoom kept (" + zoom + ")", () -> Math.abs(d.controller.zoomRatio() - zoom) < 0.02f);
        d.saveWindow("resumed");
    }
}
