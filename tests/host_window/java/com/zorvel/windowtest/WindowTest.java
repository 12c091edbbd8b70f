package com.zorvel.windowtest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopNative;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.swing.SwingUtilities;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/** The window's toolbar on the default puzzle, minimising and restoring, the next puzzle. */
public class WindowTest {
    private static final int BACKGROUND = 0xE8DCCA;

    private Path writable;
    private WindowDriver d;

    @Before
    public void open() throws Exception {
        writable = Files.createTempDirectory("sudoku-window-test");
        d = new WindowDriver(writable, 0);
    }

    @After
    public void clean() throws Exception {
        WindowDriver.cleanUp(d, writable);
    }

    @Test
    public void playsTheDefaultPuzzleThroughTheWindow() throws Exception {
        // The board shows the engine's frames: the family's background at its corners.
        BufferedImage first = d.screenshotShowing("opened", image -> WindowDriver.rgb(image, 2, 2) == BACKGROUND);
        assertEquals(BACKGROUND, WindowDriver.rgb(first, first.getWidth() - 3, first.getHeight() - 3));
        // The toolbar follows the opened puzzle: nothing to undo yet, solving offered.
        WindowDriver.waitFor("the toolbar of an opened puzzle", () -> d.button("Solve").isEnabled());
        assertFalse(d.button("Undo").isEnabled());
        WindowDriver.waitFor("the play time's first tick", () -> d.controller.state().playTime >= 1);
        d.saveWindow("window");

        d.click(d.button("Solve"));
        WindowDriver.waitFor("solved", () -> d.controller.state().solved);
        WindowDriver.waitFor("solve disabled", () -> !d.button("Solve").isEnabled());
        assertTrue("a solved board can restart", d.button("Restart").isEnabled());

        d.click(d.button("Restart"));
        WindowDriver.waitFor("cleared", () -> d.controller.state().cleared && !d.controller.state().solved);

        // Minimised, the application goes to the background and saves; restored, the surface
        // is re-created and the board draws again.
        Path save = d.library.dataDir(d.library.get(0)).resolve("save.xml");
        // Xvfb has no window manager to iconify: the window gets the events a desktop sends.
        SwingUtilities.invokeAndWait(
                () -> d.window.dispatchEvent(new WindowEvent(d.window, WindowEvent.WINDOW_ICONIFIED)));
        WindowDriver.waitFor("saved in the background", () -> Files.exists(save));
        SwingUtilities.invokeAndWait(
                () -> d.window.dispatchEvent(new WindowEvent(d.window, WindowEvent.WINDOW_DEICONIFIED)));
        long frames = d.controller.engine().times().frames;
        WindowDriver.waitFor("frames after restoring", () -> d.controller.engine().times().frames > frames + 5);
        // Minimised with the pause setting on (the default), the game comes back paused: the
        // clock stays stopped and the board hidden until the player goes on.
        WindowDriver.waitFor("paused after restoring", () -> d.controller.isPaused());
        int[] caf = WindowDriver.cafValues(d.library.dataDir(d.library.get(0)));
        int[] given = d.frame(DesktopNative.CONTROL_CELL, KeepTheGameTest.firstGiven(caf));
        d.screenshotShowing("restored-paused", image -> KeepTheGameTest.darkPixels(image, given) == 0);
        d.click(d.button("Go on"));
        d.screenshotShowing("restored", image -> WindowDriver.rgb(image, 2, 2) == BACKGROUND
                && KeepTheGameTest.darkPixels(image, given) > 0);

        // The next puzzle through the host's step, as the solved panel asks for it.
        d.controller.step(1);
        WindowDriver.waitFor("the second puzzle", () -> d.controller.position() == 1);
    }
}
