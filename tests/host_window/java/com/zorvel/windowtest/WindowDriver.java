package com.zorvel.windowtest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopHost;
import com.zorvel.desktop.DesktopNative;
import com.zorvel.desktop.DesktopSettings;
import com.zorvel.desktop.Statistics;
import com.zorvel.desktop.GameController;
import com.zorvel.desktop.GameWindow;
import com.zorvel.desktop.Geometry;
import com.zorvel.desktop.PuzzleLibrary;
import java.awt.Component;
import java.awt.Container;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.Callable;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.BooleanSupplier;
import java.util.function.Predicate;
import java.util.stream.Stream;
import javax.imageio.ImageIO;
import javax.swing.AbstractButton;
import javax.swing.SwingUtilities;

/**
 * The desktop host's window on a data directory, driven as a person would: the mouse on the
 * toolbar and the board (at points computed from the board's control frames), keys, and the
 * screen read back. Every wait is for a state, never a fixed time.
 */
final class WindowDriver {
    static final long TIMEOUT_MS = 30_000;

    final Path writable;
    final PuzzleLibrary library;
    final GameController controller;
    final GameWindow window;
    final Robot robot;
    final Path shots = Path.of(System.getProperty("sudoku.screenshots", "screenshots"));
    private final CountDownLatch closed = new CountDownLatch(1);

    final DesktopSettings settings;
    final Statistics statistics;
    /** The questions the window asked (title: question), answered by answerYes. */
    final List<String> questions = new CopyOnWriteArrayList<>();
    volatile boolean answerYes = true;

