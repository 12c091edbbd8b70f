package com.zorvel.desktop;

import java.awt.BorderLayout;
import java.awt.Color;
import java.awt.Component;
import java.awt.Container;
import java.awt.GraphicsDevice;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.event.ActionEvent;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.nio.file.Path;
import java.util.EnumMap;
import java.util.Map;
import java.util.function.Supplier;
import javax.swing.AbstractAction;
import javax.swing.AbstractButton;
import javax.swing.ButtonGroup;
import javax.swing.JButton;
import javax.swing.JCheckBoxMenuItem;
import javax.swing.JComponent;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JMenu;
import javax.swing.JMenuBar;
import javax.swing.JMenuItem;
import javax.swing.JOptionPane;
import javax.swing.JPanel;
import javax.swing.JRadioButtonMenuItem;
import javax.swing.JToolBar;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/**
 * The desktop host's window: the board, the toolbar, the play time and short messages, and the
 * menus around a game (new and imported puzzles, the browser, printing, statistics, themes).
 * The window can take any size; its place, size and the board's zoom come back on the next start.
 */
public final class GameWindow extends JFrame {
    public static final String AUTO_PAUSE = "pause.auto";
    /** The zoom of one press of Ctrl+plus or Ctrl+minus. */
    public static final float KEY_ZOOM_STEP = 1.25f;

    private final GameController controller;
    private final BoardPanel board;
    private final Map<GameController.Command, JButton> buttons = new EnumMap<>(GameController.Command.class);
    private final JButton pauseButton = new JButton("Pause");
    private final JLabel time = new JLabel(" ");
    private final JLabel message = new JLabel(" ");
    private final JLabel pencil = new JLabel("Pencil");
    private final JToolBar bar = new JToolBar();
    private final JPanel south = new JPanel(new BorderLayout());
    private final Timer messageTimer;
    private final Timer boundsTimer;
    private static final String SHOW_TIME = "Settings-ShowTime";
    private volatile Runnable afterClose = () -> System.exit(0);
    private volatile Confirmer confirmer = GameWindow::askYesNo;
    private int shownPosition = -2;
    private Theme theme = Theme.LIGHT;
    private Rectangle windowedBounds;

    /** Asks the player a yes-or-no question; true for yes. Tests answer in place of the player. */
    public interface Confirmer {
        boolean confirm(Component parent, String title, String question);
    }

    public GameWindow(GameController controller) {
        super("Sudoku");
        this.controller = controller;
        board = new BoardPanel(controller);
        setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);

        bar.setFloatable(false);
        // Keys of the board: digits (A to G for 10 to 16), arrows, Backspace/Delete, P for pencil,
        // Enter/Escape for the hint panel's buttons.
        addButton(GameController.Command.UNDO, "Undo", "Undo (Ctrl+Z)");
        addButton(GameController.Command.REDO, "Redo", "Redo (Ctrl+Y)");
        addButton(GameController.Command.HINT, "Hint", "Show the next move, or the wrong entries first (H)");
        addButton(GameController.Command.CHECK, "Check", "Show the wrong entries");
        addButton(GameController.Command.FIX, "Fix", "Remove the wrong entries");
        addButton(GameController.Command.CLEAR_MARKS, "Clear marks", "Remove every pencil mark");
        addButton(GameController.Command.AUTOFILL, "Auto marks", "Fill the pencil marks automatically");
        addButton(GameController.Command.RESTART, "Restart", "Start the puzzle again");
        addButton(GameController.Command.SOLVE, "Solve", "Show the solution");
        bar.addSeparator();
        pauseButton.setToolTipText("Stop the clock and hide the board (Ctrl+P)");
        pauseButton.setFocusable(false);
        pauseButton.addActionListener(e -> togglePause());
        bar.add(pauseButton);
        bar.addSeparator();
        time.setText("00:00:00");  // the widest time, so the window is packed to fit it
        time.setPreferredSize(time.getPreferredSize());
        time.setText(" ");
        bar.add(time);
        bar.addSeparator();
        pencil.setToolTipText("Digits enter pencil marks (P)");
        pencil.setPreferredSize(pencil.getPreferredSize());  // room kept, so the window is packed to fit it
        pencil.setText(" ");
        bar.add(pencil);

