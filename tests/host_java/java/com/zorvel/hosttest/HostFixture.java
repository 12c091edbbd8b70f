package com.zorvel.hosttest;

import com.zorvel.desktop.DesktopHost;
import com.zorvel.desktop.DesktopNative;
import com.zorvel.desktop.HostEvents;
import com.zorvel.desktop.PuzzleLibrary;
import com.zorvel.generic.GenPuzzleActivity;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * One process's host for the tests: a temporary writable directory with the bundled library
 * installed, and a record of what the core told the host. The test thread is the engine thread.
 */
final class HostFixture implements HostEvents {
    static final int WIDTH = 480;
    static final int HEIGHT = 800;

    final Path writable;
    final PuzzleLibrary library;
    final List<Integer> codes = new ArrayList<>();
    final List<String> notifications = new ArrayList<>();
    /** Runs inside the delivery of a watched notification. */
    volatile java.util.function.Consumer<String> onNotification = name -> {};

    HostFixture() throws Exception {
        DesktopHost.loadLibrary();
        Path source = Path.of(System.getProperty("sudoku.source", "."));
        Path resources = Path.of(System.getProperty("sudoku.resources"));
        DesktopHost.useResources(resources);
        writable = Files.createTempDirectory("sudoku-host-test");
        library = new PuzzleLibrary(writable);
        library.addRoot(source.resolve("puzzles"));
        library.install();
        DesktopHost.setEvents(this);
        DesktopNative.nativeSetWritablePath(writable.toString());
        DesktopNative.nativeAddResourcePath(resources.toString());
    }

    /** A fixture whose first puzzle is opened by the renderer's first initialisation (a phone). */
    static HostFixture started(String id) throws Exception {
        return started(id, com.zorvel.desktop.Geometry.PHONE);
    }

    /** The same on a device of the geometry (read once, when the views are made). */
    static HostFixture started(String id, com.zorvel.desktop.Geometry device) throws Exception {
        com.zorvel.desktop.DesktopHost.setGeometry(device);
        HostFixture host = new HostFixture();
        host.request(id);
        com.zorvel.generic.GenRenderer.nativeInit(device.width(), device.height());
        return host;
    }

    /** Requests the library's puzzle with this identifier. */
    void request(String id) {
        PuzzleLibrary.Entry e = library.get(library.find(id));
        GenPuzzleActivity.nativeSetPuzzleParams(e.id, e.volumeId, e.index, library.volumeSize(e));
    }

    Path dataDir(String id) {
        return library.dataDir(library.get(library.find(id)));
    }

    /** Writes a progress file for the puzzle: its givens, the given entries and pencil marks. */
    void writeSave(String id, String serial, String variant, String source, String pencilMarks) throws IOException {
        String xml = "<?xml version=\"1.0\"?>\n"
                + "<ssavn:save xmlns:ssavn=\"https://sudokucore.example/xsd/puzzle/save\">\n"
                + "<header><time firstSave=\"2026-01-01T00:00:00Z\" lastSave=\"2026-01-01T00:00:00Z\" total=\"30\" />"
                + "<flags solved=\"false\" />"
                + "<code familyRef=\"sudoku\" variantRef=\"" + variant + "\" memberRef=\"\" serial=\"" + serial + "\" />"
                + "</header>\n<data><source>" + source + "</source>" + pencilMarks + "</data>\n</ssavn:save>\n";
        Files.writeString(dataDir(id).resolve("save.xml"), xml);
    }

    /** The puzzle file's cell values (the solution, givens negated). */
    String[] cafValues(String id) throws IOException {
        String caf = Files.readString(dataDir(id).resolve("caf.xml"));
        int a = caf.indexOf("<source>") + "<source>".length();
        return caf.substring(a, caf.indexOf("</source>", a)).trim().split(" ");
    }

    /** Progress values with every non-given cell empty. */
    String givensOnly(String id) throws IOException {
        String[] values = cafValues(id);
        for (int i = 0; i < values.length; ++i) values[i] = values[i].startsWith("-") ? values[i] : "0";
        return String.join(" ", values);
    }

    /** Progress values with the solution entered in every non-given cell. */
    String solutionEntered(String id) throws IOException {
        return String.join(" ", cafValues(id));
    }

    void deleteAll() throws IOException {
        try (Stream<Path> files = Files.walk(writable)) {
            files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }

    @Override
    public void puzzleChanged(int code) {
        codes.add(code);
    }

    @Override
    public void notification(String name) {
        notifications.add(name);
        onNotification.accept(name);
    }
}
