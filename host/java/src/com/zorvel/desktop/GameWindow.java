package com.zorvel.desktop;

import java.awt.BorderLayout;
import java.awt.Color;
import java.awt.GridBagLayout;
import java.awt.event.ActionEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.util.EnumMap;
import java.util.Map;
import javax.swing.AbstractAction;
import javax.swing.JButton;
import javax.swing.JCheckBoxMenuItem;
import javax.swing.JComponent;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JMenu;
import javax.swing.JMenuBar;
import javax.swing.JMenuItem;
import javax.swing.JPanel;
import javax.swing.JToolBar;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/** The desktop host's window: the board, the toolbar, the play time and short messages. */
public final class GameWindow extends JFrame {
    private final GameController controller;
    private final BoardPanel board;
    private final Map<GameController.Command, JButton> buttons = new EnumMap<>(GameController.Command.class);
    private final JLabel time = new JLabel(" ");
    private final JLabel message = new JLabel(" ");
    private final JLabel pencil = new JLabel("Pencil");
    private final Timer messageTimer;
    private static final String SHOW_TIME = "Settings-ShowTime";
    private volatile Runnable afterClose = () -> System.exit(0);

    public GameWindow(GameController controller) {
        super("Sudoku");
        this.controller = controller;
        board = new BoardPanel(controller);
        setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);

        JToolBar bar = new JToolBar();
        bar.setFloatable(false);
        // Keys of the board: digits (A to G for 10 to 16), arrows, Backspace/Delete, P for pencil,
        // Enter/Escape for the hint panel's buttons.
        addButton(bar, GameController.Command.UNDO, "Undo", "Undo (Ctrl+Z)");
        addButton(bar, GameController.Command.REDO, "Redo", "Redo (Ctrl+Y)");
        addButton(bar, GameController.Command.HINT, "Hint", "Show the next move, or the wrong entries first (H)");
        addButton(bar, GameController.Command.CHECK, "Check", "Show the wrong entries");
        addButton(bar, GameController.Command.FIX, "Fix", "Remove the wrong entries");
        addButton(bar, GameController.Command.CLEAR_MARKS, "Clear marks", "Remove every pencil mark");
        addButton(bar, GameController.Command.AUTOFILL, "Auto marks", "Fill the pencil marks automatically");
        addButton(bar, GameController.Command.RESTART, "Restart", "Start the puzzle again");
        addButton(bar, GameController.Command.SOLVE, "Solve", "Show the solution");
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

        JPanel south = new JPanel(new BorderLayout());
        south.add(message, BorderLayout.CENTER);
        add(bar, BorderLayout.NORTH);
        // The board keeps the device's size, centred when the toolbar is wider.
        JPanel centre = new JPanel(new GridBagLayout());
        centre.setBackground(Color.DARK_GRAY);
        centre.add(board);
        add(centre, BorderLayout.CENTER);
        add(south, BorderLayout.SOUTH);
        setJMenuBar(menus());
        time.setVisible(controller.getSetting(SHOW_TIME));
        bindKeys();

        messageTimer = new Timer(3000, e -> message.setText(" "));
        messageTimer.setRepeats(false);
        controller.setMessageListener(text -> SwingUtilities.invokeLater(() -> showMessage(text)));
        controller.setToolbarListener(s -> SwingUtilities.invokeLater(() -> showState(s)));
        controller.setBrowserRequest(() -> SwingUtilities.invokeLater(this::openBrowser));
        new Timer(500, e -> controller.engine().post(controller::refresh)).start();

        addWindowListener(new WindowAdapter() {
            @Override
            public void windowIconified(WindowEvent e) {
                controller.minimise();
            }

            @Override
            public void windowDeiconified(WindowEvent e) {
                controller.restore();
            }

            @Override
            public void windowClosing(WindowEvent e) {
                controller.shutdown();
                dispose();
                afterClose.run();
            }
        });
        pack();
        setResizable(false);
    }

    public BoardPanel board() {
        return board;
    }

    /** What follows closing the window, once everything is saved (the program ends by default). */
    public void setAfterClose(Runnable r) {
        afterClose = r;
    }

    private void addButton(JToolBar bar, GameController.Command c, String label, String tip) {
        JButton b = new JButton(label);
        b.setToolTipText(tip);
        b.setFocusable(false);
        b.addActionListener(e -> controller.command(c));
        b.setEnabled(false);  // until the core's state arrives
        buttons.put(c, b);
        bar.add(b);
    }

    private JMenuBar menus() {
        JMenuBar bar = new JMenuBar();
        JMenu puzzle = new JMenu("Puzzle");
        puzzle.add(item("Browse...", this::openBrowser));
        puzzle.add(item("Previous", () -> controller.step(-1)));
        puzzle.add(item("Next", () -> controller.step(1)));
        bar.add(puzzle);

        // The device (phone or tablet) is chosen at start (--geometry); it can be turned.
        JMenu view = new JMenu("Device");
        view.add(item("Rotate", () -> {
            controller.setGeometry(controller.geometry().rotated());
            board.revalidate();
            pack();
        }));
        bar.add(view);

        JMenu settings = new JMenu("Settings");
        String[] labels = {"Show errors", "Left-handed", "Visual enhancements", "Show time"};
        for (int k = 0; k < GameController.SETTINGS.length; ++k) {
            String key = GameController.SETTINGS[k];
            JCheckBoxMenuItem i = new JCheckBoxMenuItem(labels[k], controller.getSetting(key));
            i.addActionListener(e -> {
                controller.setSetting(key, i.isSelected());
                if (key.equals(SHOW_TIME)) time.setVisible(i.isSelected());
            });
            settings.add(i);
        }
        bar.add(settings);
        return bar;
    }

    private static JMenuItem item(String label, Runnable r) {
        JMenuItem i = new JMenuItem(label);
        i.addActionListener(e -> r.run());
        return i;
    }

    private void bindKeys() {
        bind("ctrl Z", () -> controller.command(GameController.Command.UNDO));
        bind("ctrl Y", () -> controller.command(GameController.Command.REDO));
        bind("H", () -> controller.command(GameController.Command.HINT));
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
        boolean playing = s.open && !s.solved;
        buttons.get(GameController.Command.UNDO).setEnabled(s.hasUndo);
        buttons.get(GameController.Command.REDO).setEnabled(s.hasRedo);
        buttons.get(GameController.Command.HINT).setEnabled(playing);
        buttons.get(GameController.Command.CHECK).setEnabled(playing && s.errors > 0);
        buttons.get(GameController.Command.FIX).setEnabled(playing && s.errors > 0);
        buttons.get(GameController.Command.CLEAR_MARKS).setEnabled(s.clearMarks);
        buttons.get(GameController.Command.AUTOFILL).setEnabled(playing);
        buttons.get(GameController.Command.RESTART).setEnabled(s.open && !s.cleared);
        buttons.get(GameController.Command.SOLVE).setEnabled(playing);
        time.setText(s.open ? String.format("%d:%02d", s.playTime / 60, s.playTime % 60) : " ");
        pencil.setText(playing && s.pencil ? "Pencil" : " ");
    }

    private void showMessage(String text) {
        message.setText(text);
        messageTimer.restart();
    }

    void openBrowser() {
        new PuzzleBrowser(this, controller).setVisible(true);
    }
}
