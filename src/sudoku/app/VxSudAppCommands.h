#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Geometry.h"

struct VxSudImportResult;
class VxSudGuiBoard;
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
    // "Show me this cell" on the selected cell (VxSudGuiBoard::revealSelectedCell): 0 when
    // its digit is shown as the hint, else why not (1 no cell selected, no board or a solved
    // one; 2 a given; 3 a filled cell; 4 the solution is not known), for the host's message.
    static int32_t revealSelectedCell();

    // The desktop host's keyboard: each key presses the pad button a finger would (see
    // VxSudGuiBoard); false when no button was pressed.
    static VxSudGuiBoard* currentView();
    static bool pressDigitKey(int32_t digit);
    static bool pressEraseKey();
    static bool pressPencilKey();
    static bool getKeyPencilMode();
    static bool pressHintButtonKey(bool accept);
    // A cell's pencil marks as a bit mask (bit d for digit d); 0 without a board.
    static int32_t getCellMarks(int32_t cell);

    // What the screen shows where: a control's rectangle in frame pixels from the top-left
    // corner, for a host that points at it (and its tests). False when it is not shown.
    enum class Control : int32_t {
        Cell = 0,                  // id: the cell index
        PadButton = 1,             // id: the button's tag (digit, 100 + digit, 0 clear, -1 pencil)
        HintButton = 2,            // id: 0 Cancel, 1 Accept
        CongratulationsButton = 3  // id: 1 previous, 2 next
    };
    static bool controlFrame(Control control, int32_t id, engine::Rect& frame);
    // The same for a given board view (one the host did not open, as `sudoku render` draws).
    static bool controlFrameOf(VxSudGuiBoard* view, Control control, int32_t id, engine::Rect& frame);

    // The desktop host's new and imported puzzles, written as ROOT/<id less 2>/<id>/caf.xml
    // (directory gets the part below ROOT). Neither touches the open puzzle or the engine,
    // so a host may run them off the engine thread.
    // A generated puzzle: variant code "0" to "9", grade 1 to 7 to aim for (0 any).
    static bool generatePuzzle(const std::string& variant, int32_t difficulty, bool symmetry, uint64_t seed,
                               const std::string& root, VxSudImportResult& result, std::string& directory,
                               std::string& error);
    // A puzzle line, an sgt game id or a puzzle text, tried in that order.
    static bool importPuzzle(const std::string& input, const std::string& root, VxSudImportResult& result,
                             std::string& directory, std::string& error);
};
