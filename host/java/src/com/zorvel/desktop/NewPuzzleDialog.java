package com.zorvel.desktop;

import java.awt.BorderLayout;
import java.awt.FlowLayout;
import java.awt.GridBagConstraints;
import java.awt.GridBagLayout;
import java.awt.Insets;
import java.awt.event.KeyEvent;
import java.util.concurrent.CompletableFuture;
import javax.swing.JButton;
import javax.swing.JCheckBox;
import javax.swing.JComboBox;
import javax.swing.JDialog;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JProgressBar;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/**
 * Puzzle, New: a variant, a grade to aim for (with the fine ratings the library's puzzles of
 * that grade have) and symmetric givens. The generator runs off the engine thread; a progress
 * bar shows when it takes more than a moment. The new puzzle goes into "My puzzles", with its
 * fine rating, and opens.
 */
public final class NewPuzzleDialog extends JDialog {
    /** The generator's grades, 1 to 7. */
    public static final String[] GRADES = {
        "ultra easy", "very easy", "easy", "medium", "medium plus", "hard", "very hard"};

    public final JComboBox<String> variant = new JComboBox<>();
    public final JComboBox<String> grade = new JComboBox<>();
    public final JCheckBox symmetry = new JCheckBox("Symmetric givens");
    public final JButton make = new JButton("Make");
    /** The fine ratings the library's puzzles of the chosen variant and grade have, as a guide. */
    public final JLabel ratings = new JLabel(" ");
    final JProgressBar progress = new JProgressBar();
    final JLabel status = new JLabel(" ");
    private volatile CompletableFuture<Integer> running;

    public NewPuzzleDialog(JFrame owner, GameController controller) {
        super(owner, "New puzzle", true);
        for (int v = 0; v < PuzzleLibrary.variantCount(); ++v) variant.addItem(PuzzleLibrary.variantName(v));
        grade.addItem("any");
        for (String g : GRADES) grade.addItem(g);
        grade.setSelectedIndex(3);
        symmetry.setMnemonic(KeyEvent.VK_S);
        JPanel form = new JPanel(new GridBagLayout());
        GridBagConstraints c = new GridBagConstraints();
        c.insets = new Insets(4, 8, 4, 8);
        c.anchor = GridBagConstraints.WEST;
        JLabel vl = new JLabel("Variant:");
        vl.setDisplayedMnemonic(KeyEvent.VK_V);
        vl.setLabelFor(variant);
        JLabel gl = new JLabel("Difficulty:");
        gl.setDisplayedMnemonic(KeyEvent.VK_D);
        gl.setLabelFor(grade);
        c.gridx = 0;
        c.gridy = 0;
        form.add(vl, c);
        c.gridx = 1;
        form.add(variant, c);
        c.gridx = 0;
        c.gridy = 1;
        form.add(gl, c);
        c.gridx = 1;
        form.add(grade, c);
        c.gridy = 2;
        form.add(ratings, c);
        c.gridy = 3;
        form.add(symmetry, c);
        c.gridx = 0;
        c.gridy = 4;
        c.gridwidth = 2;
        c.fill = GridBagConstraints.HORIZONTAL;
        progress.setIndeterminate(true);
        progress.setVisible(false);
        form.add(progress, c);
        c.gridy = 5;
        form.add(status, c);
        variant.addActionListener(e -> showRatings(controller.library()));
        grade.addActionListener(e -> showRatings(controller.library()));
        showRatings(controller.library());

        JButton cancel = new JButton("Cancel");
        cancel.addActionListener(e -> dispose());
        make.setMnemonic(KeyEvent.VK_M);
        make.addActionListener(e -> start(controller));
        JPanel buttons = new JPanel(new FlowLayout(FlowLayout.RIGHT));
        buttons.add(make);
        buttons.add(cancel);
        add(form, BorderLayout.CENTER);
        add(buttons, BorderLayout.SOUTH);
        getRootPane().setDefaultButton(make);
        pack();
        setLocationRelativeTo(owner);
    }

    /**
     * Beside the grade, the span of fine ratings of the library's puzzles of that variant and
     * grade (the generator aims at the grade; the rating says how hard within it).
     */
    void showRatings(PuzzleLibrary library) {
        ratings.setText(ratingSpan(library, variant.getSelectedIndex(), grade.getSelectedIndex()));
        if (isDisplayable()) pack();
    }

    /** "Rated 3.1 to 4.5 in the library" (a single "Rated 3.1 ..."), or a blank for no rated puzzle. */
    public static String ratingSpan(PuzzleLibrary library, int variant, int grade) {
        double low = Double.POSITIVE_INFINITY, high = Double.NEGATIVE_INFINITY;
        for (PuzzleLibrary.Entry e : library.entries()) {
            if (e.variant != variant || !e.hasRating() || (grade > 0 && e.difficulty != grade)) continue;
            low = Math.min(low, e.rating);
            high = Math.max(high, e.rating);
        }
        if (low > high) return " ";
        String span = low == high ? PuzzleLibrary.ratingText(low)
                                  : PuzzleLibrary.ratingText(low) + " to " + PuzzleLibrary.ratingText(high);
        return "Rated " + span + " in the library";
    }

    /** The puzzle being made, or null. */
    public CompletableFuture<Integer> running() {
        return running;
    }

    void start(GameController controller) {
        make.setEnabled(false);
        status.setText("Making a puzzle...");
        // The bar only when it takes longer than a moment.
        Timer slow = new Timer(300, e -> {
            progress.setVisible(true);
            pack();
        });
        slow.setRepeats(false);
        slow.start();
        running = controller.generate(variant.getSelectedIndex(), grade.getSelectedIndex(), symmetry.isSelected());
        running.whenComplete((at, error) -> SwingUtilities.invokeLater(() -> {
            slow.stop();
            if (error == null) {
                dispose();
                return;
            }
            progress.setVisible(false);
            make.setEnabled(true);
            Throwable cause = error.getCause() != null ? error.getCause() : error;
            status.setText("No puzzle was made: " + cause.getMessage());
            pack();
        }));
    }
}
