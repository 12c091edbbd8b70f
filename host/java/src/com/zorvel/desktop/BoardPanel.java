package com.zorvel.desktop;

import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.event.InputEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import javax.swing.JComponent;
import javax.swing.SwingUtilities;

/**
 * Shows the engine's frames one to one and turns the mouse into a finger. With Shift held, a
 * second finger follows the first at a fixed distance, so a drag is a two-finger pan.
 */
public final class BoardPanel extends JComponent {
    private static final float SECOND_FINGER_OFFSET = 60;

    private final GameController controller;
    private boolean twoFingers;

    public BoardPanel(GameController controller) {
        this.controller = controller;
        setFocusable(true);
        setBackground(Color.BLACK);
        MouseAdapter mouse = new MouseAdapter() {
            @Override
            public void mousePressed(MouseEvent e) {
                if (!SwingUtilities.isLeftMouseButton(e)) return;
                requestFocusInWindow();
                twoFingers = (e.getModifiersEx() & InputEvent.SHIFT_DOWN_MASK) != 0;
                send(0, e);
            }

            @Override
            public void mouseDragged(MouseEvent e) {
                if (SwingUtilities.isLeftMouseButton(e)) send(1, e);
            }

            @Override
            public void mouseReleased(MouseEvent e) {
                if (SwingUtilities.isLeftMouseButton(e)) send(2, e);
            }
        };
        addMouseListener(mouse);
        addMouseMotionListener(mouse);
        controller.engine().setFrameListener(image -> repaint());
    }

    private void send(int phase, MouseEvent e) {
        float x = e.getX();
        float y = e.getY();
        if (twoFingers) {
            controller.touch(phase, new int[] {0, 1}, new float[] {x, x + SECOND_FINGER_OFFSET}, new float[] {y, y});
        } else {
            controller.touch(phase, new int[] {0}, new float[] {x}, new float[] {y});
        }
    }

    @Override
    public Dimension getPreferredSize() {
        Geometry g = controller.geometry();
        return new Dimension(g.width(), g.height());
    }

    @Override
    protected void paintComponent(Graphics g) {
        long t0 = System.nanoTime();
        g.setColor(Color.BLACK);
        g.fillRect(0, 0, getWidth(), getHeight());
        controller.engine().withFrame(image -> g.drawImage(image, 0, 0, null));
        getToolkit().sync();
        controller.engine().displayed((System.nanoTime() - t0) / 1e6);
    }
}
