// The library's JNI entry points of the generic host classes: the puzzle activity, the
// application utilities and the desktop host's extras. Each entry converts its arguments, runs guarded and forwards to the
// application code; nothing else happens here.
#include <jni.h>

#include <cstdint>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefaults.h"
#include "engine/jni/JniBridge.h"
#include "engine/jni/JniEntry.h"
#include "engine/platform/Resources.h"
#include "generic/app/VxAppCommands.h"
#include "generic/app/VxAppLifecycle.h"
#include "generic/app/VxAppUtils.h"

using engine::jni::guarded;

namespace {

// Separated by slashes, as JNI class lookups expect, unlike the dotted Java name. It is the class
// whose native methods stand at the end of the entries, and nativeWatchNotification calls back
// into it.
constexpr const char* kDesktopClass = "com/zorvel/desktop/DesktopNative";

// The observer identity of the notifications the desktop host watches.
const int kWatcher = 0;

// A null Java string becomes the empty string, so the entries pass their arguments on without
// testing them; the code they forward to cannot tell null from empty.
std::string text(JNIEnv* env, jstring s) { return env && s ? engine::jni::toStdString(env, s) : std::string(); }

// A jboolean is an unsigned 8-bit integer, so the result is written as one of the two JNI
// constants. The other direction is a test against 0 in the entries that take a jboolean.
jboolean jbool(bool b) { return b ? JNI_TRUE : JNI_FALSE; }

}  // namespace

