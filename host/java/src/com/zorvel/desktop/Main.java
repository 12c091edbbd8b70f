package com.zorvel.desktop;

import java.awt.GraphicsEnvironment;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import javax.swing.SwingUtilities;

/**
 * The desktop host: plays the puzzles of one or more libraries in a window, or runs a script
 * headless and writes screenshots. The player's own puzzles (new and imported) are the volume
 * "My puzzles" in DATA/library; the last puzzle played opens unless --puzzle names one.
 * <pre>
 *   sudoku-desktop [--library ROOT]... [--data DIR] [--resources DIR] [--geometry NAME]
 *                  [--puzzle ID] [--headless] [--script FILE] [--screenshot FILE.png]
 *                  [--frame-times SECONDS]
 * </pre>
 */
public final class Main {
    private Main() {}

    public static void main(String[] args) throws Exception {
        List<Path> roots = new ArrayList<>();
        Path data = null;
        Path resources = Path.of(System.getProperty("sudoku.resources", "resources"));
        Geometry geometry = Geometry.PHONE;
        String puzzle = null;
        boolean headless = false;
        Path script = null;
        Path screenshot = null;
        double frameTimes = 0;
        for (int i = 0; i < args.length; ++i) {
            String a = args[i];
            switch (a) {
                case "--library": roots.add(Path.of(args[++i])); break;
                case "--data": data = Path.of(args[++i]); break;
                case "--resources": resources = Path.of(args[++i]); break;
                case "--geometry": geometry = Geometry.byName(args[++i]); break;
                case "--puzzle": puzzle = args[++i]; break;
                case "--headless": headless = true; break;
                case "--script": script = Path.of(args[++i]); break;
                case "--screenshot": screenshot = Path.of(args[++i]); break;
                case "--frame-times": frameTimes = Double.parseDouble(args[++i]); break;
                default:
                    System.err.println("unknown argument " + a);
                    System.exit(2);
            }
        }
        if (roots.isEmpty()) roots.add(Path.of(System.getProperty("sudoku.puzzles", "puzzles")));
        if (data == null) data = defaultDataDir();

        DesktopHost.loadLibrary();
        DesktopHost.useResources(resources);
        PuzzleLibrary library = new PuzzleLibrary(data);
        for (Path root : roots) library.addRoot(root);
        library.addOwnRoot();
        library.install();
        DesktopSettings settings = new DesktopSettings(data);
        int first = GameController.startPosition(library, settings, puzzle);

        GameController controller = new GameController(library, geometry);
        controller.setSettings(settings);
        controller.setStatistics(new Statistics(data));
        controller.start(data, first, resources);

        if (headless || GraphicsEnvironment.isHeadless()) {
            HeadlessRunner runner = new HeadlessRunner(controller, System.out);
            controller.engine().frames(3);
            if (script != null) runner.run(Files.readAllLines(script));
            if (screenshot != null) runner.screenshot(screenshot);
            if (frameTimes > 0) measure(controller, frameTimes);
            controller.shutdown();
            System.exit(0);
        }
        final double measureFor = frameTimes;
        SwingUtilities.invokeLater(() -> {
            GameWindow window = new GameWindow(controller);
            if (!window.hasSavedPlace()) window.setLocationByPlatform(true);
            window.setVisible(true);
            window.restoreZoom();
        });
        if (measureFor > 0) {
            measure(controller, measureFor);
        }
    }

    /** Prints the mean frame times (render, read-back, display) and the frame rate over the given seconds. */
    static void measure(GameController controller, double seconds) throws InterruptedException {
        EngineThread.FrameTimes t = controller.engine().times();
        long frames0 = t.frames, unchanged0 = t.unchanged;
        long t0 = System.nanoTime();
        Thread.sleep((long) (seconds * 1000));
        double elapsed = (System.nanoTime() - t0) / 1e9;
        System.out.printf("frame times: render %.2f ms, read-back %.2f ms, display %.2f ms; %.1f frames/s, %.1f/s of them unchanged%n",
                t.render, t.readBack, t.display, (t.frames - frames0) / elapsed, (t.unchanged - unchanged0) / elapsed);
    }

    static Path defaultDataDir() {
        String env = System.getenv("SUDOKU_DATA_DIR");
        if (env != null && !env.isEmpty()) return Path.of(env);
        return Path.of(System.getProperty("user.home"), ".local", "share", "sudoku");
    }
}
