package com.zorvel.hosttest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopNative;
import com.zorvel.generic.GenPuzzleActivity;
import com.zorvel.generic.GenRenderer;
import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.Test;

/**
 * The directory lock and the close entry: an open puzzle's data directory is locked against
 * other processes; nativeClosePuzzle saves, lets the view go and releases the lock, and the
 * closed puzzle stays closed through a new drawing surface until the next request.
 */
public class CloseTest {
    /** What flock(1) says of the directory from another process: 0 when free, 9 when held. */
    private static int lockElsewhere(Path dir) throws Exception {
        Process p = new ProcessBuilder("flock", "--nonblock", "--conflict-exit-code", "9", dir.toString(), "true")
                            .redirectErrorStream(true).start();
        return p.waitFor();
    }

    @Test
    public void closeSavesReleasesTheLockAndStaysClosed() throws Exception {
        HostFixture host = HostFixture.started("sudoku00101");
        try {
            Path dir = host.dataDir("sudoku00101");
            assertEquals("an open puzzle's directory is locked", 9, lockElsewhere(dir));
            // The view sets itself up on its first frames; A1 is empty in this puzzle: the
            // cursor goes there and enters a digit.
            for (int i = 0; i < 3; ++i) org.sudokucore.engine.EngineRenderer.nativeFrame();
            while (DesktopNative.nativeKeyMove(-1, 0)) {}
            while (DesktopNative.nativeKeyMove(0, -1)) {}
            assertTrue(DesktopNative.nativeKeyDigit(9));
            assertTrue("the entry is a move", GenPuzzleActivity.nativeHasUndo());
            assertFalse(Files.exists(dir.resolve("save.xml")));
            for (String name : new String[] {"systemPuzzleClosing", "systemAppClosing"})
                DesktopNative.nativeWatchNotification(name);

            GenPuzzleActivity.nativeClosePuzzle();
            assertEquals(java.util.List.of("systemPuzzleClosing"), host.notifications);
            assertTrue("close saves", Files.exists(dir.resolve("save.xml")));
            assertTrue("and writes the history", Files.exists(dir.resolve("queue.xml")));
            assertEquals("close releases the lock", 0, lockElsewhere(dir));
            BeforeOpenTest.assertDefaults();

            // A new surface opens nothing: there is no request any more.
            GenRenderer.nativeInit(HostFixture.WIDTH, HostFixture.HEIGHT);
            BeforeOpenTest.assertDefaults();
            assertEquals(0, lockElsewhere(dir));
            GenPuzzleActivity.nativeClosePuzzle();  // closing twice is harmless

            // The next request opens the puzzle again, with the move that was saved.
            host.request("sudoku00101");
            assertTrue(GenPuzzleActivity.nativeHasUndo());
            assertEquals(9, lockElsewhere(dir));
            GenPuzzleActivity.nativeUndo();
            assertFalse(GenPuzzleActivity.nativeHasUndo());
        } finally {
            GenPuzzleActivity.nativeClosePuzzle();
            host.deleteAll();
        }
    }
}
