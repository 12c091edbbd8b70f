package com.zorvel.hosttest;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertNull;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopNative;
import com.zorvel.desktop.GameController;
import com.zorvel.generic.GenPuzzleActivity;
import java.util.ArrayList;
import java.util.List;
import org.junit.AfterClass;
import org.junit.BeforeClass;
import org.junit.Test;
import org.sudokucore.engine.EngineRenderer;

/**
 * The keyboard entries press the number pad's buttons and move the cursor as a finger would,
 * and the control frames say where a finger would touch. The test thread is the engine thread.
 */
public class KeysTest {
    private static HostFixture host;

    @BeforeClass
    public static void start() throws Exception {
        host = HostFixture.started("sudoku00101");
    }

    @AfterClass
    public static void finish() throws Exception {
        host.deleteAll();
    }

    @Test
    public void arrowsMoveTheCursorCellByCellAndStopAtTheEdge() {
        open("sudoku00101");
        toTopLeft();
        int corner = DesktopNative.nativeGetCursorCell();
        int[] start = cellFrame(corner);
        // Right, down, left, up: each lands on the neighbouring cell's frame.
        int[][] moves = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        int[] at = start;
        for (int[] m : moves) {
            assertTrue(DesktopNative.nativeKeyMove(m[0], m[1]));
            int[] next = cellFrame(DesktopNative.nativeGetCursorCell());
            assertEquals("column step " + m[0], at[0] + m[0] * at[2], next[0], 1);
            assertEquals("row step " + m[1], at[1] + m[1] * at[3], next[1], 1);
            at = next;
        }
        assertEquals(corner, DesktopNative.nativeGetCursorCell());
        assertFalse("nothing left of the corner", DesktopNative.nativeKeyMove(-1, 0));
        assertFalse("nothing above it", DesktopNative.nativeKeyMove(0, -1));
        assertEquals(corner, DesktopNative.nativeGetCursorCell());
    }

    @Test
    public void arrowsPassOverTheGapsBetweenGrids() {
        open("sudoku55101");
        toTopLeft();
        List<int[]> row = new ArrayList<>();
        row.add(cellFrame(DesktopNative.nativeGetCursorCell()));
        while (DesktopNative.nativeKeyMove(1, 0)) row.add(cellFrame(DesktopNative.nativeGetCursorCell()));
        boolean jumped = false;
        for (int i = 1; i < row.size(); ++i) {
            int[] a = row.get(i - 1), b = row.get(i);
            assertEquals("the same row", a[1], b[1]);
            assertTrue("to the right", b[0] > a[0]);
            jumped |= b[0] - a[0] > a[2] * 3 / 2;
        }
        assertTrue("the top row of a samurai crosses a gap", jumped);
    }

    @Test
    public void digitAndEraseKeysPressThePadButtonsOnTheCursorCell() throws Exception {
        String[] caf = openOnItsFirstEmptyCell("sudoku00101");
        int empty = firstCell(caf, false);
        int digit = Integer.parseInt(caf[empty]);

        assertTrue(DesktopNative.nativeKeyDigit(digit));
        assertEquals(digit, DesktopNative.nativeGetCellValue(empty));
        assertTrue(GenPuzzleActivity.nativeHasUndo());
        // The value a cell holds, entered again, empties it, as its button does.
        assertTrue(DesktopNative.nativeKeyDigit(digit));
        assertEquals(0, DesktopNative.nativeGetCellValue(empty));

        assertTrue(DesktopNative.nativeKeyDigit(digit));
        assertTrue(DesktopNative.nativeKeyErase());
        assertEquals(0, DesktopNative.nativeGetCellValue(empty));
        GenPuzzleActivity.nativeUndo();
        assertEquals("the erase was one step", digit, DesktopNative.nativeGetCellValue(empty));

        // No digit outside the board's, and a given takes none.
        assertFalse(DesktopNative.nativeKeyDigit(0));
        assertFalse(DesktopNative.nativeKeyDigit(10));
        int given = firstCell(caf, true);
        tapCell(given);
        DesktopNative.nativeKeyDigit(digit == 1 ? 2 : 1);
        assertEquals(Integer.parseInt(caf[given]), DesktopNative.nativeGetCellValue(given));
    }

