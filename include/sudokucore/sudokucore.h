/* The Sudoku core's C interface.
 *
 * libsudokucore-logic (pkg-config module sudokucore-logic) holds the C API below: open a
 * puzzle, read its board, play it, ask the assistant for hints, solve, rate, generate and
 * export puzzles, check a data directory. It needs no GL, no JavaVM and no host.
 *
 * libsudokucore (pkg-config module sudokucore) is the library a host loads through JNI;
 * it is linked on libsudokucore-logic, and adds the JNI entry points, JNI_OnLoad (declared
 * by <jni.h>) and the two functions at the end of this header. docs/host-guide.md says
 * how a host drives it.
 *
 * Conventions of the C API:
 * - Functions that can fail return 0 (SUDOKU_OK) on success and one of the SUDOKU_E*
 *   codes on failure; sudoku_last_error() then says why in a sentence.
 * - Strings the library returns through a char** are the caller's: free each with
 *   sudoku_free(). Texts are UTF-8; JSON texts are one JSON value each, laid out as
 *   docs/cli-json.md describes (the same objects `sudoku ... --json` prints).
 * - One puzzle is open at a time in a process: opening a second one before sudoku_close()
 *   fails with SUDOKU_EBUSY. The functions that take no puzzle (rate, generate, check,
 *   version) open none while a puzzle is open and fail with SUDOKU_EBUSY then, except
 *   sudoku_version() and sudoku_free().
 * - Threads: call the library from one thread at a time (any thread, but never two at
 *   once); nothing in it starts a thread or a process.
 * - Cells are numbered from 0 in the puzzle file's order; rows and columns from 0; digits
 *   run from 1 to sudoku_digits().
 */
#ifndef SUDOKUCORE_SUDOKUCORE_H
#define SUDOKUCORE_SUDOKUCORE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Results and errors ---------------------------------------------------------- */

enum {
    SUDOKU_OK = 0,
    SUDOKU_EARGUMENT = 1,    /* a null or out-of-range argument */
    SUDOKU_EINVALID = 2,     /* the input is no usable puzzle, format or variant */
    SUDOKU_EBUSY = 3,        /* another puzzle is open in this process */
    SUDOKU_ELOCKED = 4,      /* another process holds the data directory */
    SUDOKU_EREFUSED = 5,     /* the move cannot apply (a given cell, nothing to undo, ...) */
    SUDOKU_ESTUCK = 6,       /* the assistant has no next move */
    SUDOKU_EUNSUPPORTED = 7, /* the format cannot express this puzzle */
    SUDOKU_EIO = 8,          /* a file could not be read or written */
    SUDOKU_ENOHINT = 9       /* sudoku_accept() without a current hint */
};

/* Why the last failing call of this thread failed: a sentence, then the reader's own
   text on the lines below when there is one. "" when no call failed yet. Valid until the
   thread's next call into the library. */
const char* sudoku_last_error(void);

/* Frees a string the library returned; null is allowed. */
void sudoku_free(char* text);

/* The library's version, "MAJOR.MINOR.PATCH" (a static string). */
const char* sudoku_version(void);

/* ---- Opening and closing --------------------------------------------------------- */

typedef struct sudoku_puzzle sudoku_puzzle;

/* Opens a data directory (a folder holding "caf.xml", with the player's progress in
   "save.xml" and "queue.xml" when it was played): the puzzle, its progress and its undo
   history, exactly as the application opens it. The directory stays locked against other
   processes until sudoku_close(); a lock another process holds is waited for up to the
   time sudoku_set_lock_wait() set (10 seconds at first), then SUDOKU_ELOCKED. */
int sudoku_open_dir(const char* path, sudoku_puzzle** out);

/* Opens a puzzle line (81 digits or dots for a classic grid, 36 for a mini, 144 for a
   mega, as `sudoku import line` reads). The puzzle needs exactly one solution. It is
   opened from a private temporary folder, removed again by sudoku_close(): nothing is
   written anywhere else. */
int sudoku_open_line(const char* line, sudoku_puzzle** out);

/* Opens a game id of the "sgt" format ("3x3:...", "3x3j:...", "3x3xk:..."), as
   sudoku_open_line() does. */
int sudoku_open_sgt(const char* game_id, sudoku_puzzle** out);

