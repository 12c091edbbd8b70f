#pragma once

#include <cstdint>

class VxGenGuiBoard;
class VxGenModelBoard;
class VxGenPuzzle;

// The host's commands and queries on the open puzzle. Commands post the action
// notifications the views and the board observe; queries and direct calls first check
// that the open puzzle is the one the host requested last, and answer their default
// otherwise. The JNI entry points forward here.
class VxAppCommands {
public:
    // The open puzzle when it is the requested one, else null.
    static VxGenPuzzle* currentPuzzle();
    // Its board model, or null.
    static VxGenModelBoard* currentBoard();
    // The board view among the application's board scene's children (guarded).
    static VxGenGuiBoard* boardViewInBoardScene();
    // The board view among the running scene's children (guarded).
    static VxGenGuiBoard* boardViewInRunningScene();

    static void undo();
    static void redo();
    static bool hasUndo();
    static bool hasRedo();
    static bool isSolved();
    static bool isCleared();
    static void solve();
    // Clears the board, then posts "restart", whose observers see the cleared board.
    static void restart();
    static int32_t getErrorsCount();
    static void showErrors();
    static void fixErrors();
    static int32_t getNextMoveHintCategory();
    static void showAssistant(bool show);
    static void actionsShowed();
    static void settingsChanged();
    static int64_t getPlayTime();
    // Keeps the largest inset of the requested puzzle and hands the view the new one.
    static void setBottomInset(int32_t inset);
    static int32_t getBottomInset();
    // The running scene's board view answers.
    static bool getIsAutoFillOn();
    static bool getIsAssistantHintDisplayed();

    // The desktop host's keyboard and its view of the board (the running scene's view).
    // The arrows: the cursor moves dCol columns and dRow rows (down); false when it cannot.
    static bool moveCursor(int32_t dCol, int32_t dRow);
    // The cell under the cursor, or -1.
    static int32_t getCursorCell();
    // A cell's current value (a given negated, 0 empty), or the board's null value.
    static int32_t getCellValue(int32_t cell);
    // The mouse wheel and the zoom keys: the board zooms by factor about a frame point
    // (pixels from the top-left corner), within the view's zoom bounds; returns the scale
    // reached, 0 without a view. A solved board keeps its place beside the congratulations.
    static float zoomBoard(float factor, float x, float y);
    // A right-button or space drag: the board moves by a frame-pixel delta (y down), kept
    // within the window as a two-finger pan is; false without a view or on a solved board.
    static bool panBoard(float dx, float dy);
    // The board's scale and the zoom at which it fits the window; false without a view.
    static bool boardZoom(float& scale, float& initial);
};
