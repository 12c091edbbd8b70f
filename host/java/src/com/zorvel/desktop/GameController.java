package com.zorvel.desktop;

import com.zorvel.generic.GenPuzzleActivity;
import com.zorvel.generic.GenRenderer;
import com.zorvel.sudoku.SudPuzzleActivity;
import java.nio.file.Path;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.function.Consumer;
import org.sudokucore.engine.EngineRenderer;

/**
 * What the window and the headless runner do with the core: open puzzles of the library, run
 * the toolbar's commands, feed touches, pause and restore, and keep the toolbar's state. Every
 * native call goes through the engine thread.
 */
public final class GameController implements HostEvents {
    /** The toolbar's state, read from the query entries. */
    public static final class ToolbarState {
        public boolean open;
        public boolean hasUndo;
        public boolean hasRedo;
        public boolean solved;
        public boolean cleared;
        public int errors;
        public boolean clearMarks;
        public boolean autoFill;
        public boolean hintShown;
        public boolean pencil;
        public long playTime;
        public boolean paused;
    }

    /**
     * The board's keys by their key names: digits 1 to 9 (also on the number pad), A to G for 10
     * to 16, the arrows, Backspace and Delete (the clear button), P (pencil marks), and Enter
     * and Escape (the shown hint's Accept and Cancel).
     */
    public static final String[] BOARD_KEYS = {
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "NUMPAD1", "NUMPAD2", "NUMPAD3", "NUMPAD4", "NUMPAD5",
        "NUMPAD6", "NUMPAD7", "NUMPAD8", "NUMPAD9", "A", "B", "C", "D", "E", "F", "G", "UP", "DOWN", "LEFT",
        "RIGHT", "KP_UP", "KP_DOWN", "KP_LEFT", "KP_RIGHT", "BACK_SPACE", "DELETE", "P", "ENTER", "ESCAPE"};

    /** The toolbar's commands. */
    public enum Command { UNDO, REDO, HINT, CHECK, FIX, RESTART, SOLVE, CLEAR_MARKS, AUTOFILL }

    public static final String[] SETTINGS = {
        "Settings-ShowErrors", "Settings-LeftHanded", "Settings-VisualEnhancements", "Settings-ShowTime"};