    /**
     * Opens the window on the bundled library and the player's own volume, installed in
     * writable, at the puzzle at position; a negative position opens where Main would (the
     * last puzzle played, else the first).
     */
    WindowDriver(Path writable, int position) throws Exception {
        this.writable = writable;
        DesktopHost.loadLibrary();
        Path source = Path.of(System.getProperty("sudoku.source", "."));
        Path resources = Path.of(System.getProperty("sudoku.resources"));
        DesktopHost.useResources(resources);
        library = new PuzzleLibrary(writable);
        library.addRoot(source.resolve("puzzles"));
        library.addOwnRoot();
        library.install();
        settings = new DesktopSettings(writable);
        statistics = new Statistics(writable);
        controller = new GameController(library, Geometry.PHONE);
        controller.setSettings(settings);
        controller.setStatistics(statistics);
        int first = position >= 0 ? position : GameController.startPosition(library, settings, null);
        controller.start(writable, first, resources);
        AtomicReference<GameWindow> made = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> {
            GameWindow w = new GameWindow(controller);
            w.setAfterClose(closed::countDown);
            w.setConfirmer((parent, title, question) -> {
                questions.add(title + ": " + question);
                return answerYes;
            });
            w.setVisible(true);
            w.restoreZoom();
            made.set(w);
        });
        window = made.get();
        robot = new Robot();
        robot.setAutoDelay(20);
        waitFor("the window shows", () -> window.isShowing() && controller.engine().times().frames > 5);
        robot.waitForIdle();
    }

    /** Closes the window as its close box does: everything saves, the engine stops. */
    void closeWindow() throws Exception {
        SwingUtilities.invokeAndWait(
                () -> window.dispatchEvent(new WindowEvent(window, WindowEvent.WINDOW_CLOSING)));
        assertTrue("the window closed", closed.await(TIMEOUT_MS, TimeUnit.MILLISECONDS));
    }

    /** Without the close box (after a failure): the window goes, the engine stops. */
    void dispose() throws Exception {
        SwingUtilities.invokeAndWait(() -> window.dispose());
        controller.shutdown();
    }

    /**
     * A test's end, whatever state it stopped in: the window gone (when one is left open) and
     * the test's data directory removed with everything in it.
     */
    static void cleanUp(WindowDriver d, Path writable) throws Exception {
        if (d != null) d.dispose();
        if (writable == null) return;
        try (Stream<Path> files = Files.walk(writable)) {
            files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }

    // ---- The core's state, read on the engine thread.

    <T> T onEngine(Callable<T> query) {
        return controller.engine().call(query);
    }

    /** Returns once the engine thread has run everything queued before (touches, keys). */
    void barrier() {
        onEngine(() -> 0);
    }

    int[] frame(int control, int id) {
        return onEngine(() -> DesktopNative.nativeGetControlFrame(control, id));
    }

    int cellValue(int cell) {
        return onEngine(() -> DesktopNative.nativeGetCellValue(cell));
    }

    int cellMarks(int cell) {
        return onEngine(() -> DesktopNative.nativeGetCellMarks(cell));
    }

    int cursorCell() {
        return onEngine(DesktopNative::nativeGetCursorCell);
    }

    /** The frame of a control once it is shown and has stopped moving (panels slide in). */
    int[] settledFrame(String what, int control, int id) throws InterruptedException {
        AtomicReference<int[]> last = new AtomicReference<>();
        waitFor(what, () -> {
            int[] now = frame(control, id);
            int[] before = last.getAndSet(now);
            if (now == null || before == null || !java.util.Arrays.equals(now, before)) {
                sleepQuietly(100);
                return false;
            }
            return true;
        });
        return last.get();
    }

    // ---- Input.

    /** The screen point at the centre of a frame of the board. */
    Point centreOf(int[] f) throws Exception {
        AtomicReference<Point> at = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> at.set(window.board().getLocationOnScreen()));
        return new Point(at.get().x + f[0] + f[2] / 2, at.get().y + f[1] + f[3] / 2);
    }

    /** A click at the point; returns once the engine has handled the touches it made. */
    void click(Point p) {
        robot.mouseMove(p.x, p.y);
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        robot.waitForIdle();
        barrier();
        barrier();  // and whatever the touches queued in turn
    }

    /**
     * Taps the centre of a frame until the condition holds: on a loaded machine the engine
     * may see the finger held past the tap timeout, and such a touch changes nothing.
     */
    void tapUntil(String what, int[] f, BooleanSupplier done) throws Exception {
        for (int attempt = 0; attempt < 4; ++attempt) {
            click(centreOf(f));
            if (done.getAsBoolean()) return;
        }
        waitFor(what, done);
    }

    void click(AbstractButton b) throws Exception {
        AtomicReference<Point> at = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> {
            Point p = b.getLocationOnScreen();
            at.set(new Point(p.x + b.getWidth() / 2, p.y + b.getHeight() / 2));
        });
        click(at.get());
    }

    /** Presses and releases a key (with modifier keys held); returns once the engine handled it. */
    void key(int code, int... modifiers) {
        for (int m : modifiers) robot.keyPress(m);
        robot.keyPress(code);
        robot.keyRelease(code);
        for (int i = modifiers.length - 1; i >= 0; --i) robot.keyRelease(modifiers[i]);
        robot.waitForIdle();
        barrier();
        barrier();
    }

    AbstractButton button(String label) {
        AbstractButton b = find(window.getContentPane(), label);
        if (b == null) throw new AssertionError("no button " + label);
        return b;
    }

    /** Whether the window shows a label with the text (toolbar notes such as "Pencil"). */
    boolean showsLabel(String text) {
        return findLabel(window.getContentPane(), text);
    }

    private static boolean findLabel(Component c, String text) {
        if (c instanceof javax.swing.JLabel && c.isShowing() && text.equals(((javax.swing.JLabel) c).getText())) {
            return true;
        }
        if (c instanceof Container) {
            for (Component child : ((Container) c).getComponents()) {
                if (findLabel(child, text)) return true;
            }
        }
        return false;
    }

    private static AbstractButton find(Component c, String label) {
        if (c instanceof AbstractButton && label.equals(((AbstractButton) c).getText())) return (AbstractButton) c;
        if (c instanceof Container) {
            for (Component child : ((Container) c).getComponents()) {
                AbstractButton b = find(child, label);
                if (b != null) return b;
            }
        }
        return null;
    }

    /**
     * A click on the status line below the board, which does nothing but give the window the
     * keyboard: Xvfb has no window manager to hand it back after a dialog, and a click on the
     * board could mean something (on a solved board it leaves the puzzle).
     */
    void focusWindow() throws Exception {
        AtomicReference<Point> at = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> {
            Point p = window.getContentPane().getLocationOnScreen();
            at.set(new Point(p.x + 10, p.y + window.getContentPane().getHeight() - 4));
        });
        click(at.get());
    }

    /** Arrow keys from one cell to another: columns first, then rows. */
    void moveByArrows(int from, int to) throws Exception {
        int[] a = frame(DesktopNative.CONTROL_CELL, from);
        int[] b = frame(DesktopNative.CONTROL_CELL, to);
        int columns = Math.round((b[0] - a[0]) / (float) a[2]);
        int rows = Math.round((b[1] - a[1]) / (float) a[3]);
        for (int i = 0; i < Math.abs(columns); ++i) key(columns > 0 ? KeyEvent.VK_RIGHT : KeyEvent.VK_LEFT);
        for (int i = 0; i < Math.abs(rows); ++i) key(rows > 0 ? KeyEvent.VK_DOWN : KeyEvent.VK_UP);
        waitFor("the cursor moved by the arrows", () -> cursorCell() == to);
    }

    /**
     * Runs the JUnit class in a JavaVM of its own (a second program on the same data
     * directory), with this program's library and folders and the given properties, and
     * fails with its output unless its checks pass.
     */
    static void runSecondProgram(Class<?> checks, Map<String, String> properties) throws Exception {
        List<String> command = new ArrayList<>();
        command.add(Path.of(System.getProperty("java.home"), "bin", "java").toString());
        for (String p : new String[] {"sudoku.library", "sudoku.source", "sudoku.resources", "sudoku.screenshots", "sudoku.cli"}) {
            if (System.getProperty(p) != null) command.add("-D" + p + "=" + System.getProperty(p));
        }
        properties.forEach((k, v) -> command.add("-D" + k + "=" + v));
        command.add("-cp");
        command.add(System.getProperty("java.class.path"));
        command.add("org.junit.runner.JUnitCore");
        command.add(checks.getName());
        File log = File.createTempFile("sudoku-second-program", ".log");
        try {
            Process p = new ProcessBuilder(command).redirectErrorStream(true).redirectOutput(log).start();
            assertTrue("the second program ends", p.waitFor(3, TimeUnit.MINUTES));
            String output = Files.readString(log.toPath(), StandardCharsets.UTF_8);
            assertEquals("the second program's checks:\n" + output, 0, p.exitValue());
        } finally {
            log.delete();
        }
    }

    // ---- The screen.

    /**
     * The board as the screen shows it, captured again until it shows what is expected (the
     * window paints a frame some milliseconds after the engine drew it); saved for a look.
     */
    BufferedImage screenshotShowing(String name, Predicate<BufferedImage> expected) throws Exception {
        AtomicReference<Rectangle> r = new AtomicReference<>();
        long end = System.currentTimeMillis() + TIMEOUT_MS;
        BufferedImage image;
        do {
            robot.waitForIdle();
            // Where the board is now: under load the window may still be laid out.
            SwingUtilities.invokeAndWait(() -> {
                Point p = window.board().getLocationOnScreen();
                r.set(new Rectangle(p.x, p.y, window.board().getWidth(), window.board().getHeight()));
            });
            image = robot.createScreenCapture(r.get());
        } while (!expected.test(image) && System.currentTimeMillis() < end);
        save(image, name);
        assertTrue("the screen shows " + name + " (see " + name + ".png)", expected.test(image));
        return image;
    }

    /** The whole window with its toolbar, for a look. */
    void saveWindow(String name) throws Exception {
        AtomicReference<Rectangle> r = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> {
            Point p = window.getContentPane().getLocationOnScreen();
            r.set(new Rectangle(p.x, p.y, window.getContentPane().getWidth(), window.getContentPane().getHeight()));
        });
        save(robot.createScreenCapture(r.get()), name);
    }

    private void save(BufferedImage image, String name) throws Exception {
        Files.createDirectories(shots);
        ImageIO.write(image, "png", new File(shots.toFile(), name + ".png"));
    }

    static int rgb(BufferedImage image, int x, int y) {
        return image.getRGB(x, y) & 0xFFFFFF;
    }

    /**
     * How many pixels of the frame's middle part (a margin of a fifth on each side keeps grid
     * lines and neighbours out) are within tolerance of the colour in every channel.
     */
    static int pixelsNear(BufferedImage image, int[] f, int colour, int tolerance) {
        int mx = f[2] / 5, my = f[3] / 5, n = 0;
        for (int y = f[1] + my; y < f[1] + f[3] - my; ++y) {
            for (int x = f[0] + mx; x < f[0] + f[2] - mx; ++x) {
                if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight()) continue;
                int p = rgb(image, x, y);
                boolean near = true;
                for (int shift = 0; shift <= 16 && near; shift += 8) {
                    near = Math.abs(((p >> shift) & 0xFF) - ((colour >> shift) & 0xFF)) <= tolerance;
                }
                if (near) ++n;
            }
        }
        return n;
    }

    static void waitFor(String what, BooleanSupplier condition) throws InterruptedException {
        long end = System.currentTimeMillis() + TIMEOUT_MS;
        while (!condition.getAsBoolean()) {
            if (System.currentTimeMillis() > end) throw new AssertionError("timed out waiting: " + what);
            Thread.sleep(20);
        }
    }

    private static void sleepQuietly(long ms) {
        try {
            Thread.sleep(ms);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** The puzzle file's cell values (the solution, givens negated). */
    static int[] cafValues(Path dataDir) throws Exception {
        String caf = Files.readString(dataDir.resolve("caf.xml"));
        int a = caf.indexOf("<source>") + "<source>".length();
        String[] items = caf.substring(a, caf.indexOf("</source>", a)).trim().split("\\s+");
        int[] v = new int[items.length];
        for (int i = 0; i < items.length; ++i) v[i] = Integer.parseInt(items[i]);
        return v;
    }
}
