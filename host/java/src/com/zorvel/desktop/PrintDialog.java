package com.zorvel.desktop;

import java.awt.BorderLayout;
import java.awt.FlowLayout;
import java.awt.GridBagConstraints;
import java.awt.GridBagLayout;
import java.awt.Insets;
import java.awt.Window;
import java.awt.event.KeyEvent;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import javax.swing.ButtonGroup;
import javax.swing.JButton;
import javax.swing.JCheckBox;
import javax.swing.JComboBox;
import javax.swing.JDialog;
import javax.swing.JFileChooser;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JRadioButton;
import javax.swing.JTextField;
import javax.swing.SwingUtilities;
import javax.swing.filechooser.FileNameExtensionFilter;

/**
 * Puzzle, Print (and the browser's Print): the open puzzle, every puzzle of its volume, or the
 * set the browser chose, so many to a page, with or without their solutions, into a PDF file
 * through the command-line program's print command (Printing). The printing runs off the
 * window's thread; the dialog closes when the file is written.
 */
public final class PrintDialog extends JDialog {
    static final String[] PER_PAGE = {"1", "2", "4", "6"};

    public final JRadioButton openPuzzle = new JRadioButton();
    public final JRadioButton wholeVolume = new JRadioButton();
    public final JRadioButton chosen = new JRadioButton();
    public final JComboBox<String> perPage = new JComboBox<>(PER_PAGE);
    public final JCheckBox solutions = new JCheckBox("With the solutions");
    public final JTextField file = new JTextField(28);
    public final JButton print = new JButton("Print");
    public final JLabel status = new JLabel(" ");
    private final List<PuzzleLibrary.Entry> volume = new ArrayList<>();
    private final List<PuzzleLibrary.Entry> set;
    private final PuzzleLibrary.Entry current;
    private volatile CompletableFuture<Path> running;

    /** chosenSet: the browser's choice (empty from the Puzzle menu, where it is not offered). */
    public PrintDialog(Window owner, GameController controller, List<PuzzleLibrary.Entry> chosenSet, String chosenWords) {
        super(owner, "Print", ModalityType.APPLICATION_MODAL);
        set = List.copyOf(chosenSet);
        current = controller.current();
        PuzzleLibrary library = controller.library();
        if (current != null) {
            for (PuzzleLibrary.Entry e : library.entries()) {
                if (e.volumeId.equals(current.volumeId)) volume.add(e);
            }
        }
        openPuzzle.setText("The open puzzle" + (current == null ? "" : ": " + (current.name.isEmpty() ? current.id : current.name)));
        openPuzzle.setMnemonic(KeyEvent.VK_O);
        openPuzzle.setEnabled(current != null);
        wholeVolume.setText("Every puzzle of its volume (" + volume.size() + ")");
        wholeVolume.setMnemonic(KeyEvent.VK_E);
        wholeVolume.setEnabled(!volume.isEmpty());
        chosen.setText(chosenWords + " (" + set.size() + ")");
        chosen.setMnemonic(KeyEvent.VK_C);
        chosen.setVisible(!set.isEmpty());
        ButtonGroup what = new ButtonGroup();
        for (JRadioButton b : new JRadioButton[] {openPuzzle, wholeVolume, chosen}) what.add(b);
        (set.isEmpty() ? openPuzzle : chosen).setSelected(true);
        solutions.setMnemonic(KeyEvent.VK_W);
        String home = System.getProperty("user.home", ".");
        file.setText(Path.of(home).resolve(set.isEmpty() && current != null ? current.id + ".pdf" : "puzzles.pdf").toString());

        JPanel form = new JPanel(new GridBagLayout());
        GridBagConstraints c = new GridBagConstraints();
        c.insets = new Insets(3, 8, 3, 8);
        c.anchor = GridBagConstraints.WEST;
        c.gridx = 0;
        c.gridwidth = 3;
        int row = 0;
        for (JRadioButton b : new JRadioButton[] {chosen, openPuzzle, wholeVolume}) {
            c.gridy = row++;
            form.add(b, c);
        }
        c.gridwidth = 1;
        c.gridy = row++;
        JLabel pl = new JLabel("Puzzles a page:");
        pl.setDisplayedMnemonic(KeyEvent.VK_P);
        pl.setLabelFor(perPage);
        form.add(pl, c);
        c.gridx = 1;
        form.add(perPage, c);
        c.gridx = 0;
        c.gridy = row++;
        c.gridwidth = 3;
        form.add(solutions, c);
        c.gridwidth = 1;
        c.gridy = row++;
        JLabel fl = new JLabel("File:");
        fl.setDisplayedMnemonic(KeyEvent.VK_F);
        fl.setLabelFor(file);
        form.add(fl, c);
        c.gridx = 1;
        c.fill = GridBagConstraints.HORIZONTAL;
        form.add(file, c);
        c.gridx = 2;
        c.fill = GridBagConstraints.NONE;
        JButton choose = new JButton("Choose...");
        choose.setMnemonic(KeyEvent.VK_H);
        choose.addActionListener(e -> chooseFile());
        form.add(choose, c);
        c.gridx = 0;
        c.gridy = row;
        c.gridwidth = 3;
        form.add(status, c);

        print.setMnemonic(KeyEvent.VK_R);
        print.addActionListener(e -> start(controller));
        JButton cancel = new JButton("Cancel");
        cancel.addActionListener(e -> dispose());
        JPanel buttons = new JPanel(new FlowLayout(FlowLayout.RIGHT));
        buttons.add(print);
        buttons.add(cancel);
        add(form, BorderLayout.CENTER);
        add(buttons, BorderLayout.SOUTH);
        getRootPane().setDefaultButton(print);
        pack();
        setLocationRelativeTo(owner);
    }

