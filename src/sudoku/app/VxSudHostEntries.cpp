// The program's JNI entry points: the library load, the renderer (which makes the Sudoku
// application), the Sudoku puzzle activity (com.zorvel.sudoku.SudPuzzleActivity) and the
// desktop host's keyboard and board geometry (com.zorvel.desktop.DesktopNative).
// Each entry runs guarded and forwards to the application code.
#include <jni.h>

#include <cmath>

#include "engine/jni/JniBridge.h"
#include "engine/jni/JniEntry.h"
#include "generic/app/VxAppLifecycle.h"
#include "generic/app/VxAppUtils.h"
#include "sudoku/app/SudokuApplication.h"
#include "sudoku/app/VxSudAppCommands.h"
#include "sudoku/import/VxSudImport.h"

using engine::jni::guarded;

namespace {

// JNI_TRUE and JNI_FALSE are plain integer macros, so returning through this helper gives the
// lambdas below the type jboolean rather than int.
jboolean jbool(bool b) { return b ? JNI_TRUE : JNI_FALSE; }

std::string text(JNIEnv* env, jstring s) { return env && s ? engine::jni::toStdString(env, s) : std::string(); }

// {id, directory below the root, name, grade} of a written puzzle, or {"", error}.
jobjectArray puzzleAnswer(JNIEnv* env, bool ok, const VxSudImportResult& result, const std::string& directory,
                          const std::string& error) {
    if (!env) return nullptr;
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    const std::vector<std::string> items =
        ok ? std::vector<std::string>{result.id, directory, result.puzzle.name, std::to_string(result.difficulty)}
           : std::vector<std::string>{std::string(), error};
    jobjectArray out = env->NewObjectArray(jsize(items.size()), stringClass, nullptr);
    for (size_t i = 0; out && i < items.size(); ++i) {
        jstring item = engine::jni::newStringUTF8(env, items[i]);
        env->SetObjectArrayElement(out, jsize(i), item);
        env->DeleteLocalRef(item);
    }
    env->DeleteLocalRef(stringClass);
    return out;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    // Host calls go to the Java host classes from now on.
    static VxJniHost jniHost;
    VxAppUtils::setDefaultHost(&jniHost);
    return JNI_VERSION_1_4;
}

// Renderer: com.zorvel.generic.GenRenderer.

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    // createApplication is passed as a function, not called here. The sizes are captured by
    // reference, so the lambda must run before this entry returns.
    guarded("nativeInit", [&] { VxAppLifecycle::rendererInit(width, height, createApplication); });
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenRenderer_nativeRotate(JNIEnv*, jobject, jint width, jint height) {
    guarded("nativeRotate", [&] { VxAppLifecycle::rendererRotate(width, height); });
}

// Sudoku activity.

JNIEXPORT jboolean JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeIsClearMarks(JNIEnv*, jobject) {
    return guarded("nativeIsClearMarks", JNI_FALSE,
                   [] { return jbool(VxSudAppCommands::isClearMarks()); });
}

JNIEXPORT void JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeClearMarks(JNIEnv*, jobject) {
    // Shares clearMarks with nativeClearKeepMarks; only the flag tells the two apart.
    guarded("nativeClearMarks", [] { VxSudAppCommands::clearMarks(false); });
}

JNIEXPORT void JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeClearKeepMarks(JNIEnv*, jobject) {
    guarded("nativeClearKeepMarks", [] { VxSudAppCommands::clearMarks(true); });
}

JNIEXPORT void JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeAutofillMarks(JNIEnv*, jobject) {
    // With no argument to pass and no result to convert, the function itself serves as the
    // callable.
    guarded("nativeAutofillMarks", VxSudAppCommands::autofillMarks);
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeIsNextMoveHintRequiredAutoMode(JNIEnv*,
                                                                                                         jobject) {
    return guarded("nativeIsNextMoveHintRequiredAutoMode", JNI_FALSE,
                   [] { return jbool(VxSudAppCommands::isNextMoveHintRequiredAutoMode()); });
}

// "Show me this cell": 0 when the selected cell's digit is shown as the hint, else 1 (no
// cell), 2 (a given), 3 (a filled cell) or 4 (no known solution) for the host's message:
// SudAssistantRevealNoCell, ...Given, ...Filled, ...NoSolution.
JNIEXPORT jint JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeRevealSelectedCell(JNIEnv*, jobject) {
    return guarded("nativeRevealSelectedCell", jint(1), [] { return jint(VxSudAppCommands::revealSelectedCell()); });
}

// Desktop host: the keys of the number pad, and where the board's controls are drawn.

JNIEXPORT jboolean JNICALL Java_com_zorvel_desktop_DesktopNative_nativeKeyDigit(JNIEnv*, jclass, jint digit) {
    // The digit goes on unchecked, so any range check is up to pressDigitKey.
    return guarded("nativeKeyDigit", JNI_FALSE, [&] { return jbool(VxSudAppCommands::pressDigitKey(digit)); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_desktop_DesktopNative_nativeKeyErase(JNIEnv*, jclass) {
    return guarded("nativeKeyErase", JNI_FALSE, [] { return jbool(VxSudAppCommands::pressEraseKey()); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_desktop_DesktopNative_nativeKeyPencil(JNIEnv*, jclass) {
    return guarded("nativeKeyPencil", JNI_FALSE, [] { return jbool(VxSudAppCommands::pressPencilKey()); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_desktop_DesktopNative_nativeGetKeyPencilMode(JNIEnv*, jclass) {
    return guarded("nativeGetKeyPencilMode", JNI_FALSE, [] { return jbool(VxSudAppCommands::getKeyPencilMode()); });
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_desktop_DesktopNative_nativeKeyHintButton(JNIEnv*, jclass,
                                                                                     jboolean accept) {
    // Comparing with 0 takes any nonzero jboolean as accept, not just JNI_TRUE.
    return guarded("nativeKeyHintButton", JNI_FALSE,
                   [&] { return jbool(VxSudAppCommands::pressHintButtonKey(accept != 0)); });
}

JNIEXPORT jint JNICALL Java_com_zorvel_desktop_DesktopNative_nativeGetCellMarks(JNIEnv*, jclass, jint cell) {
    // Marks 1 and 3 give 2 + 8 = 10; bit 0 stands for no digit.
    return guarded("nativeGetCellMarks", jint(0), [&] { return jint(VxSudAppCommands::getCellMarks(cell)); });
}

// {x, y, width, height} in frame pixels from the top-left corner, or null when not shown.
JNIEXPORT jintArray JNICALL Java_com_zorvel_desktop_DesktopNative_nativeGetControlFrame(JNIEnv* env, jclass,
                                                                                        jint control, jint id) {
    // The cast gives the null a jintArray type, and the explicit return type lets the lambda
    // return both nullptr and an array.
    return guarded("nativeGetControlFrame", jintArray(nullptr), [&]() -> jintArray {
        engine::Rect r;
        // The range test precedes the cast and must grow with the Control enum, whose values run
        // from 0 to 3. The rectangle is read only after controlFrame has returned true.
        if (!env || control < 0 || control > 3 ||
            !VxSudAppCommands::controlFrame(VxSudAppCommands::Control(control), id, r)) {
            return nullptr;
        }
        // Each value is rounded on its own, halves away from zero, so x 10.4 and width 20.4 give
        // 10 and 20: a right edge of 30, though 30.8 would round to 31.
        const jint values[4] = {jint(std::lround(r.minX())), jint(std::lround(r.minY())),
                                jint(std::lround(r.size.width)), jint(std::lround(r.size.height))};
        jintArray out = env->NewIntArray(4);
        // NewIntArray returns null with an OutOfMemoryError pending when it fails; the copy is
        // then skipped and Java sees the exception.
        if (out) env->SetIntArrayRegion(out, 0, 4, values);
        return out;
    });
}

// New and imported puzzles, written into a library root (see VxSudAppCommands); they do
// not touch the open puzzle, so the host calls them off the engine thread.
JNIEXPORT jobjectArray JNICALL Java_com_zorvel_desktop_DesktopNative_nativeGeneratePuzzle(
    JNIEnv* env, jclass, jstring variant, jint difficulty, jboolean symmetry, jlong seed, jstring root) {
    return guarded("nativeGeneratePuzzle", jobjectArray(nullptr), [&] {
        VxSudImportResult result;
        std::string directory, error;
        const bool ok = VxSudAppCommands::generatePuzzle(text(env, variant), difficulty, symmetry != 0,
                                                         uint64_t(seed), text(env, root), result, directory, error);
        return puzzleAnswer(env, ok, result, directory, error);
    });
}

JNIEXPORT jobjectArray JNICALL Java_com_zorvel_desktop_DesktopNative_nativeImportPuzzle(JNIEnv* env, jclass,
                                                                                        jstring input,
                                                                                        jstring root) {
    return guarded("nativeImportPuzzle", jobjectArray(nullptr), [&] {
        VxSudImportResult result;
        std::string directory, error;
        const bool ok = VxSudAppCommands::importPuzzle(text(env, input), text(env, root), result, directory, error);
        return puzzleAnswer(env, ok, result, directory, error);
    });
}

}  // extern "C"
