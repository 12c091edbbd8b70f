package com.zorvel.desktop;

import com.zorvel.generic.GenRenderer;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.util.concurrent.Callable;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.function.Consumer;
import org.sudokucore.engine.EngineRenderer;

/**
 * The engine's thread, as a phone's GL thread: every call into the core runs here. It runs the
 * queued tasks, asks for a frame at the engine's interval and, when the scene changed, reads it
 * back and hands it to the display. While paused (the window minimised) no frames are drawn.
 */
public final class EngineThread {
    /** Mean times of the last frames, in milliseconds. */
    public static final class FrameTimes {
        public volatile double render;
        public volatile double readBack;
        public volatile double display;
        public volatile long frames;
        /** Of the frames, those whose scene looked the same as the last one drawn: not drawn, read back or shown. */
        public volatile long unchanged;
    }

    private final LinkedBlockingQueue<Runnable> tasks = new LinkedBlockingQueue<>();
    private final Thread thread;
    private final Object frameLock = new Object();
    private final FrameTimes times = new FrameTimes();
    private volatile boolean running = true;
    private volatile boolean drawing = true;
    private volatile Consumer<BufferedImage> frameListener;
    private BufferedImage front;
    private BufferedImage back;

    public EngineThread() {
        thread = new Thread(this::loop, "engine");
        thread.setDaemon(true);
    }

    public void start() {
        thread.start();
    }

    public boolean isEngineThread() {
        return Thread.currentThread() == thread;
    }

    /** Runs the task on the engine thread. */
    public void post(Runnable task) {
        tasks.add(task);
    }

    /** Runs the task on the engine thread and waits for its result. */
    public <T> T call(Callable<T> task) {
        if (isEngineThread()) {
            try {
                return task.call();
            } catch (Exception e) {
                throw new RuntimeException(e);
            }
        }
        CompletableFuture<T> result = new CompletableFuture<>();
        post(() -> {
            try {
                result.complete(task.call());
            } catch (Throwable t) {
                result.completeExceptionally(t);
            }
        });
        try {
            return result.get(60, TimeUnit.SECONDS);
        } catch (Exception e) {
            throw new RuntimeException(e);
        }
    }

    public void run(Runnable task) {
        call(() -> {
            task.run();
            return null;
        });
    }

    /** Draws n frames now (on the engine thread) and waits for them. */
    public void frames(int n) {
        run(() -> {
            for (int i = 0; i < n; ++i) drawFrame();
        });
    }

    public void setDrawing(boolean on) {
        drawing = on;
    }

    public void setFrameListener(Consumer<BufferedImage> listener) {
        frameListener = listener;
    }

    public FrameTimes times() {
        return times;
    }

    /** Called by the display with the time it took to show a frame. */
    public void displayed(double millis) {
        times.display = times.display * 0.9 + millis * 0.1;
    }

    /** The last frame read back (a copy), or null. */
    public BufferedImage snapshot() {
        synchronized (frameLock) {
            if (front == null) return null;
            BufferedImage copy = new BufferedImage(front.getWidth(), front.getHeight(), BufferedImage.TYPE_INT_RGB);
            copy.getGraphics().drawImage(front, 0, 0, null);
            return copy;
        }
    }

    /** Lets the display draw the current frame under the frame lock. */
    public void withFrame(Consumer<BufferedImage> painter) {
        synchronized (frameLock) {
            if (front != null) painter.accept(front);
        }
    }

    public void stop() {
        running = false;
        thread.interrupt();
    }

    private void loop() {
        long next = System.nanoTime();
        try {
            while (running) {
                Runnable task;
                while ((task = tasks.poll()) != null) task.run();
                if (drawing) drawFrame();
                long interval = (long) (EngineRenderer.nativeAnimationInterval() * 1e9);
                if (interval <= 0) interval = 25_000_000L;
                next = Math.max(next + interval, System.nanoTime());  // late: no burst of frames
                // Until the next frame is due, tasks run as they arrive.
                long left;
                while (running && (left = next - System.nanoTime()) > 0) {
                    task = tasks.poll(left, TimeUnit.NANOSECONDS);
                    if (task != null) task.run();
                }
            }
        } catch (InterruptedException e) {
            // stopped
        }
    }

    private void drawFrame() {
        long t0 = System.nanoTime();
        EngineRenderer.nativeFrame();
        long t1 = System.nanoTime();
        int w = EngineRenderer.nativeFrameWidth();
        int h = EngineRenderer.nativeFrameHeight();
        if (w <= 0 || h <= 0) return;
        // A scene at rest draws nothing new: the frame shown stays, nothing is read back.
        if (!EngineRenderer.nativeFrameChanged() && front != null && front.getWidth() == w && front.getHeight() == h) {
            times.frames++;
            times.unchanged++;
            return;
        }
        if (back == null || back.getWidth() != w || back.getHeight() != h)
            back = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
        int[] pixels = ((DataBufferInt) back.getRaster().getDataBuffer()).getData();
        if (!EngineRenderer.nativeReadFrame(pixels)) return;
        long t2 = System.nanoTime();
        synchronized (frameLock) {
            BufferedImage shown = front;
            front = back;
            back = shown;
        }
        times.render = times.render * 0.9 + (t1 - t0) / 1e6 * 0.1;
        times.readBack = times.readBack * 0.9 + (t2 - t1) / 1e6 * 0.1;
        times.frames++;
        Consumer<BufferedImage> listener = frameListener;
        if (listener != null) listener.accept(front);
    }

    /** First start or a new surface: the renderer's initialisation with the surface size. */
    public static void initRenderer(Geometry g) {
        GenRenderer.nativeInit(g.width(), g.height());
    }
}
