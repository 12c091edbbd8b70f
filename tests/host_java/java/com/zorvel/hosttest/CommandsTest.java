package com.zorvel.hosttest;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopNative;
import com.zorvel.generic.GenPuzzleActivity;
import com.zorvel.generic.GenRenderer;
import com.zorvel.sudoku.SudPuzzleActivity;
import java.nio.file.Files;
import org.junit.AfterClass;
import org.junit.BeforeClass;
import org.junit.Test;
import org.sudokucore.engine.EngineRenderer;

/** The command and query entries on open puzzles; the test thread is the engine thread. */
public class CommandsTest {
    private static HostFixture host;

    @BeforeClass
    public static void start() throws Exception {
        host = HostFixture.started("sudoku00101");
        DesktopNative.nativeWatchNotification("restart");
        DesktopNative.nativeWatchNotification("systemPuzzleClosing");
    }

    @AfterClass
    public static void finish() throws Exception {
        host.deleteAll();
    }

    @Test
    public void openingReportsCodeZeroAndTheQueriesAnswer() {
        host.request("sudoku00104");
        assertEquals(Integer.valueOf(0), host.codes.get(host.codes.size() - 1));
        assertEquals(0, GenPuzzleActivity.nativeGetErrorsCount());
        assertFalse(GenPuzzleActivity.nativeIsSolved());
        assertFalse(GenPuzzleActivity.nativeHasUndo());
        assertTrue("a fresh board is cleared", GenPuzzleActivity.nativeIsCleared());
        assertTrue(GenPuzzleActivity.nativeGetNextMoveHintCategory() >= 0);
    }

    @Test
    public void restartClearsTheBoardBeforeRestartIsPosted() {
        host.request("sudoku00102");
        GenPuzzleActivity.nativeSolve();
        assertTrue(GenPuzzleActivity.nativeIsSolved());
        boolean[] seen = new boolean[3];
        host.onNotification = name -> {
            if (!name.equals("restart")) return;
            seen[0] = true;
            seen[1] = GenPuzzleActivity.nativeIsCleared();
            seen[2] = GenPuzzleActivity.nativeIsSolved();
        };
        try {
            GenPuzzleActivity.nativeRestart();
        } finally {
            host.onNotification = name -> {};
        }
        assertTrue("restart was posted", seen[0]);
        assertTrue("observers of restart see a cleared board", seen[1]);
        assertFalse(seen[2]);
        assertTrue(host.codes.contains(3));
    }

    @Test
    public void clearMarksIsOfferedOnlyForAnUnsolvedBoardWithMarks() throws Exception {
        String id = "sudoku00103";
        String[] solved = host.solutionEntered(id).split(" ");
        String[] givens = host.givensOnly(id).split(" ");
        int marked = java.util.Arrays.asList(givens).indexOf("0");
        int empty = java.util.Arrays.asList(givens).lastIndexOf("0");
        String marks = "<pencilMarks><pencilMark index=\"" + marked + "\">1 2</pencilMark></pencilMarks>";

        // Every cell entered but one, and a pencil mark: the marks can be cleared.
        String[] almost = solved.clone();
        almost[empty] = "0";
        host.writeSave(id, "0103", "0", String.join(" ", almost), marks);
        host.request(id);
        assertFalse(GenPuzzleActivity.nativeIsSolved());
        assertTrue(SudPuzzleActivity.nativeIsClearMarks());

        // The same with the last cell entered: solved, so there is nothing to clear.
        host.request("sudoku00101");
        host.writeSave(id, "0103", "0", String.join(" ", solved), marks);
        host.request(id);
        assertTrue(GenPuzzleActivity.nativeIsSolved());
        assertFalse(SudPuzzleActivity.nativeIsClearMarks());
    }

    @Test
    public void switchingInTheForegroundClosesTheOpenPuzzleFirst() {
        host.request("sudoku11101");
        host.notifications.clear();
        host.codes.clear();
        host.request("sudoku11101");  // the open puzzle: nothing happens
        assertTrue(host.notifications.isEmpty());
        assertTrue(host.codes.isEmpty());
        host.request("sudoku00101");
        assertEquals(java.util.List.of("systemPuzzleClosing"), host.notifications);
        assertEquals(java.util.List.of(0), host.codes);
        assertTrue(Files.exists(host.dataDir("sudoku11101").resolve("save.xml")));
    }

    @Test
    public void theBoardViewReceivesEveryInset() {
        host.request("sudoku00101");
        GenPuzzleActivity.nativeSetBottomInset(100);
        GenPuzzleActivity.nativeSetBottomInset(40);
        assertEquals(40, GenPuzzleActivity.nativeGetBottomInset());
    }

    @Test
    public void rotationWithTheCurrentSizeChangesNothing() {
        host.request("sudoku00101");
        int[] before = frame();
        GenRenderer.nativeRotate(HostFixture.WIDTH, HostFixture.HEIGHT);
        assertEquals(HostFixture.WIDTH, EngineRenderer.nativeFrameWidth());
        assertArrayEquals(before, frame());

        // A real rotation: the surface and the background follow.
        GenRenderer.nativeRotate(HostFixture.HEIGHT, HostFixture.WIDTH);
        try {
            assertEquals(HostFixture.HEIGHT, EngineRenderer.nativeFrameWidth());
            int[] turned = frame();
            int farCorner = turned[HostFixture.WIDTH * HostFixture.HEIGHT - 1];
            assertEquals("the background layer covers the turned window", 0xE8DCCA, farCorner & 0xFFFFFF);
        } finally {
            GenRenderer.nativeRotate(HostFixture.WIDTH, HostFixture.HEIGHT);
        }
    }

    private static int[] frame() {
        EngineRenderer.nativeFrame();
        int[] argb = new int[EngineRenderer.nativeFrameWidth() * EngineRenderer.nativeFrameHeight()];
        assertTrue(EngineRenderer.nativeReadFrame(argb));
        assertNotNull(argb);
        return argb;
    }
}
