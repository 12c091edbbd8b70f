package com.zorvel.generic;

import android.graphics.Point;
import com.zorvel.desktop.DesktopHost;
import com.zorvel.desktop.Geometry;

/** Device facts and services the core asks for, answered as a desktop of the chosen geometry. */
public final class GenAppUtils {
    private GenAppUtils() {}

    public static native boolean isRuntimeArch64();

    public static String getFamilyName() {
        return DesktopHost.FAMILY;
    }

    public static boolean isDeviceTablet() {
        return DesktopHost.geometry().tablet;
    }

    public static void toastMessage(String text) {
        DesktopHost.events().message(text);
    }

    public static String getLocalizedString(String key) {
        return DesktopHost.localized(key);
    }

    public static float getDeviceDensity() {
        return DesktopHost.geometry().density;
    }

    public static Point getDeviceSize() {
        Geometry g = DesktopHost.geometry();
        return new Point(g.width(), g.height());
    }
}
