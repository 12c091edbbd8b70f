package com.zorvel.hosttest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopNative;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.AfterClass;
import org.junit.BeforeClass;
import org.junit.Test;
import org.sudokucore.engine.EngineRenderer;

/**
 * The frames `sudoku render --json` prints are where the desktop host draws the same cells and
 * pad buttons: the same puzzle on a phone of the same size, asked of the running library.
 */
public class RenderFramesTest {
    private static final String PUZZLE = "sudoku00101";
    private static HostFixture host;

    @BeforeClass
    public static void start() throws Exception {
        host = HostFixture.started(PUZZLE);
        // The view is built and laid out by its first frames.
        for (int i = 0; i < 3; ++i) EngineRenderer.nativeFrame();
    }

    @AfterClass
    public static void finish() throws Exception {
        host.deleteAll();
    }

    /** The CLI's frames of a kind ("cell", or a control name), by id: {x, y, w, h}. */
    private static Map<Integer, int[]> framesOf(String json, String kind) {
        Map<Integer, int[]> frames = new HashMap<>();
        Pattern p = kind.equals("cell")
                ? Pattern.compile("\\{\"cell\":(-?\\d+),\"h\":(\\d+),\"w\":(\\d+),\"x\":(-?\\d+),\"y\":(-?\\d+)\\}")
                : Pattern.compile("\\{\"control\":\"" + kind
                        + "\",\"h\":(\\d+),\"id\":(-?\\d+),\"w\":(\\d+),\"x\":(-?\\d+),\"y\":(-?\\d+)\\}");
        Matcher m = p.matcher(json);
        while (m.find()) {
            int id = Integer.parseInt(kind.equals("cell") ? m.group(1) : m.group(2));
            int h = Integer.parseInt(kind.equals("cell") ? m.group(2) : m.group(1));
            frames.put(id, new int[] {Integer.parseInt(m.group(4)), Integer.parseInt(m.group(5)),
                                      Integer.parseInt(m.group(3)), h});
        }
        return frames;
    }

    private static void assertSameFrame(String what, int[] expected, int[] actual) {
        assertNotNull(what + " is drawn by the host", actual);
        for (int k = 0; k < 4; ++k) assertEquals(what + " field " + k, expected[k], actual[k], 1);
    }

    @Test
    public void cellsAndPadButtonsAreWhereTheHostDrawsThem() throws Exception {
        Path source = Path.of(System.getProperty("sudoku.source", "."));
        Path out = Files.createTempFile("render-frames", ".png");
        ProcessBuilder render = new ProcessBuilder(System.getProperty("sudoku.cli"), "render",
                source.resolve("puzzles/sudoku001/" + PUZZLE).toString(), out.toString(), "--json", "--device",
                "phone", "--size", HostFixture.WIDTH + "x" + HostFixture.HEIGHT);
        render.environment().put("SUDOKU_RESOURCE_DIR", System.getProperty("sudoku.resources"));
        render.redirectError(ProcessBuilder.Redirect.INHERIT);
        Process process = render.start();
        String json = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertEquals("render exits 0", 0, process.waitFor());
        Files.deleteIfExists(out);

        Map<Integer, int[]> cells = framesOf(json, "cell");
        assertEquals("every cell has a frame", 81, cells.size());
        for (Map.Entry<Integer, int[]> e : cells.entrySet())
            assertSameFrame("cell " + e.getKey(), e.getValue(),
                    DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_CELL, e.getKey()));
        Map<Integer, int[]> pad = framesOf(json, "pad");
        assertTrue("the pad's digits have frames", pad.keySet().containsAll(java.util.List.of(1, 5, 9)));
        for (Map.Entry<Integer, int[]> e : pad.entrySet())
            assertSameFrame("pad button " + e.getKey(), e.getValue(),
                    DesktopNative.nativeGetControlFrame(DesktopNative.CONTROL_PAD_BUTTON, e.getKey()));
    }
}
