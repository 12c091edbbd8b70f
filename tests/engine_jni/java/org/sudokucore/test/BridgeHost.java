package org.sudokucore.test;

// Static methods the native bridge test calls, as the host's activities would offer them.
public final class BridgeHost {
    private BridgeHost() {}

    public static String echo(String s) {
        return s;
    }

    public static int length(String s) {
        return s.length();
    }

    public static String make() {
        return "\u00e9t\u00e9 \uD83D\uDE00 \u0000end";
    }
}