        south.add(message, BorderLayout.CENTER);
        add(bar, BorderLayout.NORTH);
        // The board takes all the room the window gives it: the surface follows its size.
        add(board, BorderLayout.CENTER);
        add(south, BorderLayout.SOUTH);
        setJMenuBar(menus());
        time.setVisible(controller.getSetting(SHOW_TIME));
        bindKeys();
        board.setResumeRequest(controller::resume);

        messageTimer = new Timer(3000, e -> message.setText(" "));
        messageTimer.setRepeats(false);
        boundsTimer = new Timer(500, e -> saveBounds());
        boundsTimer.setRepeats(false);
        controller.setMessageListener(text -> SwingUtilities.invokeLater(() -> showMessage(text)));
        controller.setToolbarListener(s -> SwingUtilities.invokeLater(() -> showState(s)));
        controller.setBrowserRequest(() -> SwingUtilities.invokeLater(this::openBrowser));
        new Timer(500, e -> controller.engine().post(controller::refresh)).start();

        addWindowListener(new WindowAdapter() {
            @Override
            public void windowIconified(WindowEvent e) {
                // With the pause setting, the game comes back paused (the board hidden).
                if (autoPause()) controller.pause();
                controller.minimise();
            }

            @Override
            public void windowDeiconified(WindowEvent e) {
                controller.restore();
            }

            @Override
            public void windowOpened(WindowEvent e) {
                // Bounds set before the window first shows may be lost to the window system's
                // own placement: the saved ones are set again once it shows.
                restoreBounds();
            }

            @Override
            public void windowClosing(WindowEvent e) {
                saveBounds();
                DesktopSettings s = controller.settings();
                if (s != null) s.put("board.zoom", controller.zoomRatio());
                controller.shutdown();
                dispose();
                afterClose.run();
            }
        });
        // Focus going to another application pauses the game, when the setting asks for it.
        addWindowFocusListener(new WindowAdapter() {
            @Override
            public void windowLostFocus(WindowEvent e) {
                if (e.getOppositeWindow() == null && autoPause()) controller.pause();
            }
        });
        addComponentListener(new ComponentAdapter() {
            @Override
            public void componentResized(ComponentEvent e) {
                boundsTimer.restart();
            }

            @Override
            public void componentMoved(ComponentEvent e) {
                boundsTimer.restart();
            }
        });
        pack();
        restoreBounds();
        applyTheme(controller.theme());
    }

    public BoardPanel board() {
        return board;
    }

    /** What follows closing the window, once everything is saved (the program ends by default). */
    public void setAfterClose(Runnable r) {
        afterClose = r;
    }

    /** Who answers the window's questions (Solve, Restart, reset statistics): the player by default. */
    public void setConfirmer(Confirmer c) {
        confirmer = c;
    }

    /**
     * The zoom the last session left, applied once the board shows on a surface of the panel's
     * size (the first resize comes after the window shows; a resize keeps the scale, not the ratio).
     */
    public void restoreZoom() {
        DesktopSettings s = controller.settings();
        if (s == null) return;
        double ratio = s.getDouble("board.zoom", 1);
        if (Math.abs(ratio - 1) <= 0.01) return;
        long end = System.currentTimeMillis() + 20_000;
        Timer poll = new Timer(100, null);
        poll.addActionListener(e -> {
            int w = board.getWidth(), h = board.getHeight();
            boolean ready = controller.engine().call(() -> org.sudokucore.engine.EngineRenderer.nativeFrameWidth() == w
                    && org.sudokucore.engine.EngineRenderer.nativeFrameHeight() == h
                    && DesktopNative.nativeGetBoardZoom() != null);
            if (ready) controller.setZoomRatio((float) ratio);
            if (ready || System.currentTimeMillis() > end) poll.stop();
        });
        poll.start();
    }

    private boolean autoPause() {
        DesktopSettings s = controller.settings();
        return s == null || s.getBool(AUTO_PAUSE, true);
    }

    private void restoreBounds() {
        DesktopSettings s = controller.settings();
        if (s == null) return;
        int w = s.getInt("window.width", -1), h = s.getInt("window.height", -1);
        if (w >= 200 && h >= 200 && (getWidth() != w || getHeight() != h)) setSize(w, h);
        restorePlace();
    }

    private void restorePlace() {
        DesktopSettings s = controller.settings();
        if (s == null) return;
        int x = s.getInt("window.x", Integer.MIN_VALUE), y = s.getInt("window.y", Integer.MIN_VALUE);
        if (x == Integer.MIN_VALUE || y == Integer.MIN_VALUE || getLocation().equals(new Point(x, y))) return;
        Rectangle screen = getGraphicsConfiguration().getBounds();
        // Only a place on the screen: a monitor may have gone since.
        if (screen.intersects(new Rectangle(x, y, Math.max(getWidth(), 200), Math.max(getHeight(), 200)))) setLocation(x, y);
    }

    /** Whether the window was placed from the saved settings (else the platform places it). */
    public boolean hasSavedPlace() {
        DesktopSettings s = controller.settings();
        return s != null && s.getInt("window.x", Integer.MIN_VALUE) != Integer.MIN_VALUE;
    }

    private void saveBounds() {
        DesktopSettings s = controller.settings();
        if (s == null || !isShowing() || isFullScreen() || (getExtendedState() & ICONIFIED) != 0) return;
        Rectangle r = getBounds();
        s.put("window.x", r.x);
        s.put("window.y", r.y);
        s.put("window.width", r.width);
        s.put("window.height", r.height);
    }

    private void addButton(GameController.Command c, String label, String tip) {
        JButton b = new JButton(label);
        b.setToolTipText(tip);
        b.setFocusable(false);
        b.addActionListener(e -> command(c));
        b.setEnabled(false);  // until the core's state arrives
        buttons.put(c, b);
        bar.add(b);
    }

    /** A toolbar command; Solve and Restart ask first. */
    void command(GameController.Command c) {
        if (c == GameController.Command.SOLVE
                && !ask("Solve", "Show the solution? The puzzle then counts as not solved by you, and this cannot be undone.")) {
            return;
        }
        if (c == GameController.Command.RESTART
                && !ask("Restart", "Start this puzzle again? Every entry and pencil mark goes, and the clock"
                        + " starts from zero. This cannot be undone.")) {
            return;
        }
        controller.command(c);
    }

    /** Asks with the clock stopped. */
    boolean ask(String title, String question) {
        return withClockStopped(() -> confirmer.confirm(this, title, question));
    }

    private static boolean askYesNo(Component parent, String title, String question) {
        return JOptionPane.showConfirmDialog(parent, question, title, JOptionPane.OK_CANCEL_OPTION,
                JOptionPane.QUESTION_MESSAGE) == JOptionPane.OK_OPTION;
    }

    /** Runs a dialog with the game paused, unless it was paused already; the game goes on after. */
    <T> T withClockStopped(Supplier<T> dialog) {
        boolean wasPaused = controller.isPaused();
        if (!wasPaused) controller.pause();
        try {
            return dialog.get();
        } finally {
            if (!wasPaused) controller.resume();
            // The board's keys again, also where no window manager hands the focus back.
            toFront();
            board.requestFocusInWindow();
        }
    }

    public void togglePause() {
        if (controller.isPaused()) controller.resume();
        else controller.pause();
        board.repaint();
    }

    private JMenuBar menus() {
        JMenuBar menuBar = new JMenuBar();
        JMenu puzzle = menu("Puzzle", KeyEvent.VK_U);
        puzzle.add(item("New...", KeyEvent.VK_N, "ctrl N", this::newPuzzle));
        puzzle.add(item("Import...", KeyEvent.VK_I, "ctrl O", this::importPuzzle));
        puzzle.add(item("Browse...", KeyEvent.VK_B, "ctrl B", this::openBrowser));
        puzzle.addSeparator();
        puzzle.add(item("Previous", KeyEvent.VK_P, "ctrl PAGE_UP", () -> controller.step(-1)));
        puzzle.add(item("Next", KeyEvent.VK_X, "ctrl PAGE_DOWN", () -> controller.step(1)));
        puzzle.addSeparator();
        puzzle.add(item("Print...", KeyEvent.VK_R, "ctrl shift P", this::print));
        puzzle.add(item("Statistics...", KeyEvent.VK_S, "ctrl T", this::showStatistics));
        puzzle.addSeparator();
        puzzle.add(item("Quit", KeyEvent.VK_Q, "ctrl Q",
                () -> dispatchEvent(new WindowEvent(this, WindowEvent.WINDOW_CLOSING))));
        menuBar.add(puzzle);

        JMenu game = menu("Game", KeyEvent.VK_G);
        game.add(item("Pause / Go on", KeyEvent.VK_P, "ctrl P", this::togglePause));
        game.addSeparator();
        game.add(item("Undo", KeyEvent.VK_U, null, () -> command(GameController.Command.UNDO)));
        game.add(item("Redo", KeyEvent.VK_R, null, () -> command(GameController.Command.REDO)));
        game.add(item("Hint", KeyEvent.VK_H, null, () -> command(GameController.Command.HINT)));
        game.add(item(DesktopHost.localized("SudAssistantRevealCellTitle"), KeyEvent.VK_W, "shift H",
                controller::revealCell));
        game.add(item("Check", KeyEvent.VK_C, null, () -> command(GameController.Command.CHECK)));
        game.add(item("Fix errors", KeyEvent.VK_F, null, () -> command(GameController.Command.FIX)));
        game.add(item("Clear pencil marks", KeyEvent.VK_L, null, () -> command(GameController.Command.CLEAR_MARKS)));
        game.add(item("Auto pencil marks", KeyEvent.VK_A, null, () -> command(GameController.Command.AUTOFILL)));
        game.addSeparator();
        game.add(item("Restart...", KeyEvent.VK_T, null, () -> command(GameController.Command.RESTART)));
        game.add(item("Solve...", KeyEvent.VK_S, null, () -> command(GameController.Command.SOLVE)));
        menuBar.add(game);

        JMenu view = menu("View", KeyEvent.VK_V);
        view.add(item("Zoom in", KeyEvent.VK_I, "ctrl EQUALS", () -> controller.zoomBoard(KEY_ZOOM_STEP)));
        view.add(item("Zoom out", KeyEvent.VK_O, "ctrl MINUS", () -> controller.zoomBoard(1 / KEY_ZOOM_STEP)));
        view.add(item("Fit the board", KeyEvent.VK_F, "ctrl 0", () -> controller.setZoomRatio(1)));
        view.addSeparator();
        view.add(item("Full screen", KeyEvent.VK_S, "F11", this::toggleFullScreen));
        // A phone's or tablet's turn: the window's width and height swap.
        view.add(item("Rotate", KeyEvent.VK_R, null, () -> {
            if (isFullScreen()) return;
            java.awt.Dimension d = board.getSize();
            java.awt.Dimension extra = new java.awt.Dimension(getWidth() - d.width, getHeight() - d.height);
            setSize(d.height + extra.width, d.width + extra.height);
        }));
        menuBar.add(view);

        JMenu settings = menu("Settings", KeyEvent.VK_S);
        String[] labels = {"Show clashing digits", "Left-handed (the pad on the left of a wide window)",
            "Visual enhancements", "Show time"};
        int[] keys = {KeyEvent.VK_C, KeyEvent.VK_L, KeyEvent.VK_V, KeyEvent.VK_T};
        for (int k = 0; k < GameController.SETTINGS.length; ++k) {
            String key = GameController.SETTINGS[k];
            // The phone's layout keeps the pad below the board whatever the hand: the setting
            // moves the pad only on a tablet's, so a phone's window does not offer it.
            if (key.equals("Settings-LeftHanded") && !controller.geometry().tablet) continue;
            JCheckBoxMenuItem i = new JCheckBoxMenuItem(labels[k], controller.getSetting(key));
            i.setMnemonic(keys[k]);
            i.addActionListener(e -> {
                controller.setSetting(key, i.isSelected());
                if (key.equals(SHOW_TIME)) time.setVisible(i.isSelected());
            });
            settings.add(i);
        }
        JCheckBoxMenuItem pause = new JCheckBoxMenuItem("Pause when the window is minimised or loses focus", autoPause());
        pause.setMnemonic(KeyEvent.VK_P);
        pause.addActionListener(e -> {
            DesktopSettings s = controller.settings();
            if (s != null) s.put(AUTO_PAUSE, pause.isSelected());
        });
        settings.add(pause);
        settings.addSeparator();
        JMenu themes = menu("Theme", KeyEvent.VK_H);
        ButtonGroup group = new ButtonGroup();
        Theme now = controller.theme();
        for (Theme t : Theme.values()) {
            JRadioButtonMenuItem i = new JRadioButtonMenuItem(t.label, t == now);
            i.setMnemonic(t.label.charAt(0));
            i.addActionListener(e -> setTheme(t));
            group.add(i);
            themes.add(i);
        }
        settings.add(themes);
        menuBar.add(settings);

        JMenu help = menu("Help", KeyEvent.VK_H);
        help.add(item("Keyboard shortcuts", KeyEvent.VK_K, "F1", this::showShortcuts));
        menuBar.add(help);
        return menuBar;
    }

    private static JMenu menu(String label, int mnemonic) {
        JMenu m = new JMenu(label);
        m.setMnemonic(mnemonic);
        return m;
    }

    private static JMenuItem item(String label, int mnemonic, String accelerator, Runnable r) {
        JMenuItem i = new JMenuItem(label);
        i.setMnemonic(mnemonic);
        if (accelerator != null) i.setAccelerator(KeyStroke.getKeyStroke(accelerator));
        i.addActionListener(e -> r.run());
        return i;
    }

    /** The shortcuts the Help menu lists: key, what it does. */
    static final String[][] SHORTCUTS = {
        {"1-9, A-G", "Enter a digit (A-G: 10 to 16) in the cell under the cursor"},
        {"Arrows", "Move the cursor"},
        {"Backspace, Delete", "Clear the cell"},
        {"P", "Pencil marks on and off"},
        {"H", "Hint"},
        {"Shift+H", "Show the selected cell's digit from the solution"},
        {"Enter, Escape", "Accept or cancel the shown hint"},
        {"Ctrl+Z, Ctrl+Y", "Undo, redo"},
        {"Ctrl+P", "Pause, go on"},
        {"Ctrl+N, Ctrl+O, Ctrl+B", "New puzzle, import, browse"},
        {"Ctrl+Page Up, Ctrl+Page Down", "Previous, next puzzle"},
        {"Ctrl+Shift+P", "Print"},
        {"Ctrl+T", "Statistics"},
        {"Ctrl+=, Ctrl+-, Ctrl+0", "Zoom in, zoom out, fit the board"},
        {"Mouse wheel", "Zoom about the pointer"},
        {"Right drag, Space+drag", "Move the board"},
        {"Shift+drag", "Two-finger pan"},
        {"F11", "Full screen"},
        {"Ctrl+Q", "Quit"},
    };

    private void showShortcuts() {
        StringBuilder b = new StringBuilder("<html><table>");
        for (String[] s : SHORTCUTS) b.append("<tr><td><b>").append(s[0]).append("</b></td><td>").append(s[1]).append("</td></tr>");
        b.append("</table></html>");
        withClockStopped(() -> {
            JOptionPane.showMessageDialog(this, b.toString(), "Keyboard shortcuts", JOptionPane.PLAIN_MESSAGE);
            return null;
        });
    }

    boolean isFullScreen() {
        GraphicsDevice device = getGraphicsConfiguration().getDevice();
        return device.getFullScreenWindow() == this;
    }

    void toggleFullScreen() {
        GraphicsDevice device = getGraphicsConfiguration().getDevice();
        if (device.getFullScreenWindow() == this) {
            device.setFullScreenWindow(null);
            if (windowedBounds != null) setBounds(windowedBounds);
        } else {
            windowedBounds = getBounds();
            device.setFullScreenWindow(this);
        }
    }

    private void bindKeys() {
        bind("ctrl Z", () -> command(GameController.Command.UNDO));
        bind("ctrl Y", () -> command(GameController.Command.REDO));
        bind("H", () -> command(GameController.Command.HINT));
        // Zoom keys as a keyboard without a plain plus key types them, too.
        bind("ctrl PLUS", () -> controller.zoomBoard(KEY_ZOOM_STEP));
        bind("ctrl shift EQUALS", () -> controller.zoomBoard(KEY_ZOOM_STEP));
        bind("ctrl ADD", () -> controller.zoomBoard(KEY_ZOOM_STEP));
        bind("ctrl SUBTRACT", () -> controller.zoomBoard(1 / KEY_ZOOM_STEP));
        bind("pressed SPACE", () -> board.setSpaceHeld(true));
        bind("released SPACE", () -> board.setSpaceHeld(false));
        for (String key : GameController.BOARD_KEYS) bind(key, () -> controller.key(key));
    }

    void bind(String stroke, Runnable r) {
        JComponent root = getRootPane();
        root.getInputMap(JComponent.WHEN_IN_FOCUSED_WINDOW).put(KeyStroke.getKeyStroke(stroke), stroke);
        root.getActionMap().put(stroke, new AbstractAction() {
            @Override
            public void actionPerformed(ActionEvent e) {
                r.run();
            }
        });
    }

    private void showState(GameController.ToolbarState s) {
        boolean playing = s.open && !s.solved && !s.paused;
        buttons.get(GameController.Command.UNDO).setEnabled(s.hasUndo && !s.paused);
        buttons.get(GameController.Command.REDO).setEnabled(s.hasRedo && !s.paused);
        buttons.get(GameController.Command.HINT).setEnabled(playing);
        // Offered whenever there are entries to check, right or wrong: the toolbar must not
        // tell the player whether they are right.
        buttons.get(GameController.Command.CHECK).setEnabled(playing && !s.cleared);
        buttons.get(GameController.Command.FIX).setEnabled(playing && !s.cleared);
        buttons.get(GameController.Command.CLEAR_MARKS).setEnabled(s.clearMarks && !s.paused);
        buttons.get(GameController.Command.AUTOFILL).setEnabled(playing);
        buttons.get(GameController.Command.RESTART).setEnabled(s.open && !s.cleared && !s.paused);
        buttons.get(GameController.Command.SOLVE).setEnabled(playing);
        pauseButton.setText(s.paused ? "Go on" : "Pause");
        pauseButton.setEnabled(s.open);
        time.setText(s.open ? String.format("%d:%02d", s.playTime / 60, s.playTime % 60) : " ");
        pencil.setText(playing && s.pencil ? "Pencil" : " ");
        board.repaint();
        int at = controller.position();
        if (at != shownPosition) {
            shownPosition = at;
            PuzzleLibrary.Entry e = controller.current();
            setTitle(e == null ? "Sudoku" : "Sudoku - " + (e.name.isEmpty() ? e.id : e.name));
        }
    }

    private void showMessage(String text) {
        message.setText(text);
        messageTimer.restart();
    }

    void openBrowser() {
        withClockStopped(() -> {
            new PuzzleBrowser(this, controller).setVisible(true);
            return null;
        });
    }

    void newPuzzle() {
        withClockStopped(() -> {
            new NewPuzzleDialog(this, controller).setVisible(true);
            return null;
        });
    }

    void importPuzzle() {
        withClockStopped(() -> {
            new ImportDialog(this, controller).setVisible(true);
            return null;
        });
    }

    void showStatistics() {
        withClockStopped(() -> {
            new StatisticsWindow(this, controller).setVisible(true);
            return null;
        });
    }

    void print() {
        withClockStopped(() -> {
            new PrintDialog(this, controller, java.util.List.of(), "").setVisible(true);
            return null;
        });
    }

    public void setTheme(Theme t) {
        controller.setTheme(t);
        applyTheme(t);
    }

    /** Colours the window's own parts: toolbar, status line, menu bar, the board's surround. */
    void applyTheme(Theme t) {
        theme = t;
        board.setTheme(t);
        getContentPane().setBackground(t.surround);
        colour(bar, t);
        colour(south, t);
        colour(getJMenuBar(), t);
        repaint();
    }

    public Theme theme() {
        return theme;
    }

    private static void colour(Component c, Theme t) {
        if (c == null) return;
        if (c instanceof AbstractButton) {
            c.setBackground(t.control);
            c.setForeground(t.text);
        } else {
            c.setBackground(t.chrome);
            c.setForeground(t.text);
        }
        if (c instanceof JComponent && !(c instanceof AbstractButton)) ((JComponent) c).setOpaque(true);
        if (c instanceof JMenu) {
            for (Component child : ((JMenu) c).getMenuComponents()) colour(child, t);
        }
        if (c instanceof Container) {
            for (Component child : ((Container) c).getComponents()) colour(child, t);
        }
    }
}
