package com.zorvel.windowtest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import com.zorvel.desktop.DesktopHost;
import com.zorvel.desktop.GameController;
import com.zorvel.desktop.GameWindow;
import com.zorvel.desktop.Geometry;
import com.zorvel.desktop.PuzzleLibrary;
import java.awt.Component;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.event.InputEvent;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.BooleanSupplier;
import java.util.function.Predicate;
import java.util.stream.Stream;
import javax.imageio.ImageIO;
import javax.swing.AbstractButton;
import javax.swing.SwingUtilities;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;

/** Plays the default puzzle through the window: mouse on the toolbar and the board, keys, minimise. */
public class WindowTest {
    private static final int BACKGROUND = 0xE8DCCA;

    private Path writable;
    private GameController controller;
    private GameWindow window;
    private Robot robot;
    private final Path shots = Path.of(System.getProperty("sudoku.screenshots", "screenshots"));

    @Before
    public void open() throws Exception {
        DesktopHost.loadLibrary();
        Path source = Path.of(System.getProperty("sudoku.source", "."));
        Path resources = Path.of(System.getProperty("sudoku.resources"));
        DesktopHost.useResources(resources);
        writable = Files.createTempDirectory("sudoku-window-test");
        PuzzleLibrary library = new PuzzleLibrary(writable);
        library.addRoot(source.resolve("puzzles"));
        library.install();
        controller = new GameController(library, Geometry.PHONE);
        controller.start(writable, 0, resources);
        AtomicReference<GameWindow> made = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> {
            GameWindow w = new GameWindow(controller);
            w.setVisible(true);
            made.set(w);
        });
        window = made.get();
        robot = new Robot();
        robot.setAutoDelay(20);
        waitFor("the window shows", () -> window.isShowing() && controller.engine().times().frames > 5);
        robot.waitForIdle();
    }

    @After
    public void close() throws Exception {
        SwingUtilities.invokeAndWait(() -> window.dispose());
        controller.shutdown();
        try (Stream<Path> files = Files.walk(writable)) {
            files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }

    @Test
    public void playsTheDefaultPuzzleThroughTheWindow() throws Exception {
        // The board shows the engine's frames: the family's background at its corners.
        BufferedImage first = screenshotShowing("opened", image -> rgb(image, 2, 2) == BACKGROUND);
        assertEquals(BACKGROUND, rgb(first, first.getWidth() - 3, first.getHeight() - 3));
        // The toolbar follows the opened puzzle: nothing to undo yet, solving offered.
        waitFor("the toolbar of an opened puzzle", () -> button("Solve").isEnabled());
        assertFalse(button("Undo").isEnabled());
        robot.delay(600);  // the play time shows after its first tick
        saveWindow("window");

        click(button("Solve"));
        waitFor("solved", () -> controller.state().solved);
        waitFor("solve disabled", () -> !button("Solve").isEnabled());
        assertTrue("a solved board can restart", button("Restart").isEnabled());

        click(button("Restart"));
        waitFor("cleared", () -> controller.state().cleared && !controller.state().solved);

        // Minimised, the application goes to the background and saves; restored, the surface
        // is re-created and the board draws again.
        Path save = controller.library().dataDir(controller.library().get(0)).resolve("save.xml");
        // Xvfb has no window manager to iconify: the window gets the events a desktop sends.
        SwingUtilities.invokeAndWait(
                () -> window.dispatchEvent(new WindowEvent(window, WindowEvent.WINDOW_ICONIFIED)));
        waitFor("saved in the background", () -> Files.exists(save));
        SwingUtilities.invokeAndWait(
                () -> window.dispatchEvent(new WindowEvent(window, WindowEvent.WINDOW_DEICONIFIED)));
        long frames = controller.engine().times().frames;
        waitFor("frames after restoring", () -> controller.engine().times().frames > frames + 5);
        screenshotShowing("restored", image -> rgb(image, 2, 2) == BACKGROUND);

        // The next puzzle through the host's step, as the solved panel asks for it.
        controller.step(1);
        waitFor("the second puzzle", () -> controller.position() == 1);
    }

    private AbstractButton button(String label) {
        AbstractButton b = find(window.getContentPane(), label);
        if (b == null) throw new AssertionError("no button " + label);
        return b;
    }

    private static AbstractButton find(Component c, String label) {
        if (c instanceof AbstractButton && label.equals(((AbstractButton) c).getText())) return (AbstractButton) c;
        if (c instanceof java.awt.Container) {
            for (Component child : ((java.awt.Container) c).getComponents()) {
                AbstractButton b = find(child, label);
                if (b != null) return b;
            }
        }
        return null;
    }

    private void click(Component c) throws Exception {
        AtomicReference<Point> at = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> {
            Point p = c.getLocationOnScreen();
            at.set(new Point(p.x + c.getWidth() / 2, p.y + c.getHeight() / 2));
        });
        robot.mouseMove(at.get().x, at.get().y);
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        robot.waitForIdle();
    }

    /** The whole window with its toolbar, for a look (the README's picture comes from here). */
    private void saveWindow(String name) throws Exception {
        AtomicReference<Rectangle> r = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> {
            Point p = window.getContentPane().getLocationOnScreen();
            r.set(new Rectangle(p.x, p.y, window.getContentPane().getWidth(), window.getContentPane().getHeight()));
        });
        Files.createDirectories(shots);
        ImageIO.write(robot.createScreenCapture(r.get()), "png", new File(shots.toFile(), name + ".png"));
    }

    private static int rgb(BufferedImage image, int x, int y) {
        return image.getRGB(x, y) & 0xFFFFFF;
    }

    /**
     * The board as the screen shows it, captured again until it shows what is expected (the
     * window paints a frame some milliseconds after the engine drew it); saved for a look.
     */
    private BufferedImage screenshotShowing(String name, Predicate<BufferedImage> expected) throws Exception {
        AtomicReference<Rectangle> r = new AtomicReference<>();
        long end = System.currentTimeMillis() + 20_000;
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
        Files.createDirectories(shots);
        ImageIO.write(image, "png", new File(shots.toFile(), name + ".png"));
        assertTrue("the screen shows " + name + " (see " + name + ".png)", expected.test(image));
        return image;
    }

    private static void waitFor(String what, BooleanSupplier condition) throws InterruptedException {
        long end = System.currentTimeMillis() + 20_000;
        while (!condition.getAsBoolean()) {
            if (System.currentTimeMillis() > end) throw new AssertionError("timed out waiting: " + what);
            Thread.sleep(20);
        }
    }
}