extern "C" {

// Puzzle activity: com.zorvel.generic.GenPuzzleActivity.

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeSetPuzzleParams(JNIEnv* env, jobject,
                                                                                       jstring puzzleId,
                                                                                       jstring volumeId,
                                                                                       jint puzzleIndex,
                                                                                       jint volumeSize) {
    guarded("nativeSetPuzzleParams", [&] {
        // Both strings are converted within the guarded call, so a conversion that fails is
        // covered like the forwarded call itself. The code behind gets std::string copies and
        // holds no JNI reference; index and size go on as given.
        VxAppLifecycle::setPuzzleParams(text(env, puzzleId), text(env, volumeId), puzzleIndex, volumeSize);
    });
}

// Saves and closes the open puzzle and releases its data directory (see VxAppLifecycle).
JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeClosePuzzle(JNIEnv*, jobject) {
    guarded("nativeClosePuzzle", VxAppLifecycle::closePuzzle);
}

// The exported name spells the Java package, class and method, which is how the JVM links a native
// method that was not registered explicitly. Renaming only one side breaks the link when Java
// first calls it.
JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeUndo(JNIEnv*, jobject) {
    guarded("nativeUndo", VxAppCommands::undo);
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeRedo(JNIEnv*, jobject) {
    guarded("nativeRedo", VxAppCommands::redo);
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeHasUndo(JNIEnv*, jobject) {
    // The lambda is there to turn bool into jboolean; commands without a result are handed to the
    // guard as plain functions. The change notifier's code 1 says only that undo or redo
    // availability changed, so the host reads the current state through this entry and
    // nativeHasRedo.
    return guarded("nativeHasUndo", JNI_FALSE, [] { return jbool(VxAppCommands::hasUndo()); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeHasRedo(JNIEnv*, jobject) {
    return guarded("nativeHasRedo", JNI_FALSE, [] { return jbool(VxAppCommands::hasRedo()); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeIsSolved(JNIEnv*, jobject) {
    // With JNI_FALSE as the fallback, a failed call looks to the host like an unsolved puzzle. The
    // same holds for the other yes-or-no queries of this class.
    return guarded("nativeIsSolved", JNI_FALSE, [] { return jbool(VxAppCommands::isSolved()); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeIsCleared(JNIEnv*, jobject) {
    return guarded("nativeIsCleared", JNI_FALSE, [] { return jbool(VxAppCommands::isCleared()); });
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeSolve(JNIEnv*, jobject) {
    guarded("nativeSolve", VxAppCommands::solve);
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeRestart(JNIEnv*, jobject) {
    guarded("nativeRestart", VxAppCommands::restart);
}

JNIEXPORT jint JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeGetErrorsCount(JNIEnv*, jobject) {
    // The fallback is -1 and not 0, which would read as a board without errors.
    return guarded("nativeGetErrorsCount", jint(-1), [] { return jint(VxAppCommands::getErrorsCount()); });
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeShowErrors(JNIEnv*, jobject) {
    guarded("nativeShowErrors", VxAppCommands::showErrors);
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeFixErrors(JNIEnv*, jobject) {
    guarded("nativeFixErrors", VxAppCommands::fixErrors);
}

JNIEXPORT jint JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeGetNextMoveHintCategory(JNIEnv*, jobject) {
    // As with the error count, -1 as the fallback leaves 0 and above free for real categories.
    return guarded("nativeGetNextMoveHintCategory", jint(-1),
                   [] { return jint(VxAppCommands::getNextMoveHintCategory()); });
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeShowAssistant(JNIEnv*, jobject,
                                                                                     jboolean show) {
    // Any non-zero jboolean counts as true. The lambda captures by reference because it needs the
    // entry's own parameter.
    guarded("nativeShowAssistant", [&] { VxAppCommands::showAssistant(show != 0); });
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeActionsShowed(JNIEnv*, jobject) {
    guarded("nativeActionsShowed", VxAppCommands::actionsShowed);
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeSettingsChanged(JNIEnv*, jobject) {
    guarded("nativeSettingsChanged", VxAppCommands::settingsChanged);
}

JNIEXPORT jlong JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeGetPlayTime(JNIEnv*, jobject) {
    // The fallback and the result are both written as jlong, so either way out has the exported
    // 64-bit type, whichever integer type the platform's jni.h puts behind it.
    return guarded("nativeGetPlayTime", jlong(0), [] { return jlong(VxAppCommands::getPlayTime()); });
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeSetBottomInset(JNIEnv*, jobject,
                                                                                      jint inset) {
    guarded("nativeSetBottomInset", [&] { VxAppCommands::setBottomInset(inset); });
}

JNIEXPORT jint JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeGetBottomInset(JNIEnv*, jobject) {
    // Not the same query as getMaxBottomInset below: that one returns the largest inset reported
    // for the requested puzzle, this one asks VxAppCommands.
    return guarded("nativeGetBottomInset", jint(0), [] { return jint(VxAppCommands::getBottomInset()); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeGetIsAutoFillOn(JNIEnv*, jobject) {
    return guarded("nativeGetIsAutoFillOn", JNI_FALSE, [] { return jbool(VxAppCommands::getIsAutoFillOn()); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_generic_GenPuzzleActivity_nativeGetIsAssistantHintDisplayed(JNIEnv*,
                                                                                                       jobject) {
    return guarded("nativeGetIsAssistantHintDisplayed", JNI_FALSE,
                   [] { return jbool(VxAppCommands::getIsAssistantHintDisplayed()); });
}

// Application utilities: com.zorvel.generic.GenAppUtils.

JNIEXPORT jboolean JNICALL Java_com_zorvel_generic_GenAppUtils_isRuntimeArch64(JNIEnv*, jobject) {
    return JNI_TRUE;  // the library is built for a 64-bit processor only
}

// Desktop host extras: com.zorvel.desktop.DesktopNative.

// The directory progress files and user defaults go to (before the first initialisation).
JNIEXPORT void JNICALL Java_com_zorvel_desktop_DesktopNative_nativeSetWritablePath(JNIEnv* env, jclass,
                                                                                    jstring path) {
    guarded("nativeSetWritablePath", [&] { engine::FileUtils::setWritablePath(text(env, path)); });
}

JNIEXPORT jstring JNICALL Java_com_zorvel_desktop_DesktopNative_nativeGetWritablePath(JNIEnv* env, jclass) {
    // The typed null gives the fallback the same type as the lambda's result, and Java receives it
    // as a null String. Otherwise Java gets a newly made string, so later changes of the path do
    // not show in it.
    return guarded("nativeGetWritablePath", jstring(nullptr),
                   [&] { return engine::jni::newStringUTF8(env, engine::FileUtils::writablePath()); });
}

// A folder searched for the images and fonts the views load by name.
JNIEXPORT void JNICALL Java_com_zorvel_desktop_DesktopNative_nativeAddResourcePath(JNIEnv* env, jclass,
                                                                                    jstring path) {
    guarded("nativeAddResourcePath", [&] { engine::Resources::addSearchPath(text(env, path)); });
}

// The engine's user defaults, which the views read.
JNIEXPORT void JNICALL Java_com_zorvel_desktop_DesktopNative_nativeSetUserDefaultBool(JNIEnv* env, jclass,
                                                                                       jstring key,
                                                                                       jboolean value) {
    // A null key is not refused here: it arrives as the empty key.
    guarded("nativeSetUserDefaultBool",
            [&] { engine::UserDefaults::shared().setBool(text(env, key), value != 0); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_desktop_DesktopNative_nativeGetUserDefaultBool(JNIEnv* env, jclass,
                                                                                           jstring key,
                                                                                           jboolean fallback) {
    // The caller's fallback serves twice: as the default handed to getBool and as the guard's own
    // fallback. With fallback true, a failed call therefore also answers true.
    return guarded("nativeGetUserDefaultBool", fallback,
                   [&] { return jbool(engine::UserDefaults::shared().getBool(text(env, key), fallback != 0)); });
}

JNIEXPORT void JNICALL Java_com_zorvel_desktop_DesktopNative_nativeSetUserDefaultString(JNIEnv* env, jclass,
                                                                                         jstring key,
                                                                                         jstring value) {
    // A null value is stored as the empty string; this entry does not remove a key.
    guarded("nativeSetUserDefaultString",
            [&] { engine::UserDefaults::shared().setString(text(env, key), text(env, value)); });
}

JNIEXPORT jstring JNICALL Java_com_zorvel_desktop_DesktopNative_nativeGetUserDefaultString(JNIEnv* env, jclass,
                                                                                           jstring key,
                                                                                           jstring fallback) {
    // Here the guard's fallback is null and not the caller's text, so Java must expect null even
    // after passing a fallback. A null fallback from Java goes to getString as the empty string.
    return guarded("nativeGetUserDefaultString", jstring(nullptr), [&] {
        return engine::jni::newStringUTF8(env, engine::UserDefaults::shared().getString(text(env, key),
                                                                                         text(env, fallback)));
    });
}

// From now on every post of name calls DesktopNative.onNativeNotification(name) (the
// host's log of what the core does, and its tests).
JNIEXPORT void JNICALL Java_com_zorvel_desktop_DesktopNative_nativeWatchNotification(JNIEnv* env, jclass,
                                                                                      jstring name) {
    guarded("nativeWatchNotification", [&] {
        // Copied into a std::string because the observer runs after this entry has returned, when
        // the jstring reference and env may no longer be used.
        std::string watched = text(env, name);
        // The address of kWatcher is the identity, shared by the watches of all names, so removing
        // that observer altogether would end every watch. The posted object is ignored and only
        // the name goes to Java. The call is not quiet: if the host class lacks
        // onNativeNotification, each post logs an error.
        engine::NotificationCenter::shared().addObserver(&kWatcher, watched, [watched](engine::Ref*) {
            VxAppUtils::callHost(kDesktopClass, "onNativeNotification", "(Ljava/lang/String;)V", {watched});
        });
    });
}

// The keyboard's arrows: the cursor moves columns to the right and rows down.
JNIEXPORT jboolean JNICALL Java_com_zorvel_desktop_DesktopNative_nativeKeyMove(JNIEnv*, jclass, jint columns,
                                                                               jint rows) {
    // Both are signed steps: (1, 0) asks for one column to the right, (-1, 0) for one to the left
    // and (0, 1) for one row down.
    return guarded("nativeKeyMove", JNI_FALSE, [&] { return jbool(VxAppCommands::moveCursor(columns, rows)); });
}

JNIEXPORT jint JNICALL Java_com_zorvel_desktop_DesktopNative_nativeGetCursorCell(JNIEnv*, jclass) {
    // -1 keeps a failed call apart from cell 0.
    return guarded("nativeGetCursorCell", jint(-1), [] { return jint(VxAppCommands::getCursorCell()); });
}

JNIEXPORT jint JNICALL Java_com_zorvel_desktop_DesktopNative_nativeGetCellValue(JNIEnv*, jclass, jint cell) {
    // The smallest 32-bit integer is the fallback, so that 0 and small negative numbers such as -1
    // stay usable as cell values.
    return guarded("nativeGetCellValue", jint(INT32_MIN), [&] { return jint(VxAppCommands::getCellValue(cell)); });
}

// The mouse wheel, the zoom keys and a right-button drag (see VxAppCommands).
JNIEXPORT jfloat JNICALL Java_com_zorvel_desktop_DesktopNative_nativeZoomBoard(JNIEnv*, jclass, jfloat factor,
                                                                               jfloat x, jfloat y) {
    // Factor and position go on unchecked; what range and coordinates they may have is up to
    // zoomBoard.
    return guarded("nativeZoomBoard", jfloat(0), [&] { return jfloat(VxAppCommands::zoomBoard(factor, x, y)); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_desktop_DesktopNative_nativePanBoard(JNIEnv*, jclass, jfloat dx,
                                                                                jfloat dy) {
    return guarded("nativePanBoard", JNI_FALSE, [&] { return jbool(VxAppCommands::panBoard(dx, dy)); });
}

// {scale, the zoom at which the board fits the window}, or null without a board view.
JNIEXPORT jfloatArray JNICALL Java_com_zorvel_desktop_DesktopNative_nativeGetBoardZoom(JNIEnv* env, jclass) {
    // The return type is spelled out because the lambda returns both nullptr and a jfloatArray,
    // from which the compiler could not deduce one type.
    return guarded("nativeGetBoardZoom", jfloatArray(nullptr), [&]() -> jfloatArray {
        // Left unset on purpose of the order below: the values are read only after boardZoom has
        // returned true, and the test of env comes before it.
        float values[2];
        if (!env || !VxAppCommands::boardZoom(values[0], values[1])) return nullptr;
        // When memory runs out, NewFloatArray returns null with a Java exception pending. The copy
        // is then skipped, and the exception is raised once control is back in Java.
        jfloatArray out = env->NewFloatArray(2);
        if (out) env->SetFloatArrayRegion(out, 0, 2, values);
        return out;
    });
}

// The functions of the header a native host calls directly.

int32_t getMaxBottomInset() { return maxBottomInset(); }

// Called by its plain C name, so it takes no JNIEnv and no object, and its spelling must stay
// equal to the header's declaration, which exports it. The call leads back out to the host, where
// the Sudoku activity is told.
void showZeroCombitationsAlertJNI() { alertZeroCombinations(); }

}  // extern "C"
