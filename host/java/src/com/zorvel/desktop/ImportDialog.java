package com.zorvel.desktop;

import java.awt.BorderLayout;
import java.awt.FlowLayout;
import java.awt.event.KeyEvent;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import javax.swing.JButton;
import javax.swing.JDialog;
import javax.swing.JFileChooser;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.JTextArea;
import javax.swing.SwingUtilities;

/**
 * Puzzle, Import: a puzzle line, an sgt game id or a puzzle text, typed or pasted, or read from a
 * file. The importer solves it (exactly one solution, or it is refused) and grades it; the
 * puzzle goes into "My puzzles" and opens.
 */
public final class ImportDialog extends JDialog {
    public final JTextArea input = new JTextArea(8, 48);
    final JLabel status = new JLabel("A puzzle line (81 digits or dots), an sgt game id or a puzzle text.");
    public final JButton importButton = new JButton("Import");

    public ImportDialog(JFrame owner, GameController controller) {
        super(owner, "Import a puzzle", true);
        input.setLineWrap(true);
        JButton file = new JButton("From a file...");
        file.setMnemonic(KeyEvent.VK_F);
        file.addActionListener(e -> {
            JFileChooser chooser = new JFileChooser();
            if (chooser.showOpenDialog(this) != JFileChooser.APPROVE_OPTION) return;
            try {
                input.setText(Files.readString(chooser.getSelectedFile().toPath(), StandardCharsets.UTF_8));
            } catch (Exception ex) {
                status.setText("Cannot read the file: " + ex.getMessage());
            }
        });
        importButton.setMnemonic(KeyEvent.VK_I);
        importButton.addActionListener(e -> {
            importButton.setEnabled(false);
            status.setText("Importing...");
            controller.importPuzzle(input.getText().strip()).whenComplete((at, error) -> SwingUtilities.invokeLater(() -> {
                if (error == null) {
                    dispose();
                    return;
                }
                importButton.setEnabled(true);
                Throwable cause = error.getCause() != null ? error.getCause() : error;
                status.setText("<html>Not imported:<br>" + escape(cause.getMessage()).replace("\n", "<br>") + "</html>");
                pack();
            }));
        });
        JButton cancel = new JButton("Cancel");
        cancel.addActionListener(e -> dispose());
        JPanel buttons = new JPanel(new FlowLayout(FlowLayout.RIGHT));
        buttons.add(file);
        buttons.add(importButton);
        buttons.add(cancel);
        add(status, BorderLayout.NORTH);
        add(new JScrollPane(input), BorderLayout.CENTER);
        add(buttons, BorderLayout.SOUTH);
        pack();
        setLocationRelativeTo(owner);
    }

    private static String escape(String s) {
        return s == null ? "" : s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    }
}