/* Opens a puzzle in the text format of `sudoku import text` and `sudoku export` (every
   variant), as sudoku_open_line() does. */
int sudoku_open_text(const char* text, sudoku_puzzle** out);

/* Opens what the CLI's PUZZLE argument names: an existing directory is a data directory,
   other text holding a ':' a game id, text holding a newline the text format, anything
   else a puzzle line. */
int sudoku_open(const char* puzzle, sudoku_puzzle** out);

/* Writes the progress of a data directory ("save.xml", and "queue.xml" when the history
   changed) as the application does when a puzzle is closed; the puzzle stays open. A
   puzzle opened from a line, game id or text has no directory to keep: nothing is kept. */
int sudoku_save(sudoku_puzzle* puzzle);

/* Saves as sudoku_save() does, closes the puzzle and releases its directory's lock, so
   another process (the CLI, a host) can open it at once. Null is allowed. */
void sudoku_close(sudoku_puzzle* puzzle);

/* How long sudoku_open_dir() waits for a directory another process holds, in seconds
   (0: not at all). */
void sudoku_set_lock_wait(double seconds);

/* ---- The board ------------------------------------------------------------------- */

/* Variant codes (the puzzle file's "variant"), as sudoku_variant() returns them. */
enum {
    SUDOKU_CLASSIC = 0, SUDOKU_MINI = 1, SUDOKU_MEGA = 2, SUDOKU_IRREGULAR = 3,
    SUDOKU_DIAGONAL = 4, SUDOKU_MULTI = 5, SUDOKU_SUM = 6, SUDOKU_ODDEVEN = 7,
    SUDOKU_PICTURE = 8, SUDOKU_CHAIN = 9
};

/* The variant code (SUDOKU_CLASSIC ...); -1 for a null puzzle. */
int sudoku_variant(const sudoku_puzzle* puzzle);
/* The grid's rows and columns (a multi-grid puzzle's whole placement, gaps included). */
int sudoku_rows(const sudoku_puzzle* puzzle);
int sudoku_cols(const sudoku_puzzle* puzzle);
/* How many digits the puzzle uses (6, 9, 12 or 16). */
int sudoku_digits(const sudoku_puzzle* puzzle);
/* How many cells the puzzle has. */
int sudoku_cell_count(const sudoku_puzzle* puzzle);
/* The cell at a grid position, or -1 for a gap or a position outside the grid. */
int sudoku_cell_at(const sudoku_puzzle* puzzle, int row, int col);
/* A cell's grid position. */
int sudoku_cell_position(const sudoku_puzzle* puzzle, int cell, int* row, int* col);

/* What a cell holds: its digit (0 when empty) and whether it is a given. */
int sudoku_cell(const sudoku_puzzle* puzzle, int cell, int* digit, int* given);
/* A cell's digit in the solution. */
int sudoku_solution(const sudoku_puzzle* puzzle, int cell, int* digit);
/* A cell's pencil marks and excluded marks as bit masks (bit d set for digit d). */
int sudoku_marks(const sudoku_puzzle* puzzle, int cell, uint32_t* marks, uint32_t* excluded);

/* The board's state: solved, cleared (nothing but the givens), and how many entries are
   not the solution's digits; any pointer may be null. */
int sudoku_state(const sudoku_puzzle* puzzle, int* solved, int* cleared, int* wrong);

/* The whole board as `sudoku show --json` prints it: variant, size, layout, blocks with
   their kinds ("row", "column", "box", "sum", "diagonal", "chain") and cage totals, chain
   links, special (odd and even) cells, values, solution, marks, state and errors. */
int sudoku_board_json(sudoku_puzzle* puzzle, char** json);
/* The board as `sudoku show` draws it in text (marks: each empty cell as a grid of its
   pencil marks). */
int sudoku_board_text(sudoku_puzzle* puzzle, int marks, char** text);

/* ---- Playing --------------------------------------------------------------------- */
/* Each is one recorded move of the undo history, as in the application. A move that
   cannot apply (a given cell, a digit out of range, nothing to undo) fails with
   SUDOKU_EREFUSED and changes nothing. */

