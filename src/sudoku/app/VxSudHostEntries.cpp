// The program's JNI entry points: the library load, the renderer (which makes the Sudoku
// application) and the Sudoku puzzle activity (com.zorvel.sudoku.SudPuzzleActivity).
// Each entry runs guarded and forwards to the application code.
#include <jni.h>

#include "engine/jni/JniBridge.h"
#include "engine/jni/JniEntry.h"
#include "generic/app/VxAppLifecycle.h"
#include "sudoku/app/SudokuApplication.h"
#include "sudoku/app/VxSudAppCommands.h"

using engine::jni::guarded;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// Renderer: com.zorvel.generic.GenRenderer.

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    guarded("nativeInit", [&] { VxAppLifecycle::rendererInit(width, height, createApplication); });
}

JNIEXPORT void JNICALL Java_com_zorvel_generic_GenRenderer_nativeRotate(JNIEnv*, jobject, jint width, jint height) {
    guarded("nativeRotate", [&] { VxAppLifecycle::rendererRotate(width, height); });
}

// Sudoku activity.

JNIEXPORT jboolean JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeIsClearMarks(JNIEnv*, jobject) {
    return guarded("nativeIsClearMarks", JNI_FALSE,
                   [] { return VxSudAppCommands::isClearMarks() ? JNI_TRUE : JNI_FALSE; });
}

JNIEXPORT void JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeClearMarks(JNIEnv*, jobject) {
    guarded("nativeClearMarks", [] { VxSudAppCommands::clearMarks(false); });
}

JNIEXPORT void JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeClearKeepMarks(JNIEnv*, jobject) {
    guarded("nativeClearKeepMarks", [] { VxSudAppCommands::clearMarks(true); });
}

JNIEXPORT void JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeAutofillMarks(JNIEnv*, jobject) {
    guarded("nativeAutofillMarks", VxSudAppCommands::autofillMarks);
}

JNIEXPORT jboolean JNICALL Java_com_zorvel_sudoku_SudPuzzleActivity_nativeIsNextMoveHintRequiredAutoMode(JNIEnv*,
                                                                                                         jobject) {
    return guarded("nativeIsNextMoveHintRequiredAutoMode", JNI_FALSE,
                   [] { return VxSudAppCommands::isNextMoveHintRequiredAutoMode() ? JNI_TRUE : JNI_FALSE; });
}

}  // extern "C"