    /** The printing under way, or null: completes with the file written. */
    public CompletableFuture<Path> running() {
        return running;
    }

    /** The puzzles the choice names, in their order. */
    List<PuzzleLibrary.Entry> puzzles() {
        if (chosen.isSelected()) return set;
        if (wholeVolume.isSelected()) return volume;
        return current == null ? List.of() : List.of(current);
    }

    private void chooseFile() {
        JFileChooser chooser = new JFileChooser();
        chooser.setDialogTitle("Print to a PDF file");
        chooser.setFileFilter(new FileNameExtensionFilter("PDF files", "pdf"));
        chooser.setSelectedFile(Path.of(file.getText()).toFile());
        if (chooser.showSaveDialog(this) == JFileChooser.APPROVE_OPTION) file.setText(chooser.getSelectedFile().toString());
    }

    void start(GameController controller) {
        List<PuzzleLibrary.Entry> puzzles = puzzles();
        String name = file.getText().strip();
        if (puzzles.isEmpty() || name.isEmpty()) {
            status.setText(puzzles.isEmpty() ? "There is no puzzle to print." : "Name the PDF file to write.");
            return;
        }
        Path out = Path.of(name.toLowerCase(java.util.Locale.ROOT).endsWith(".pdf") ? name : name + ".pdf");
        List<Path> dirs = new ArrayList<>();
        for (PuzzleLibrary.Entry e : puzzles) dirs.add(controller.library().dataDir(e));
        int n = Integer.parseInt((String) perPage.getSelectedItem());
        boolean withSolutions = solutions.isSelected();
        print.setEnabled(false);
        status.setText("Printing " + puzzles.size() + (puzzles.size() == 1 ? " puzzle..." : " puzzles..."));
        pack();
        CompletableFuture<Path> done = new CompletableFuture<>();
        running = done;
        Thread worker = new Thread(() -> {
            try {
                Printing.print(dirs, out, n, withSolutions);
                done.complete(out);
            } catch (Throwable t) {
                done.completeExceptionally(t);
            }
        }, "print");
        worker.setDaemon(true);
        worker.start();
        done.whenComplete((path, error) -> SwingUtilities.invokeLater(() -> {
            if (error == null) {
                controller.message("Printed " + puzzles.size() + (puzzles.size() == 1 ? " puzzle" : " puzzles") + " to " + path);
                dispose();
                return;
            }
            print.setEnabled(true);
            status.setText(error.getMessage());
            pack();
        }));
    }
}
