package com.zorvel.desktop;

import java.awt.BorderLayout;
import java.awt.FlowLayout;
import java.awt.event.ActionEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import javax.swing.AbstractAction;
import javax.swing.JButton;
import javax.swing.JComboBox;
import javax.swing.JComponent;
import javax.swing.JDialog;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.JTable;
import javax.swing.KeyStroke;
import javax.swing.ListSelectionModel;
import javax.swing.RowFilter;
import javax.swing.RowSorter;
import javax.swing.SortOrder;
import javax.swing.table.AbstractTableModel;
import javax.swing.table.TableColumn;
import javax.swing.table.TableRowSorter;

/**
 * The library's puzzles: full name, variant, grade, fine rating, state and play time, sorted by
 * grade and rating within each variant, filtered by variant and state. Enter, a double click or
 * Open opens the chosen one; Print prints the chosen rows, or every row shown.
 */
public final class PuzzleBrowser extends JDialog {
    static final String[] COLUMNS = {"Puzzle", "Variant", "Difficulty", "Rating", "State", "Time"};
    public static final int NAME = 0, VARIANT = 1, GRADE = 2, RATING = 3, STATE = 4, TIME = 5;

    /** One row, read once when the browser opens. */
    static final class Row {
        final int position;
        final PuzzleLibrary.Entry entry;
        final PuzzleLibrary.Status status;
        final long time;

        Row(int position, PuzzleLibrary.Entry entry, PuzzleLibrary.Status status, long time) {
            this.position = position;
            this.entry = entry;
            this.status = status;
            this.time = time;
        }
    }

    public final JTable table;
    public final JButton printButton = new JButton("Print...");
    public final JComboBox<String> variantFilter = new JComboBox<>();
    public final JComboBox<String> stateFilter = new JComboBox<>(new String[] {"any state", "new", "in progress", "solved"});
    private final TableRowSorter<AbstractTableModel> sorter;
    private final List<Row> rows = new ArrayList<>();

    public PuzzleBrowser(JFrame owner, GameController controller) {
        super(owner, "Puzzles", true);
        PuzzleLibrary library = controller.library();
        for (int i = 0; i < library.size(); ++i) {
            PuzzleLibrary.Entry e = library.get(i);
            rows.add(new Row(i, e, library.status(e), library.playTime(e)));
        }
        AbstractTableModel model = new AbstractTableModel() {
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
                Row r = rows.get(row);
                switch (c) {
                    case NAME: return r.entry.name.isEmpty() ? r.entry.id : r.entry.name;
                    case VARIANT: return PuzzleLibrary.variantName(r.entry.variant);
                    case GRADE: return gradeText(r.entry.difficulty);
                    case RATING: return PuzzleLibrary.ratingText(r.entry.rating);
                    case STATE: return statusText(r.status);
                    default: return r.status == PuzzleLibrary.Status.NEW ? "" : timeText(r.time);
                }
            }
        };
        table = new JTable(model);
        table.setSelectionMode(ListSelectionModel.MULTIPLE_INTERVAL_SELECTION);
        table.setAutoResizeMode(JTable.AUTO_RESIZE_OFF);
        sorter = new TableRowSorter<>(model);
        // Variant and grade sort by their numbers, not their names; time by seconds.
        sorter.setComparator(VARIANT, Comparator.comparingInt(PuzzleLibrary::variantOf));
        sorter.setComparator(GRADE, Comparator.comparingInt(PuzzleBrowser::gradeOf));
        sorter.setComparator(TIME, Comparator.comparingLong(PuzzleBrowser::secondsOf));
        sorter.setComparator(RATING, Comparator.comparingDouble(PuzzleBrowser::ratingOf));
        // Within a grade, the fine rating orders the puzzles from the easiest.
        sorter.setSortKeys(List.of(new RowSorter.SortKey(VARIANT, SortOrder.ASCENDING),
                new RowSorter.SortKey(GRADE, SortOrder.ASCENDING), new RowSorter.SortKey(RATING, SortOrder.ASCENDING)));
        table.setRowSorter(sorter);
        sizeColumns();

        variantFilter.addItem("every variant");
        for (int v = 0; v < PuzzleLibrary.variantCount(); ++v) variantFilter.addItem(PuzzleLibrary.variantName(v));
        variantFilter.addActionListener(e -> filter());
        stateFilter.addActionListener(e -> filter());

        int at = controller.position();
        if (at >= 0 && at < rows.size()) {
            int view = table.convertRowIndexToView(at);
            table.setRowSelectionInterval(view, view);
            table.scrollRectToVisible(table.getCellRect(view, 0, true));
        }
        Runnable open = () -> {
            int view = table.getSelectedRow();
            if (view < 0) return;
            dispose();
            controller.open(rows.get(table.convertRowIndexToModel(view)).position);
        };
        table.addMouseListener(new MouseAdapter() {
            @Override
            public void mouseClicked(MouseEvent e) {
                if (e.getClickCount() == 2) open.run();
            }
        });
        // Enter opens (instead of moving to the next row).
        table.getInputMap(JComponent.WHEN_ANCESTOR_OF_FOCUSED_COMPONENT).put(KeyStroke.getKeyStroke("ENTER"), "open");
        table.getActionMap().put("open", new AbstractAction() {
            @Override
            public void actionPerformed(ActionEvent e) {
                open.run();
            }
        });
        getRootPane().registerKeyboardAction(e -> dispose(), KeyStroke.getKeyStroke("ESCAPE"),
                JComponent.WHEN_IN_FOCUSED_WINDOW);

