package android.graphics;

/** A point of two ints, the value the core reads from getDeviceSize ("x" and "y"). */
public class Point {
    public int x;
    public int y;

    public Point() {}

    public Point(int x, int y) {
        this.x = x;
        this.y = y;
    }
}