int sudoku_set(sudoku_puzzle* puzzle, int cell, int digit);
int sudoku_erase(sudoku_puzzle* puzzle, int cell);
int sudoku_mark(sudoku_puzzle* puzzle, int cell, int digit);
int sudoku_unmark(sudoku_puzzle* puzzle, int cell, int digit);
int sudoku_exclude(sudoku_puzzle* puzzle, int cell, int digit);
int sudoku_include(sudoku_puzzle* puzzle, int cell, int digit);
int sudoku_undo(sudoku_puzzle* puzzle);
int sudoku_redo(sudoku_puzzle* puzzle);
/* Clears the board back to its givens. */
int sudoku_restart(sudoku_puzzle* puzzle);
/* Fills in the solution. */
int sudoku_fill_solution(sudoku_puzzle* puzzle);
/* Fills every empty cell's pencil marks with its possible digits. */
int sudoku_autofill(sudoku_puzzle* puzzle);

/* Runs commands of `sudoku play --do` ("set C4 5; mark A2 3; undo"): the whole script is
   checked first (SUDOKU_EARGUMENT and nothing runs when a command is unknown); json (may
   be null) gets an array of one {"command", "ok", "error", "result"} object per command.
   Fails with SUDOKU_EREFUSED when any command could not apply. */
int sudoku_play(sudoku_puzzle* puzzle, const char* commands, char** json);

/* ---- The assistant --------------------------------------------------------------- */

/* The assistant's next move at a stage (level):
     1  a nudge: the technique and the area to look at, no digit and no target cell;
     2  the technique, the cells of its pattern and the unit it works in, no conclusion;
     3  the whole move: the digit placed or the digits removed, and why.
   The JSON object is `sudoku hint --json`'s at level 3, and at lower levels that object
   less what the level does not tell; each has "level", "technique" and "text" (the
   sentence at that level). {"solved": true} for a solved puzzle, {"wrongCells": [...]}
   when entries differ from the solution. Fails with SUDOKU_ESTUCK when there is no
   move. The move found becomes the current hint that sudoku_accept() commits. */
int sudoku_hint_json(sudoku_puzzle* puzzle, int level, char** json);
/* The same hint's sentence at that level, as `sudoku hint` prints it at level 3. */
int sudoku_hint_text(sudoku_puzzle* puzzle, int level, char** text);

/* Commits the current hint (the last one asked for) as one undo step: a placement as an
   entered digit, an elimination as removed and excluded marks. SUDOKU_ENOHINT when no
   hint was asked for since the last change. */
int sudoku_accept(sudoku_puzzle* puzzle);

/* Solves by hints from the current board: asks for a hint, accepts it, and again, until
   the board is solved or the assistant is stuck; json gets `sudoku solve --json`'s object
   {"solved", "limitReached", "wrongCells", "steps": [hint, ...]}. The steps are made on
   the board (and saved with it). Fails with SUDOKU_ESTUCK when the board could not be
   solved (the object is still returned). */
int sudoku_solve_json(sudoku_puzzle* puzzle, char** json);

/* Rates a puzzle (a data directory, line, game id or text, as sudoku_open() reads it) by
   solving it by hints from its givens: `sudoku rate --json`'s object {"puzzle", "variant",
   "variantName", "difficulty" (1 to 7), "solved", "steps", "hardest", "techniques",
   "milliseconds"}. */
int sudoku_rate_json(const char* puzzle, char** json);

/* ---- Making and writing puzzles -------------------------------------------------- */

/* Makes a new puzzle of a variant (a code "0" to "9" or a name: "classic", "mini",
   "mega", "irregular", "diagonal", "multi", "sum" (killer), "oddeven", "picture",
   "chain") in the text format; the same seed makes the same puzzle. */
int sudoku_generate(const char* variant, unsigned seed, char** text);
/* The same, aiming for a difficulty 1 to 7 (0: any) within a few tries. */
int sudoku_generate_difficulty(const char* variant, unsigned seed, int difficulty, char** text);

/* The open puzzle itself (givens, not entries) in a format of `sudoku export`: "line",
   "sgt" or "text". SUDOKU_EUNSUPPORTED when the format cannot express it. */
int sudoku_export(sudoku_puzzle* puzzle, const char* format, char** text);

/* Checks a data directory (or a puzzle file) as `sudoku check` does: report gets one
   problem a line, each naming its file ("" when there is none). Fails with SUDOKU_EINVALID
   when there are problems (the report is still returned). Writes nothing. */
int sudoku_check(const char* path, char** report);

/* ---- libsudokucore only (the library a JNI host loads) --------------------------- */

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
