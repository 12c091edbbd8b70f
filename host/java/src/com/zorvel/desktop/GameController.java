package com.zorvel.desktop;

import com.zorvel.generic.GenPuzzleActivity;
import com.zorvel.generic.GenRenderer;
import com.zorvel.sudoku.SudPuzzleActivity;
import java.nio.file.Path;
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
        GenPuzzleActivity.nativeSetPuzzleParams(e.id, e.volumeId, e.index, library.volumeSize(e));
    }

    /** Opens the puzzle at position (the open one saves first). */
    public void open(int at) {
        engine.run(() -> {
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
            switch (c) {
                case UNDO: GenPuzzleActivity.nativeUndo(); break;
                case REDO: GenPuzzleActivity.nativeRedo(); break;
                case HINT: hint(); break;
                case CHECK: GenPuzzleActivity.nativeShowErrors(); break;
                case FIX: GenPuzzleActivity.nativeFixErrors(); break;
                case RESTART: GenPuzzleActivity.nativeRestart(); break;
                case SOLVE: GenPuzzleActivity.nativeSolve(); break;
                case CLEAR_MARKS: SudPuzzleActivity.nativeClearMarks(); break;
                case AUTOFILL: SudPuzzleActivity.nativeAutofillMarks(); break;
            }
            refresh();
        });
    }

    // A board with wrong entries shows them first: a hint built on them would mislead.
    private void hint() {
        if (GenPuzzleActivity.nativeGetIsAssistantHintDisplayed()) {
            GenPuzzleActivity.nativeShowAssistant(false);
            return;
        }
        if (GenPuzzleActivity.nativeGetErrorsCount() > 0) {
            GenPuzzleActivity.nativeShowErrors();
            return;
        }
        if (GenPuzzleActivity.nativeGetNextMoveHintCategory() >= 0) GenPuzzleActivity.nativeShowAssistant(true);
        else message(DesktopHost.localized("SudAssistantNoHint"));
    }

    /** A key of the board (see BOARD_KEYS): it presses the pad's button a finger would. */
    public void key(String name) {
        String k = name.startsWith("NUMPAD") ? name.substring(6) : name.startsWith("KP_") ? name.substring(3) : name;
        engine.post(() -> {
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
            EngineRenderer.nativePause();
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
            state = s;
            Consumer<ToolbarState> l = toolbarListener;
            if (l != null) l.accept(s);
        });
    }

    public void shutdown() {
        minimise();  // everything saves, as when the application goes to the background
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
