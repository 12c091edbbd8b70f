package com.zorvel.reliabtest;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;
import static org.junit.Assert.fail;

import com.zorvel.desktop.PuzzleLibrary;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.stream.Stream;
import org.junit.Test;

/**
 * A listing is outside input: the host installs no puzzle whose identifier or directory
 * leads out of its folders, nor one through a link, and says which entry it refused.
 */
public class InstallTest {
    private static final Path SOURCE = Path.of(System.getProperty("sudoku.source", "."));

    /** A library root holding the bundled first classic puzzle, listed with the given attributes. */
    private static Path library(Path root, String id, String directory) throws IOException {
        Path dir = root.resolve("lib").resolve("sudoku001").resolve("sudoku00101");
        Files.createDirectories(dir);
        Files.copy(SOURCE.resolve("puzzles/sudoku001/sudoku00101/caf.xml"), dir.resolve("caf.xml"));
        Files.writeString(root.resolve("lib").resolve("volume.xml"), "<?xml version=\"1.0\"?>\n"
                + "<volume id=\"v\" name=\"V\" size=\"1\"><puzzle index=\"0\" id=\"" + id + "\" directory=\""
                + directory + "\" variant=\"0\" difficulty=\"1\" name=\"n\"/></volume>\n");
        return root.resolve("lib");
    }

    private static long filesNamedCaf(Path root) throws IOException {
        try (Stream<Path> walk = Files.walk(root)) {
            return walk.filter(p -> p.getFileName().toString().equals("caf.xml")).count();
        }
    }

    @Test
    public void identifiersAndDirectoriesThatLeaveTheirFoldersAreRefused() throws Exception {
        String[][] cases = {
            {"../../escape01", "sudoku001/sudoku00101", "not usable as a directory name"},
            {"sud/oku00101", "sudoku001/sudoku00101", "not usable as a directory name"},
            {"x", "sudoku001/sudoku00101", "not usable as a directory name"},
            {"sudoku00101", "../../outside", "leaves its library"},
        };
        for (String[] c : cases) {
            Path root = Files.createTempDirectory("sudoku-install-test");
            Path writable = Files.createDirectories(root.resolve("data"));
            PuzzleLibrary library = new PuzzleLibrary(writable);
            library.addRoot(library(root, c[0], c[1]));
            try {
                library.install();
                fail(c[0] + " " + c[1] + ": installed");
            } catch (IOException e) {
                assertTrue(c[0] + ": " + e.getMessage(), e.getMessage().contains(c[2]));
            }
            // Only the library's own puzzle file exists anywhere below the test folder.
            assertEquals(c[0], 1, filesNamedCaf(root));
        }
    }

    @Test
    public void noPuzzleIsInstalledThroughALink() throws Exception {
        for (String linked : new String[] {"sudoku001", "sudoku001/sudoku00101"}) {
            Path root = Files.createTempDirectory("sudoku-install-test");
            Path writable = Files.createDirectories(root.resolve("data"));
            Path outside = Files.createDirectories(root.resolve("outside"));
            Path link = writable.resolve("Sudoku/puzzles").resolve(linked);
            Files.createDirectories(link.getParent());
            Files.createSymbolicLink(link, outside);
            PuzzleLibrary library = new PuzzleLibrary(writable);
            library.addRoot(library(root, "sudoku00101", "sudoku001/sudoku00101"));
            try {
                library.install();
                fail(linked + ": installed through the link");
            } catch (IOException e) {
                assertTrue(linked + ": " + e.getMessage(), e.getMessage().contains("symbolic link"));
            }
            try (Stream<Path> inside = Files.list(outside)) {
                assertFalse(linked, inside.findAny().isPresent());
            }
        }
    }

    @Test
    public void theBundledLibraryStillInstalls() throws Exception {
        Path writable = Files.createTempDirectory("sudoku-install-test");
        PuzzleLibrary library = new PuzzleLibrary(writable);
        library.addRoot(SOURCE.resolve("puzzles"));
        library.install();
        for (PuzzleLibrary.Entry e : library.entries())
            assertTrue(e.id, Files.exists(library.dataDir(e).resolve("caf.xml")));
    }
}
