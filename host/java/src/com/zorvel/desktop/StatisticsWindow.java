package com.zorvel.desktop;

import java.awt.BorderLayout;
import java.awt.FlowLayout;
import java.awt.event.KeyEvent;
import java.util.List;
import javax.swing.JButton;
import javax.swing.JDialog;
import javax.swing.JOptionPane;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.JTable;
import javax.swing.table.AbstractTableModel;

/** The player's statistics per variant and grade, and a reset. */
public final class StatisticsWindow extends JDialog {
    private static final String[] COLUMNS = {
        "Variant", "Difficulty", "Started", "Solved", "Without hints", "Best time", "Median time"};

    public final JTable table;

    public StatisticsWindow(GameWindow owner, GameController controller) {
        super(owner, "Statistics", true);
        Statistics stats = controller.statistics();
        AbstractTableModel model = new AbstractTableModel() {
            List<Statistics.Row> rows = stats == null ? List.of() : stats.rows();

            @Override
            public int getRowCount() {
                return rows.size();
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
                Statistics.Row r = rows.get(row);
                switch (c) {
                    case 0: return PuzzleLibrary.variantName(r.variant);
                    case 1: return PuzzleBrowser.gradeText(r.grade);
                    case 2: return r.started;
                    case 3: return r.solved;
                    case 4: return r.solvedWithoutHints;
                    case 5: return PuzzleBrowser.timeText(r.best());
                    default: return PuzzleBrowser.timeText(r.median());
                }
            }

            @Override
            public void fireTableDataChanged() {
                rows = stats == null ? List.of() : stats.rows();
                super.fireTableDataChanged();
            }
        };
        table = new JTable(model);
        JButton reset = new JButton("Reset...");
        reset.setMnemonic(KeyEvent.VK_R);
        reset.setEnabled(stats != null);
        reset.addActionListener(e -> {
            if (JOptionPane.showConfirmDialog(this, "Forget every statistic? This cannot be undone.", "Reset statistics",
                    JOptionPane.OK_CANCEL_OPTION) != JOptionPane.OK_OPTION) return;
            stats.reset();
            model.fireTableDataChanged();
        });
        JButton close = new JButton("Close");
        close.setMnemonic(KeyEvent.VK_C);
        close.addActionListener(e -> dispose());
        JPanel buttons = new JPanel(new FlowLayout(FlowLayout.RIGHT));
        buttons.add(reset);
        buttons.add(close);
        add(new JScrollPane(table), BorderLayout.CENTER);
        add(buttons, BorderLayout.SOUTH);
        getRootPane().setDefaultButton(close);
        setSize(640, 320);
        setLocationRelativeTo(owner);
    }
}
