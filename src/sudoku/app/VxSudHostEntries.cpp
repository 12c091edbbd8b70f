// The library's JNI entry points of the Sudoku puzzle activity
// (com.zorvel.sudoku.SudPuzzleActivity). Each entry runs guarded and forwards to the
// Sudoku commands.
#include <jni.h>

#include "engine/jni/JniEntry.h"
#include "sudoku/app/VxSudAppCommands.h"

using engine::jni::guarded;

extern "C" {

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
