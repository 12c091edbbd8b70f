#pragma once

class VxSudModelBoard;

// The Sudoku activity's commands and queries (guarded like VxAppCommands).
class VxSudAppCommands {
public:
    // The requested puzzle's board when it is a Sudoku board, else null.
    static VxSudModelBoard* currentBoard();
    // True when the board has a pencil mark and is not solved.
    static bool isClearMarks();
    // Posts "clearPencilmark"; keepMarks passes a boolean true with it.
    static void clearMarks(bool keepMarks);
    static void autofillMarks();
    static bool isNextMoveHintRequiredAutoMode();
};
