package com.zorvel.desktop;

import java.awt.BorderLayout;
import java.awt.FlowLayout;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import javax.swing.JButton;
import javax.swing.JDialog;
import javax.swing.JFrame;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.JTable;
import javax.swing.ListSelectionModel;
import javax.swing.table.AbstractTableModel;

/** The library's puzzles with their variant, difficulty and progress; opens the chosen one. */
public final class PuzzleBrowser extends JDialog {
    private static final String[] COLUMNS = {"#", "Puzzle", "Variant", "Difficulty", "Progress"};

    public PuzzleBrowser(JFrame owner, GameController controller) {
        super(owner, "Puzzles", true);
        PuzzleLibrary library = controller.library();
        JTable table = new JTable(new AbstractTableModel() {
            @Override
            public int getRowCount() {
                return library.size();
            }

            @Override
            public int getColumnCount() {
                return COLUMNS.length;
            }

            @Override
            public String getColumnName(int c) {
                return COLUMNS[c];
            }

            @Override
            public Object getValueAt(int row, int c) {
                PuzzleLibrary.Entry e = library.get(row);
                switch (c) {
                    case 0: return row + 1;
                    case 1: return e.name.isEmpty() ? e.id : e.name;
                    case 2: return PuzzleLibrary.variantName(e.variant);
                    case 3: return e.difficulty;
                    default: return statusText(library.status(e));
                }
            }
        });
        table.setSelectionMode(ListSelectionModel.SINGLE_SELECTION);
        if (controller.position() >= 0) table.setRowSelectionInterval(controller.position(), controller.position());
        Runnable open = () -> {
            int row = table.getSelectedRow();
            if (row < 0) return;
            dispose();
            controller.open(row);
        };
        table.addMouseListener(new MouseAdapter() {
            @Override
            public void mouseClicked(MouseEvent e) {
                if (e.getClickCount() == 2) open.run();
            }
        });
        JButton openButton = new JButton("Open");
        openButton.addActionListener(e -> open.run());
        JButton close = new JButton("Close");
        close.addActionListener(e -> dispose());
        JPanel buttons = new JPanel(new FlowLayout(FlowLayout.RIGHT));
        buttons.add(openButton);
        buttons.add(close);
        add(new JScrollPane(table), BorderLayout.CENTER);
        add(buttons, BorderLayout.SOUTH);
        setSize(520, 480);
        setLocationRelativeTo(owner);
    }

    static String statusText(PuzzleLibrary.Status s) {
        switch (s) {
            case SOLVED: return "solved";
            case IN_PROGRESS: return "in progress";
            default: return "";
        }
    }
}