    private final EngineThread engine = new EngineThread();
    private final PuzzleLibrary library;
    private volatile int position = -1;
    private volatile Geometry geometry;
    private volatile Consumer<ToolbarState> toolbarListener;
    private volatile Consumer<String> messageListener;
    private volatile Runnable browserRequest;
    private volatile ToolbarState state = new ToolbarState();
    private boolean minimised;
    private volatile boolean paused;
    private volatile DesktopSettings settings;
    private volatile Statistics statistics;
    // For the statistics: whether the open puzzle was seen unsolved since it opened, and
    // whether the Solve command was used on it (its solution is no solve of the player's).
    private boolean seenUnsolved;
    private boolean solveUsed;
    // The surface size asked for last, and whether a resize task is queued for it.
    private int wantedWidth;
    private int wantedHeight;
    private boolean resizeQueued;
    // New and imported puzzles are made here, off the engine thread.
    private final ExecutorService maker = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "puzzle maker");
        t.setDaemon(true);
        return t;
    });
    // And rated here once they are open.
    private final ExecutorService rater = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "puzzle rater");
        t.setDaemon(true);
        return t;
    });

    public GameController(PuzzleLibrary library, Geometry geometry) {
        this.library = library;
        this.geometry = geometry;
        DesktopHost.setGeometry(geometry);
    }

    public EngineThread engine() {
        return engine;
    }

    public PuzzleLibrary library() {
        return library;
    }

    public Geometry geometry() {
        return geometry;
    }

    public int position() {
        return position;
    }

    public ToolbarState state() {
        return state;
    }

    /** Where the last puzzle played is kept (null: nowhere). */
    public void setSettings(DesktopSettings s) {
        settings = s;
    }

    public DesktopSettings settings() {
        return settings;
    }

    /** The player's statistics, counted as puzzles open, get hints and are solved (null: none). */
    public void setStatistics(Statistics s) {
        statistics = s;
    }

    public Statistics statistics() {
        return statistics;
    }

    /** The position to open on start: the puzzle asked for, else the last one played, else the first. */
    public static int startPosition(PuzzleLibrary library, DesktopSettings settings, String puzzle) {
        if (puzzle != null) return Math.max(0, library.find(puzzle));
        if (settings != null) {
            int last = library.find(settings.get("last.puzzle", ""));
            if (last >= 0) return last;
        }
        return 0;
    }

    public void setToolbarListener(Consumer<ToolbarState> l) {
        toolbarListener = l;
    }

    public void setMessageListener(Consumer<String> l) {
        messageListener = l;
    }

    /** What the solved panel's exit asks for: the window shows its browser. */
    public void setBrowserRequest(Runnable r) {
        browserRequest = r;
    }

    /** Starts the engine thread on the puzzle at position: the request, then the renderer's first start. */
    public void start(Path writable, int first, Path resources) {
        DesktopHost.setEvents(this);
        engine.start();
        engine.run(() -> {
            DesktopNative.nativeSetWritablePath(writable.toString());
            if (resources != null) DesktopNative.nativeAddResourcePath(resources.toString());
            request(first);
            EngineThread.initRenderer(geometry);
            refresh();
        });
    }

    private void request(int at) {
        if (at < 0 || at >= library.size()) return;
        PuzzleLibrary.Entry e = library.get(at);
        position = at;
        seenUnsolved = false;
        solveUsed = false;
        GenPuzzleActivity.nativeSetPuzzleParams(e.id, e.volumeId, e.index, library.volumeSize(e));
        DesktopSettings s = settings;
        if (s != null) s.put("last.puzzle", e.id);
        Statistics st = statistics;
        if (st != null) st.opened(e);
    }

    /** The open puzzle's entry, or null. */
    public PuzzleLibrary.Entry current() {
        int at = position;
        return at >= 0 && at < library.size() ? library.get(at) : null;
    }

    /** Opens the puzzle at position (the open one saves first); a paused game goes on. */
    public void open(int at) {
        engine.run(() -> {
            resumeOnEngine();
            request(at);
            refresh();
        });
    }

    /** The previous (-1) or next (+1) puzzle, wrapping around the library. */
    public void step(int delta) {
        int n = library.size();
        if (n == 0) return;
        open(((position < 0 ? 0 : position) + delta % n + n) % n);
    }

    public void command(Command c) {
        engine.run(() -> {
            if (paused) return;  // the board is hidden
            switch (c) {
                case UNDO: GenPuzzleActivity.nativeUndo(); break;
                case REDO: GenPuzzleActivity.nativeRedo(); break;
                case HINT: hint(); break;
                case CHECK: GenPuzzleActivity.nativeShowErrors(); break;
                case FIX: GenPuzzleActivity.nativeFixErrors(); break;
                case RESTART: GenPuzzleActivity.nativeRestart(); break;
                case SOLVE:
                    solveUsed = true;
                    GenPuzzleActivity.nativeSolve();
                    break;
                case CLEAR_MARKS: SudPuzzleActivity.nativeClearMarks(); break;
                case AUTOFILL: SudPuzzleActivity.nativeAutofillMarks(); break;
            }
            refresh();
        });
    }

    // A hint comes in three levels (a nudge, the pattern, the move): asked again while it is
    // shown, it goes a level up. A board with wrong entries shows them first: a hint built
    // on them would mislead. The player's marks are never filled for a hint (false).
    private void hint() {
        if (GenPuzzleActivity.nativeGetIsAssistantHintDisplayed()) {
            GenPuzzleActivity.nativeShowAssistant(false);
            return;
        }
        if (GenPuzzleActivity.nativeGetErrorsCount() > 0) {
            GenPuzzleActivity.nativeShowErrors();
            return;
        }
        if (GenPuzzleActivity.nativeGetNextMoveHintCategory() >= 0) {
            GenPuzzleActivity.nativeShowAssistant(false);
            Statistics st = statistics;
            PuzzleLibrary.Entry e = current();
            if (st != null && e != null) st.hinted(e);
        } else message(DesktopHost.localized("SudAssistantNoHint"));
    }

    /**
     * "Show me this cell": the selected cell's digit from the solution, shown as the hint (its
     * Accept places it); for a given, a filled cell or none selected, a message says why not.
     */
    public void revealCell() {
        engine.run(() -> {
            if (paused) return;  // the board is hidden
            int result = SudPuzzleActivity.nativeRevealSelectedCell();
            if (result == 0) {
                Statistics st = statistics;
                PuzzleLibrary.Entry e = current();
                if (st != null && e != null) st.hinted(e);
            } else {
                String[] keys = SudPuzzleActivity.REVEAL_MESSAGES;
                message(DesktopHost.localized(keys[result > 0 && result < keys.length ? result : 1]));
            }
            refresh();
        });
    }

    /** A key of the board (see BOARD_KEYS): it presses the pad's button a finger would. */
    public void key(String name) {
        String k = name.startsWith("NUMPAD") ? name.substring(6) : name.startsWith("KP_") ? name.substring(3) : name;
        engine.post(() -> {
            if (paused) return;
            switch (k) {
                case "UP": DesktopNative.nativeKeyMove(0, -1); break;
                case "DOWN": DesktopNative.nativeKeyMove(0, 1); break;
                case "LEFT": DesktopNative.nativeKeyMove(-1, 0); break;
                case "RIGHT": DesktopNative.nativeKeyMove(1, 0); break;
                case "BACK_SPACE":
                case "DELETE": DesktopNative.nativeKeyErase(); break;
                case "P": DesktopNative.nativeKeyPencil(); break;
                case "ENTER": DesktopNative.nativeKeyHintButton(true); break;
                case "ESCAPE": DesktopNative.nativeKeyHintButton(false); break;
                default: {
                    int digit = digitOfKey(k);
                    if (digit < 1) throw new IllegalArgumentException("not a key of the board: " + name);
                    DesktopNative.nativeKeyDigit(digit);
                }
            }
            refresh();
        });
    }

    /** 1 to 9 for their keys, 10 to 16 for A to G; 0 for any other key. */
    public static int digitOfKey(String k) {
        if (k.length() != 1) return 0;
        char c = k.charAt(0);
        if (c >= '1' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'G') return c - 'A' + 10;
        return 0;
    }

    public boolean getSetting(String key) {
        return engine.call(() -> DesktopNative.nativeGetUserDefaultBool(key, defaultSetting(key)));
    }

    /** The views' defaults: visual enhancements and the time on, errors and left-handed off. */
    public static boolean defaultSetting(String key) {
        return key.equals("Settings-VisualEnhancements") || key.equals("Settings-ShowTime");
    }

    /** The theme the user defaults hold (the board's palette and the window's). */
    public Theme theme() {
        return Theme.byKey(engine.call(() -> DesktopNative.nativeGetUserDefaultString(Theme.KEY, Theme.LIGHT.key)));
    }

    /** Writes the theme into the user defaults, then tells the views, which take their palette again. */
    public void setTheme(Theme t) {
        engine.run(() -> {
            DesktopNative.nativeSetUserDefaultString(Theme.KEY, t.key);
            GenPuzzleActivity.nativeSettingsChanged();
        });
    }

    /** Writes the setting to the engine's user defaults, then tells the views. */
    public void setSetting(String key, boolean value) {
        engine.run(() -> {
            DesktopNative.nativeSetUserDefaultBool(key, value);
            GenPuzzleActivity.nativeSettingsChanged();
        });
    }

    /** A touch in frame pixels: phase 0 begin, 1 move, 2 end, 3 cancel; one entry per finger. */
    public void touch(int phase, int[] ids, float[] xs, float[] ys) {
        engine.post(() -> {
            if (paused) return;
            switch (phase) {
                case 0: EngineRenderer.nativeTouchesBegin(ids, xs, ys); break;
                case 1: EngineRenderer.nativeTouchesMove(ids, xs, ys); break;
                case 2: EngineRenderer.nativeTouchesEnd(ids, xs, ys); break;
                default: EngineRenderer.nativeTouchesCancel(ids, xs, ys); break;
            }
            if (phase >= 2) refresh();
        });
    }

    /** The window was minimised: the application goes to the background and frames stop. */
    public void minimise() {
        engine.run(() -> {
            if (minimised) return;
            minimised = true;
            engine.setDrawing(false);
            if (!paused) EngineRenderer.nativePause();  // a paused game is in the background already
        });
    }

    /** Restored: the surface is re-created as on a phone, then the renderer initialises again. */
    public void restore() {
        engine.run(() -> {
            if (!minimised) return;
            minimised = false;
            EngineRenderer.nativeSimulateSurfaceLoss();
            EngineRenderer.nativeResume();
            EngineThread.initRenderer(geometry);
            if (paused) EngineRenderer.nativePause();  // the clock stays stopped until resume
            engine.setDrawing(true);
            refresh();
        });
    }

    /** Another device shape: the renderer's rotation entry with the new surface size. */
    public void setGeometry(Geometry g) {
        geometry = g;
        DesktopHost.setGeometry(g);
        engine.run(() -> {
            GenRenderer.nativeRotate(g.width(), g.height());
            refresh();
        });
    }

    /**
     * The window's board area changed size: the surface follows through the renderer's
     * rotation entry, which lays the board and the pad out for the new size. Resizes come in
     * bursts while a window edge is dragged; only the last queued size is applied.
     */
    public void resize(int width, int height) {
        if (width < 64 || height < 64) return;
        synchronized (this) {
            wantedWidth = width;
            wantedHeight = height;
            if (resizeQueued) return;
            resizeQueued = true;
        }
        engine.post(() -> {
            int w, h;
            synchronized (this) {
                w = wantedWidth;
                h = wantedHeight;
                resizeQueued = false;
            }
            Geometry g = geometry.resized(w, h);
            geometry = g;
            DesktopHost.setGeometry(g);
            GenRenderer.nativeRotate(w, h);
            refresh();
        });
    }

    /** Zooms the board by factor about a point of the board panel; the scale reached (0 without a board). */
    public float zoomBoard(float factor, float x, float y) {
        return engine.call(() -> DesktopNative.nativeZoomBoard(factor, x, y));
    }

    /** Zooms about the centre of the surface. */
    public float zoomBoard(float factor) {
        Geometry g = geometry;
        return zoomBoard(factor, g.width() / 2f, g.height() / 2f);
    }

    /** Moves the board by panel pixels. */
    public void panBoard(float dx, float dy) {
        engine.post(() -> DesktopNative.nativePanBoard(dx, dy));
    }

    /** The board's scale over the scale at which it fits the window (1 fits), or 1 without a board. */
    public float zoomRatio() {
        float[] z = engine.call(DesktopNative::nativeGetBoardZoom);
        return z == null || z[1] <= 0 ? 1 : z[0] / z[1];
    }

    /** Zooms so that the board's scale is ratio times the scale at which it fits the window. */
    public void setZoomRatio(float ratio) {
        engine.run(() -> {
            float[] z = DesktopNative.nativeGetBoardZoom();
            if (z == null || z[0] <= 0 || !(ratio > 0)) return;
            Geometry g = geometry;
            DesktopNative.nativeZoomBoard(ratio * z[1] / z[0], g.width() / 2f, g.height() / 2f);
        });
    }

    /**
     * Pause: the application goes to the background as on a phone (the clock stops, everything
     * saves); the window hides the board until resume. Frames go on being drawn.
     */
    public void pause() {
        engine.run(() -> {
            if (paused || minimised) return;
            paused = true;
            EngineRenderer.nativePause();
            refresh();
        });
    }

    public void resume() {
        engine.run(() -> {
            resumeOnEngine();
            refresh();
        });
    }

    private void resumeOnEngine() {
        if (!paused) return;
        paused = false;
        EngineRenderer.nativeResume();
    }

    public boolean isPaused() {
        return paused;
    }

    /**
     * Makes a puzzle off the engine thread, adds it to the player's own volume and opens it.
     * Completes with its position, or exceptionally with the generator's or importer's reason.
     */
    public CompletableFuture<Integer> generate(int variant, int difficulty, boolean symmetry) {
        long seed = System.nanoTime() ^ System.currentTimeMillis() << 20;
        return make(() -> DesktopNative.nativeGeneratePuzzle(Integer.toString(variant), difficulty, symmetry, seed,
                library.ownRoot().toString()), variant);
    }

    /** Imports a puzzle line, an sgt game id or a puzzle text into the own volume and opens it. */
    public CompletableFuture<Integer> importPuzzle(String input) {
        return make(() -> DesktopNative.nativeImportPuzzle(input, library.ownRoot().toString()), -1);
    }

    private CompletableFuture<Integer> make(java.util.function.Supplier<String[]> native_, int variant) {
        CompletableFuture<Integer> done = new CompletableFuture<>();
        maker.execute(() -> {
            try {
                if (library.ownRoot() == null) throw new IllegalStateException("the library has no own volume");
                String[] answer = native_.get();
                if (answer == null || answer.length == 0) throw new IllegalStateException("no puzzle was made");
                if (answer[0].isEmpty()) throw new IllegalStateException(answer.length > 1 ? answer[1] : "no puzzle was made");
                int v = variant >= 0 ? variant
                        : PuzzleLibrary.variantOfCaf(library.ownRoot().resolve(answer[1]).resolve("caf.xml"));
                int at = library.addOwnPuzzle(answer, v);
                open(at);
                done.complete(at);
                // Then the fine rating beside the grade, for the listing and the player's message:
                // the command-line program's solve by hints takes seconds for 16 x 16, so the
                // puzzle opens first, and the next puzzle can be made meanwhile.
                PuzzleLibrary.Entry made = library.get(at);
                Path dir = library.ownRoot().resolve(answer[1]);
                rater.execute(() -> {
                    PuzzleLibrary.Entry e = made;
                    try {
                        if (!e.hasRating()) e = library.setRating(e.id, Printing.rating(dir));
                    } catch (java.io.IOException ex) {
                        System.err.println("sudoku-desktop: the rating of " + e.id + " is not kept: " + ex.getMessage());
                    }
                    message((e.name.isEmpty() ? e.id : e.name) + ": " + PuzzleBrowser.gradeText(e.difficulty)
                            + (e.hasRating() ? ", rating " + PuzzleLibrary.ratingText(e.rating) : ""));
                });
            } catch (Throwable t) {
                done.completeExceptionally(t);
            }
        });
        return done;
    }

    /** Reads the toolbar's state (on the engine thread) and hands it to the listener. */
    public void refresh() {
        engine.run(() -> {
            ToolbarState s = new ToolbarState();
            s.hasUndo = GenPuzzleActivity.nativeHasUndo();
            s.hasRedo = GenPuzzleActivity.nativeHasRedo();
            s.solved = GenPuzzleActivity.nativeIsSolved();
            s.cleared = GenPuzzleActivity.nativeIsCleared();
            s.errors = GenPuzzleActivity.nativeGetErrorsCount();
            s.open = s.errors >= 0;
            s.clearMarks = SudPuzzleActivity.nativeIsClearMarks();
            s.autoFill = GenPuzzleActivity.nativeGetIsAutoFillOn();
            s.hintShown = GenPuzzleActivity.nativeGetIsAssistantHintDisplayed();
            s.pencil = DesktopNative.nativeGetKeyPencilMode();
            s.playTime = GenPuzzleActivity.nativeGetPlayTime();
            s.paused = paused;
            countSolve(s);
            state = s;
            Consumer<ToolbarState> l = toolbarListener;
            if (l != null) l.accept(s);
        });
    }

    // A solve the player made: the open puzzle was seen unsolved, is solved now, and the Solve
    // command was not used on it.
    private void countSolve(ToolbarState s) {
        if (!s.open) return;
        if (!s.solved) {
            seenUnsolved = true;
            return;
        }
        Statistics st = statistics;
        PuzzleLibrary.Entry e = current();
        if (seenUnsolved && !solveUsed && st != null && e != null) st.solved(e, s.playTime);
        seenUnsolved = false;
    }

    public void shutdown() {
        minimise();  // everything saves, as when the application goes to the background
        // Then the puzzle is closed, which releases its directory for other programs.
        engine.run(GenPuzzleActivity::nativeClosePuzzle);
        engine.stop();
    }

    // HostEvents, on the engine thread.

    @Override
    public void puzzleChanged(int code) {
        engine.post(this::refresh);  // after the core's operation has returned
    }

    @Override
    public void refreshToolbar() {
        engine.post(this::refresh);
    }

    @Override
    public void message(String text) {
        Consumer<String> l = messageListener;
        if (l != null && text != null) l.accept(text);
        else if (text != null) System.out.println("message: " + text);
    }

    @Override
    public void exitPuzzle() {
        Runnable r = browserRequest;
        if (r != null) r.run();
    }

    @Override
    public void playPuzzle(int step) {
        // Called from inside the core's frame: open after it returns.
        engine.post(() -> step(step));
    }
}
