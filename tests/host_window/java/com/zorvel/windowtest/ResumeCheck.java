package com.zorvel.windowtest;

import static org.junit.Assert.assertEquals;

import com.zorvel.desktop.DesktopNative;
import java.nio.file.Path;
import org.junit.After;
import org.junit.Test;

/**
 * The second program of KeepTheGameTest: started on the data directory it left, the window
 * opens on the puzzle played last, at the size it was closed with and with the board's zoom.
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
        assertEquals("the window's width", Integer.parseInt(expect[1]), d.window.getWidth());
        assertEquals("the window's height", Integer.parseInt(expect[2]), d.window.getHeight());
        WindowDriver.waitFor("a 16 x 16 board", () -> d.frame(DesktopNative.CONTROL_CELL, 255) != null);
        float zoom = Float.parseFloat(expect[3]);
        WindowDriver.waitFor("the zoom kept (" + zoom + ")", () -> Math.abs(d.controller.zoomRatio() - zoom) < 0.02f);
        d.saveWindow("resumed");
    }
}
