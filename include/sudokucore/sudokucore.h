/* The functions of libsudokucore.so a native host calls directly.
 *
 * The library's other exports are JNI_OnLoad (declared by <jni.h>) and the native
 * methods of the Java host classes (Java_..., found by the JavaVM by name); a host
 * loads the library, and the JavaVM binds those. Nothing else leaves the library. */
#ifndef SUDOKUCORE_SUDOKUCORE_H
#define SUDOKUCORE_SUDOKUCORE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The largest bottom inset the host reported for the puzzle it requested last
   (0 until it reports one). */
int32_t getMaxBottomInset(void);

/* Asks the Sudoku activity to tell the player that a cell has no possible digit left
   (a host without that method is not called). */
void showZeroCombitationsAlertJNI(void);

#ifdef __cplusplus
}
#endif

#endif
