package com.zorvel.desktop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * Puzzle, Print: the puzzles go to a PDF through the command-line program's print command,
 * which draws them as the board does; its rate command gives a new puzzle's fine rating. The program is the one named by the property
 * sudoku.cli, else the environment's SUDOKU_CLI, else "sudoku" on the PATH.
 */
public final class Printing {
    private Printing() {}

    public static String program() {
        String p = System.getProperty("sudoku.cli");
        if (p != null && !p.isEmpty()) return p;
        String env = System.getenv("SUDOKU_CLI");
        return env != null && !env.isEmpty() ? env : "sudoku";
    }

    /**
     * The fine rating of the puzzle in a data directory (from its givens), by the program's
     * rate command; NaN when the program cannot rate it (or is not there).
     */
    public static double rating(Path puzzle) {
        try {
            Process process = new ProcessBuilder(program(), "rate", "--json", puzzle.toString()).redirectErrorStream(true).start();
            process.getOutputStream().close();
            String said = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
            if (!process.waitFor(60, TimeUnit.SECONDS)) {
                process.destroyForcibly();
                return Double.NaN;
            }
            java.util.regex.Matcher m = java.util.regex.Pattern.compile("\"rating\":([0-9.]+)").matcher(said);
            return process.exitValue() == 0 && m.find() ? PuzzleLibrary.ratingOf(m.group(1)) : Double.NaN;
        } catch (IOException e) {
            return Double.NaN;
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return Double.NaN;
        }
    }

    /** Writes the puzzles of the data directories to out; throws with the program's words on failure. */
    public static void print(List<Path> puzzles, Path out, int perPage, boolean solutions) throws IOException, InterruptedException {
        List<String> command = new ArrayList<>();
        command.add(program());
        command.add("print");
        for (Path p : puzzles) command.add(p.toString());
        command.add("-o");
        command.add(out.toString());
        command.add("--per-page");
        command.add(Integer.toString(perPage));
        if (solutions) command.add("--solutions");
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        process.getOutputStream().close();
        byte[] said = process.getInputStream().readAllBytes();
        if (!process.waitFor(60, TimeUnit.SECONDS)) {
            process.destroyForcibly();
            throw new IOException("printing took too long");
        }
        if (process.exitValue() != 0) {
            throw new IOException("printing failed: " + new String(said, StandardCharsets.UTF_8).strip());
        }
        if (!Files.exists(out)) throw new IOException("printing wrote no file");
    }
}
