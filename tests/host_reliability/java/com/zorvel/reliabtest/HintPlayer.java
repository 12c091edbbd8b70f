package com.zorvel.reliabtest;

import com.zorvel.desktop.DesktopHost;
import com.zorvel.desktop.DesktopNative;
import com.zorvel.desktop.GameController;
import com.zorvel.desktop.Geometry;
import com.zorvel.desktop.PuzzleLibrary;
import java.nio.file.Path;
import java.util.Random;

/**
 * The desktop host playing a puzzle as a player would, until it is killed: each move is the
 * assistant's hint shown and accepted with Enter, at uneven intervals. After each move it
 * prints "board" and the 81 cell values, once the engine has made the move.
 *
 * Arguments: WRITABLE PUZZLE-ID SEED.
 */
public final class HintPlayer {
    public static void main(String[] args) throws Exception {
        Path writable = Path.of(args[0]);
        Path source = Path.of(System.getProperty("sudoku.source", "."));
        Path resources = Path.of(System.getProperty("sudoku.resources"));
        Random rng = new Random(Long.parseLong(args[2]));
        DesktopHost.loadLibrary();
        DesktopHost.useResources(resources);
        PuzzleLibrary library = new PuzzleLibrary(writable);
        library.addRoot(source.resolve("puzzles"));
        library.install();
        GameController controller = new GameController(library, Geometry.PHONE);
        controller.start(writable, library.find(args[1]), resources);
        controller.engine().frames(2);
        System.out.println("ready");
        while (true) {
            controller.command(GameController.Command.HINT);
            controller.key("ENTER");
            controller.refresh();  // runs after the key on the engine thread
            int[] values = controller.engine().call(() -> {
                int[] v = new int[81];
                for (int i = 0; i < v.length; ++i) v[i] = DesktopNative.nativeGetCellValue(i);
                return v;
            });
            StringBuilder line = new StringBuilder("board");
            for (int v : values) line.append(' ').append(v);
            System.out.println(line);
            System.out.flush();
            if (controller.state().solved) break;
            Thread.sleep(20 + rng.nextInt(180));
        }
        System.out.println("solved");
        Thread.sleep(60_000);
    }

    private HintPlayer() {}
}