        JPanel filters = new JPanel(new FlowLayout(FlowLayout.LEFT));
        JLabel show = new JLabel("Show:");
        show.setDisplayedMnemonic(KeyEvent.VK_S);
        show.setLabelFor(variantFilter);
        filters.add(show);
        filters.add(variantFilter);
        filters.add(stateFilter);
        JButton openButton = new JButton("Open");
        openButton.setMnemonic(KeyEvent.VK_O);
        openButton.addActionListener(e -> open.run());
        printButton.setMnemonic(KeyEvent.VK_P);
        printButton.addActionListener(e -> {
            boolean some = table.getSelectedRowCount() > 1;
            new PrintDialog(this, controller, printSet(), some ? "The puzzles chosen here" : "The puzzles shown here")
                    .setVisible(true);
            // The table's keys again, also where no window manager hands the focus back.
            toFront();
            table.requestFocusInWindow();
        });
        JButton close = new JButton("Close");
        close.setMnemonic(KeyEvent.VK_C);
        close.addActionListener(e -> dispose());
        JPanel buttons = new JPanel(new FlowLayout(FlowLayout.RIGHT));
        buttons.add(openButton);
        buttons.add(printButton);
        buttons.add(close);
        add(filters, BorderLayout.NORTH);
        add(new JScrollPane(table), BorderLayout.CENTER);
        add(buttons, BorderLayout.SOUTH);
        int width = 0;
        for (int c = 0; c < COLUMNS.length; ++c) width += table.getColumnModel().getColumn(c).getPreferredWidth();
        setSize(Math.max(560, width + 40), 520);
        setLocationRelativeTo(owner);
    }

    /**
     * What the browser's Print offers: the rows chosen, in the order shown, when more than one
     * is; else every row the filters show.
     */
    List<PuzzleLibrary.Entry> printSet() {
        List<PuzzleLibrary.Entry> set = new ArrayList<>();
        boolean some = table.getSelectedRowCount() > 1;
        for (int view = 0; view < table.getRowCount(); ++view) {
            if (!some || table.isRowSelected(view)) set.add(rows.get(table.convertRowIndexToModel(view)).entry);
        }
        return set;
    }

    /** Each column as wide as its widest text, so no name is cut. */
    private void sizeColumns() {
        for (int c = 0; c < COLUMNS.length; ++c) {
            TableColumn column = table.getColumnModel().getColumn(c);
            int width = table.getTableHeader().getDefaultRenderer()
                    .getTableCellRendererComponent(table, COLUMNS[c], false, false, -1, c).getPreferredSize().width;
            for (int r = 0; r < table.getRowCount(); ++r) {
                width = Math.max(width, table.prepareRenderer(table.getCellRenderer(r, c), r, c).getPreferredSize().width);
            }
            column.setPreferredWidth(width + 16);
        }
    }

    private void filter() {
        int v = variantFilter.getSelectedIndex() - 1;
        int s = stateFilter.getSelectedIndex() - 1;
        sorter.setRowFilter(new RowFilter<AbstractTableModel, Integer>() {
            @Override
            public boolean include(Entry<? extends AbstractTableModel, ? extends Integer> entry) {
                Row r = rows.get(entry.getIdentifier());
                return (v < 0 || r.entry.variant == v) && (s < 0 || r.status.ordinal() == s);
            }
        });
    }

    static String statusText(PuzzleLibrary.Status s) {
        switch (s) {
            case SOLVED: return "solved";
            case IN_PROGRESS: return "in progress";
            default: return "new";
        }
    }

    /** "4 medium" for grade 4; the number first, so the column also reads in order. */
    static String gradeText(int grade) {
        if (grade < 1 || grade > NewPuzzleDialog.GRADES.length) return grade <= 0 ? "" : Integer.toString(grade);
        return grade + " " + NewPuzzleDialog.GRADES[grade - 1];
    }

    static int gradeOf(Object text) {
        String s = String.valueOf(text);
        int space = s.indexOf(' ');
        try {
            return Integer.parseInt(space < 0 ? s : s.substring(0, space));
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    /** A rating column's number; none sorts first. */
    static double ratingOf(Object text) {
        double r = PuzzleLibrary.ratingOf(String.valueOf(text));
        return Double.isFinite(r) ? r : -1;
    }

    /** "m:ss", or "h:mm:ss" from an hour; empty for a negative time. */
    static String timeText(long seconds) {
        if (seconds < 0) return "";
        if (seconds >= 3600) return String.format("%d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
        return String.format("%d:%02d", seconds / 60, seconds % 60);
    }

    static long secondsOf(Object text) {
        String s = String.valueOf(text);
        if (s.isEmpty()) return -1;
        long t = 0;
        for (String part : s.split(":")) {
            try {
                t = t * 60 + Long.parseLong(part);
            } catch (NumberFormatException e) {
                return -1;
            }
        }
        return t;
    }
}
