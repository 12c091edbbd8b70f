package com.zorvel.desktop;

import java.awt.Color;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.event.ComponentAdapter;
import java.awt.event.ComponentEvent;
import java.awt.event.InputEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.MouseWheelEvent;
import javax.swing.JComponent;
import javax.swing.SwingUtilities;

/**
 * Shows the engine's frames one to one and turns the mouse into a finger. The surface follows
 * the panel's size. With Shift held, a second finger follows the first at a fixed distance, so
 * a drag is a two-finger pan; the wheel zooms the board about the pointer, and a drag with the
 * right button (or with the space bar held) moves it. While the game is paused the board is
 * hidden behind a notice; a click there resumes.
 */
public final class BoardPanel extends JComponent {
    private static final float SECOND_FINGER_OFFSET = 60;
    /** The zoom of one wheel notch. */
    public static final float WHEEL_STEP = 1.15f;

    private final GameController controller;
    private boolean twoFingers;
    private boolean panning;
    private volatile boolean spaceHeld;
    private int lastX;
    private int lastY;
    private volatile Theme theme = Theme.LIGHT;
    private volatile Runnable resumeRequest = () -> {};

    public BoardPanel(GameController controller) {
        this.controller = controller;
        setFocusable(true);
        MouseAdapter mouse = new MouseAdapter() {
            @Override
            public void mousePressed(MouseEvent e) {
                requestFocusInWindow();
                if (controller.isPaused()) {
                    if (SwingUtilities.isLeftMouseButton(e)) resumeRequest.run();
                    return;
                }
                if (SwingUtilities.isRightMouseButton(e) || (SwingUtilities.isLeftMouseButton(e) && spaceHeld)) {
                    panning = true;
                    lastX = e.getX();
                    lastY = e.getY();
                    return;
                }
                if (!SwingUtilities.isLeftMouseButton(e)) return;
                twoFingers = (e.getModifiersEx() & InputEvent.SHIFT_DOWN_MASK) != 0;
                send(0, e);
            }

            @Override
            public void mouseDragged(MouseEvent e) {
                if (panning) {
                    controller.panBoard(e.getX() - lastX, e.getY() - lastY);
                    lastX = e.getX();
                    lastY = e.getY();
                } else if (SwingUtilities.isLeftMouseButton(e)) {
                    send(1, e);
                }
            }

            @Override
            public void mouseReleased(MouseEvent e) {
                if (panning) {
                    if (!SwingUtilities.isLeftMouseButton(e) || !SwingUtilities.isRightMouseButton(e)) panning = false;
                    return;
                }
                if (SwingUtilities.isLeftMouseButton(e)) send(2, e);
            }

            @Override
            public void mouseWheelMoved(MouseWheelEvent e) {
                if (controller.isPaused()) return;
                float factor = (float) Math.pow(WHEEL_STEP, -e.getPreciseWheelRotation());
                float x = e.getX(), y = e.getY();
                controller.engine().post(() -> DesktopNative.nativeZoomBoard(factor, x, y));
            }
        };
        addMouseListener(mouse);
        addMouseMotionListener(mouse);
        addMouseWheelListener(mouse);
        addComponentListener(new ComponentAdapter() {
            @Override
            public void componentResized(ComponentEvent e) {
                controller.resize(getWidth(), getHeight());
            }
        });
        controller.engine().setFrameListener(image -> repaint());
    }

    /** What a click on the paused board does (the window resumes the game). */
    public void setResumeRequest(Runnable r) {
        resumeRequest = r;
    }

    /** The space bar held: a left drag moves the board. */
    public void setSpaceHeld(boolean held) {
        spaceHeld = held;
    }

    public void setTheme(Theme t) {
        theme = t;
        repaint();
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
    public Dimension getMinimumSize() {
        return new Dimension(240, 320);
    }

    @Override
    protected void paintComponent(Graphics g) {
        long t0 = System.nanoTime();
        Theme t = theme;
        g.setColor(t.surround);
        g.fillRect(0, 0, getWidth(), getHeight());
        if (controller.isPaused()) {
            paintPaused((Graphics2D) g, t);
        } else {
            controller.engine().withFrame(image -> g.drawImage(image, 0, 0, null));
        }
        getToolkit().sync();
        controller.engine().displayed((System.nanoTime() - t0) / 1e6);
    }

    private void paintPaused(Graphics2D g, Theme t) {
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setColor(t.text);
        g.setFont(getFont() != null ? getFont().deriveFont(Font.BOLD, 28f) : new Font(Font.SANS_SERIF, Font.BOLD, 28));
        drawCentred(g, "Paused", getHeight() / 2 - 10);
        g.setFont(g.getFont().deriveFont(Font.PLAIN, 15f));
        drawCentred(g, "Click here or press Ctrl+P to go on", getHeight() / 2 + 24);
    }

    private void drawCentred(Graphics2D g, String text, int y) {
        FontMetrics m = g.getFontMetrics();
        g.drawString(text, (getWidth() - m.stringWidth(text)) / 2, y);
    }
}
