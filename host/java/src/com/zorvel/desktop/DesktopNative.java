package com.zorvel.desktop;

/** The desktop host's own entry points beside the activities': data directory, user defaults, keys. */
public final class DesktopNative {
    private DesktopNative() {}

    public static native void nativeSetWritablePath(String path);
    public static native String nativeGetWritablePath();
    // A folder searched for the images and fonts the views load by name.
    public static native void nativeAddResourcePath(String path);
    public static native void nativeSetUserDefaultBool(String key, boolean value);
    public static native boolean nativeGetUserDefaultBool(String key, boolean fallback);
    // From now on each post of the notification calls onNativeNotification with its name.
    public static native void nativeWatchNotification(String name);

    // Called by the core.
    public static void onNativeNotification(String name) {
        DesktopHost.events().notification(name);
    }
}
