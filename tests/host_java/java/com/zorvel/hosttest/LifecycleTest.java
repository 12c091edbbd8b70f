package com.zorvel.hosttest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopNative;
import com.zorvel.generic.GenPuzzleActivity;
import com.zorvel.generic.GenRenderer;
import java.nio.file.Files;
import org.junit.Test;
import org.sudokucore.engine.EngineRenderer;

/** Background, foreground and a new drawing surface, as a phone's host goes through them. */
public class LifecycleTest {
    @Test
    public void aPuzzleRequestedInTheBackgroundOpensOnTheNextInitialisation() throws Exception {
        HostFixture host = new HostFixture();
        try {
            host.request("sudoku00101");
            GenRenderer.nativeInit(HostFixture.WIDTH, HostFixture.HEIGHT);
            assertEquals(0, GenPuzzleActivity.nativeGetErrorsCount());
            for (String name : new String[] {"systemAppClosing", "systemPuzzleClosing", "systemPuzzleReloading"})
                DesktopNative.nativeWatchNotification(name);

            EngineRenderer.nativePause();
            assertEquals(java.util.List.of("systemAppClosing"), host.notifications);
            assertTrue("the background saves", Files.exists(host.dataDir("sudoku00101").resolve("save.xml")));

            host.codes.clear();
            host.request("sudoku00102");
            // The old puzzle is still open, but it is not the requested one.
            BeforeOpenTest.assertDefaults();
            assertTrue(host.codes.isEmpty());

            EngineRenderer.nativeSimulateSurfaceLoss();
            EngineRenderer.nativeResume();
            GenRenderer.nativeInit(HostFixture.WIDTH, HostFixture.HEIGHT);
            assertEquals(java.util.List.of("systemAppClosing", "systemPuzzleReloading"), host.notifications);
            // The old view reports its rebuild on the new surface (5), then the new puzzle opens (0).
            assertEquals(Integer.valueOf(0), host.codes.get(host.codes.size() - 1));
            assertTrue(host.codes.toString(), host.codes.stream().allMatch(c -> c == 0 || c == 5));
            assertEquals(0, GenPuzzleActivity.nativeGetErrorsCount());
            assertTrue(GenPuzzleActivity.nativeIsCleared());
            assertFalse(Files.exists(host.dataDir("sudoku00102").resolve("save.xml")));

            // The new surface draws: the background is back after the context was lost.
            EngineRenderer.nativeFrame();
            int[] argb = new int[HostFixture.WIDTH * HostFixture.HEIGHT];
            assertTrue(EngineRenderer.nativeReadFrame(argb));
            assertEquals(0xE8DCCA, argb[0] & 0xFFFFFF);
        } finally {
            host.deleteAll();
        }
    }
}