    @Test
    public void thePadButtonTouchedAtItsFrameEntersItsDigit() throws Exception {
        String[] caf = openOnItsFirstEmptyCell("sudoku00102");
        int empty = firstCell(caf, false);
        int digit = Integer.parseInt(caf[empty]);
        tap(DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_PAD_BUTTON, digit));
        assertEquals(digit, DesktopNative.nativeGetCellValue(empty));
        assertNull("no such button", DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_PAD_BUTTON, 55));
        assertNull("no such cell", DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_CELL, 81));
        assertNull("no hint shown", DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_HINT_BUTTON, 1));
    }

    @Test
    public void thePencilKeyTurnsDigitsIntoMarksAndBack() throws Exception {
        String[] caf = openOnItsFirstEmptyCell("sudoku00103");
        int empty = firstCell(caf, false);
        assertTrue(DesktopNative.nativeKeyPencil());
        assertTrue(DesktopNative.nativeGetKeyPencilMode());
        DesktopNative.nativeKeyDigit(3);
        DesktopNative.nativeKeyDigit(7);
        assertEquals((1 << 3) | (1 << 7), DesktopNative.nativeGetCellMarks(empty));
        assertEquals(0, DesktopNative.nativeGetCellValue(empty));
        DesktopNative.nativeKeyDigit(3);
        assertEquals("a mark pressed again goes", 1 << 7, DesktopNative.nativeGetCellMarks(empty));

        assertTrue(DesktopNative.nativeKeyPencil());
        assertFalse(DesktopNative.nativeGetKeyPencilMode());
        int digit = Integer.parseInt(caf[empty]);
        DesktopNative.nativeKeyDigit(digit);
        assertEquals(digit, DesktopNative.nativeGetCellValue(empty));
        assertEquals("a value takes the marks' place", 0, DesktopNative.nativeGetCellMarks(empty));
    }

    @Test
    public void aKeyWhileAHintIsShownOnlyHidesTheHint() throws Exception {
        String id = "sudoku00104";
        open(id);
        int[] before = values(id);
        assertTrue(GenPuzzleActivity.nativeGetNextMoveHintCategory() >= 0);
        GenPuzzleActivity.nativeShowAssistant(true);
        frames(2);
        assertTrue(GenPuzzleActivity.nativeGetIsAssistantHintDisplayed());
        assertNotNull(DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_HINT_BUTTON, 1));
        assertFalse(DesktopNative.nativeKeyDigit(1));
        assertFalse(GenPuzzleActivity.nativeGetIsAssistantHintDisplayed());
        assertArrayEquals(before, values(id));

        GenPuzzleActivity.nativeShowAssistant(true);
        frames(2);
        int cursor = DesktopNative.nativeGetCursorCell();
        assertFalse(DesktopNative.nativeKeyMove(1, 0));
        assertFalse(GenPuzzleActivity.nativeGetIsAssistantHintDisplayed());
        assertEquals(cursor, DesktopNative.nativeGetCursorCell());
    }

    @Test
    public void enterAcceptsTheShownHintAndEscapeCancelsIt() throws Exception {
        String id = "sudoku00102";
        open(id);
        assertFalse("no hint shown", DesktopNative.nativeKeyHintButton(true));
        assertTrue(GenPuzzleActivity.nativeGetNextMoveHintCategory() >= 0);
        GenPuzzleActivity.nativeShowAssistant(true);
        frames(2);
        int[] shown = valuesAndMarks(id);
        assertTrue(DesktopNative.nativeKeyHintButton(false));
        assertFalse(GenPuzzleActivity.nativeGetIsAssistantHintDisplayed());
        assertArrayEquals("cancelled: nothing entered", shown, valuesAndMarks(id));

        assertTrue(GenPuzzleActivity.nativeGetNextMoveHintCategory() >= 0);
        GenPuzzleActivity.nativeShowAssistant(true);
        frames(2);
        int[] before = valuesAndMarks(id);
        boolean undoBefore = GenPuzzleActivity.nativeHasUndo();
        // Enter presses More up to the move, then Accept.
        for (int level = 1; level < 3; ++level) {
            assertTrue(DesktopNative.nativeKeyHintButton(true));
            frames(1);
            assertTrue("More keeps the hint shown", GenPuzzleActivity.nativeGetIsAssistantHintDisplayed());
            assertArrayEquals("More changes nothing", before, valuesAndMarks(id));
        }
        assertTrue(DesktopNative.nativeKeyHintButton(true));
        assertFalse(GenPuzzleActivity.nativeGetIsAssistantHintDisplayed());
        assertFalse("the accepted hint changed the board", java.util.Arrays.equals(before, valuesAndMarks(id)));
        GenPuzzleActivity.nativeUndo();
        assertArrayEquals("accepted as one step", before, valuesAndMarks(id));
        assertEquals(undoBefore, GenPuzzleActivity.nativeHasUndo());
    }

    @Test
    public void keysOfASolvedBoardDoNothing() {
        open("sudoku11101");
        GenPuzzleActivity.nativeSolve();
        frames(2);
        assertFalse(DesktopNative.nativeKeyDigit(1));
        assertFalse(DesktopNative.nativeKeyErase());
        assertFalse(DesktopNative.nativeKeyPencil());
        assertFalse(DesktopNative.nativeKeyMove(1, 0));
        assertNull("the pad is gone", DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_PAD_BUTTON, 1));
        GenPuzzleActivity.nativeRestart();
    }

    @Test
    public void aSixteenDigitBoardTakesTheDigitsAboveNine() throws Exception {
        String id = "sudoku22101";
        open(id);
        String[] caf = host.cafValues(id);
        int cell = -1;
        for (int i = 0; i < caf.length && cell < 0; ++i) if (Integer.parseInt(caf[i]) >= 10) cell = i;
        assertTrue("an empty cell holding 10 or more", cell >= 0);
        int digit = Integer.parseInt(caf[cell]);
        tapCell(cell);
        assertTrue(DesktopNative.nativeKeyDigit(digit));
        assertEquals(digit, DesktopNative.nativeGetCellValue(cell));
        assertFalse(DesktopNative.nativeKeyDigit(17));
    }

    @Test
    public void lettersAfterNineNameTheDigitsTenToSixteen() {
        Object[][] keys = {{"1", 1}, {"9", 9}, {"A", 10}, {"C", 12}, {"G", 16}, {"H", 0}, {"0", 0}, {"UP", 0}};
        for (Object[] k : keys) assertEquals((String) k[0], (int) (Integer) k[1], GameController.digitOfKey((String) k[0]));
    }

    // ---- Helpers.

    /** Opens the puzzle with its givens only and values for digit keys (pencil mode off). */
    private static void open(String id) {
        host.request(id);
        frames(3);
        GenPuzzleActivity.nativeRestart();
        if (DesktopNative.nativeGetKeyPencilMode()) DesktopNative.nativeKeyPencil();
        frames(1);
    }

    /** Opens the puzzle (see open), touches its first empty cell and returns its file's values. */
    private static String[] openOnItsFirstEmptyCell(String id) throws Exception {
        open(id);
        String[] caf = host.cafValues(id);
        tapCell(firstCell(caf, false));
        return caf;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) EngineRenderer.nativeFrame();
    }

    private static void toTopLeft() {
        boolean moved = true;
        while (moved) {
            moved = false;
            while (DesktopNative.nativeKeyMove(-1, 0)) moved = true;
            while (DesktopNative.nativeKeyMove(0, -1)) moved = true;
        }
    }

    private static int[] cellFrame(int cell) {
        int[] f = DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_CELL, cell);
        assertNotNull("cell " + cell + " is shown", f);
        return f;
    }

    /** A finger down and up at the centre of a frame. */
    private static void tap(int[] f) {
        assertNotNull(f);
        float[] x = {f[0] + f[2] / 2f};
        float[] y = {f[1] + f[3] / 2f};
        EngineRenderer.nativeTouchesBegin(new int[] {0}, x, y);
        frames(1);
        EngineRenderer.nativeTouchesEnd(new int[] {0}, x, y);
        frames(1);
    }

    private static void tapCell(int cell) {
        tap(cellFrame(cell));
        assertEquals("the touch at the cell's frame selects it", cell, DesktopNative.nativeGetCursorCell());
    }

    /** The first given cell, or the first cell the puzzle leaves empty. */
    private static int firstCell(String[] caf, boolean given) {
        for (int i = 0; i < caf.length; ++i) if (caf[i].startsWith("-") == given) return i;
        throw new AssertionError("no such cell");
    }

    /** Every cell's value, then every cell's marks. */
    private static int[] valuesAndMarks(String id) throws Exception {
        int[] v = values(id);
        int[] both = java.util.Arrays.copyOf(v, 2 * v.length);
        for (int i = 0; i < v.length; ++i) both[v.length + i] = DesktopNative.nativeGetCellMarks(i);
        return both;
    }

    private static int[] values(String id) throws Exception {
        int n = host.cafValues(id).length;
        int[] v = new int[n];
        for (int i = 0; i < n; ++i) v[i] = DesktopNative.nativeGetCellValue(i);
        return v;
    }
}
