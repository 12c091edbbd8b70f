package com.zorvel.desktop;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Locale;
import javax.imageio.ImageIO;

/**
 * Plays a script without a window. One command a line (# starts a comment); coordinates are
 * frame pixels from the top-left corner:
 * <pre>
 *   tap X Y                 a finger down and up
 *   drag X1 Y1 X2 Y2        one finger
 *   pan X1 Y1 X2 Y2         two fingers moving together
 *   frames N                draw N frames
 *   command NAME            undo redo hint check fix restart solve clear-marks autofill
 *   key NAME                a key of the board: 1-9, A-G, UP DOWN LEFT RIGHT, DELETE, P, ENTER, ESCAPE
 *   open INDEX|ID   next   prev
 *   minimise   restore      background, then a new surface
 *   rotate                  the device turned (portrait and landscape)
 *   resize W H              the window's board area is W x H pixels now
 *   zoom FACTOR [X Y]       the wheel's zoom about a point (the middle by default)
 *   move DX DY              a right-button drag: the board moves
 *   pause   resume          the clock stopped and the board hidden, then going on
 *   setting KEY true|false
 *   state                   prints the toolbar's state
 *   screenshot FILE.png
 * </pre>
 */
public final class HeadlessRunner {
    private final GameController controller;
    private final PrintStream out;

    public HeadlessRunner(GameController controller, PrintStream out) {
        this.controller = controller;
        this.out = out;
    }

    public void run(List<String> lines) throws IOException {
        int number = 0;
        for (String raw : lines) {
            ++number;
            String line = raw.strip();
            if (line.isEmpty() || line.startsWith("#")) continue;
            try {
                execute(line.split("\\s+"));
            } catch (RuntimeException e) {
                throw new IllegalArgumentException("script line " + number + " (" + line + "): " + e.getMessage(), e);
            }
        }
    }

    private void execute(String[] w) throws IOException {
        EngineThread engine = controller.engine();
        switch (w[0]) {
            case "tap":
                finger(0, f(w[1]), f(w[2]));
                engine.frames(2);
                finger(2, f(w[1]), f(w[2]));
                engine.frames(2);
                break;
            case "drag":
            case "pan": {
                boolean two = w[0].equals("pan");
                float x1 = f(w[1]), y1 = f(w[2]), x2 = f(w[3]), y2 = f(w[4]);
                int steps = 8;
                for (int i = 0; i <= steps; ++i) {
                    float x = x1 + (x2 - x1) * i / steps, y = y1 + (y2 - y1) * i / steps;
                    int phase = i == 0 ? 0 : 1;
                    if (two) fingers(phase, x, y);
                    else finger(phase, x, y);
                    engine.frames(1);
                }
                if (two) fingers(2, x2, y2);
                else finger(2, x2, y2);
                engine.frames(2);
                break;
            }
            case "frames":
                engine.frames(Integer.parseInt(w[1]));
                break;
            case "command":
                controller.command(GameController.Command.valueOf(w[1].toUpperCase(Locale.ROOT).replace('-', '_')));
                engine.frames(2);
                break;
            case "key":
                controller.key(w[1].toUpperCase(Locale.ROOT));
                engine.frames(2);
                break;
            case "open": {
                int at = controller.library().find(w[1]);
                controller.open(at >= 0 ? at : Integer.parseInt(w[1]));
                engine.frames(2);
                break;
            }
            case "next":
            case "prev":
                controller.step(w[0].equals("next") ? 1 : -1);
                engine.frames(2);
                break;
            case "minimise":
                controller.minimise();
                break;
            case "restore":
                controller.restore();
                engine.frames(2);
                break;
            case "rotate":
                controller.setGeometry(controller.geometry().rotated());
                engine.frames(2);
                break;
            case "resize":
                controller.resize(Integer.parseInt(w[1]), Integer.parseInt(w[2]));
                engine.frames(2);
                break;
            case "zoom":
                if (w.length >= 4) controller.zoomBoard(f(w[1]), f(w[2]), f(w[3]));
                else controller.zoomBoard(f(w[1]));
                engine.frames(2);
                break;
            case "move":
                controller.panBoard(f(w[1]), f(w[2]));
                engine.frames(2);
                break;
            case "pause":
                controller.pause();
                break;
            case "resume":
                controller.resume();
                engine.frames(2);
                break;
            case "setting":
                controller.setSetting(w[1], Boolean.parseBoolean(w[2]));
                engine.frames(2);
                break;
            case "state": {
                controller.refresh();
                GameController.ToolbarState s = controller.state();
                out.printf(Locale.ROOT,
                        "state open=%b undo=%b redo=%b solved=%b cleared=%b errors=%d clearMarks=%b autoFill=%b"
                                + " hint=%b pencil=%b time=%d paused=%b zoom=%.2f%n",
                        s.open, s.hasUndo, s.hasRedo, s.solved, s.cleared, s.errors, s.clearMarks, s.autoFill,
                        s.hintShown, s.pencil, s.playTime, s.paused, controller.zoomRatio());
                break;
            }
            case "screenshot":
                screenshot(Path.of(w[1]));
                break;
            default:
                throw new IllegalArgumentException("unknown command " + w[0]);
        }
    }

    public void screenshot(Path file) throws IOException {
        controller.engine().frames(1);
        BufferedImage image = controller.engine().snapshot();
        if (image == null) throw new IOException("no frame was drawn (no GL context?)");
        Path parent = file.toAbsolutePath().getParent();
        if (parent != null) Files.createDirectories(parent);
        ImageIO.write(image, "png", file.toFile());
        out.println("screenshot " + file);
    }

    private static float f(String s) {
        return Float.parseFloat(s);
    }

    private void finger(int phase, float x, float y) {
        controller.touch(phase, new int[] {0}, new float[] {x}, new float[] {y});
    }

    private void fingers(int phase, float x, float y) {
        controller.touch(phase, new int[] {0, 1}, new float[] {x, x + 60}, new float[] {y, y});
    }
}
