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
    SUDOKU_ENOHINT = 9,      /* sudoku_accept() without a current hint */
    SUDOKU_ELIMIT = 10       /* a solve's step limit was reached while moves remain */
};

/* Why the last failing call of this thread failed: a sentence, then the reader's own
   text on the lines below when there is one. "" when no call failed yet. Valid until the
   thread's next call into the library. */
const char* sudoku_last_error(void);

/* Frees a string the library returned; null is allowed. */
void sudoku_free(char* text);

/* The library's version, "MAJOR.MINOR.PATCH" (a static string). */
const char* sudoku_version(void);

/* Where the core's warnings and errors go as they happen (progress of another puzzle
   discarded, history entries dropped, unreadable progress): kind is "warning" or "error",
   text a plain sentence. Null (the default) keeps them to the library. The `sudoku`
   program prints them on standard error. */
typedef void (*sudoku_warning_handler)(const char* kind, const char* text, void* data);
void sudoku_set_warning_handler(sudoku_warning_handler handler, void* data);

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

/* Flags of sudoku_open_flags(). */
enum {
    /* Only read the puzzle (show it, ask hints): a data directory opens without its lock,
       so a player who has it open does not make the call wait, and nothing is written
       into it, not even by sudoku_save() or sudoku_close(). */
    SUDOKU_OPEN_READ_ONLY = 1,
    /* The puzzle from its givens: a data directory is opened from a private copy of its
       "caf.xml" alone, without the player's progress. */
    SUDOKU_OPEN_GIVENS = 2
};
/* Opens as sudoku_open() does, with SUDOKU_OPEN_* flags (0: as sudoku_open()). */
int sudoku_open_flags(const char* puzzle, int flags, sudoku_puzzle** out);

/* Writes the progress of a data directory ("save.xml", and "queue.xml" when the history
   changed) as the application does when a puzzle is closed; the puzzle stays open. A
   puzzle opened from a line, game id or text has no directory to keep: nothing is kept. */
int sudoku_save(sudoku_puzzle* puzzle);

/* Saves as sudoku_save() does, closes the puzzle and releases its directory's lock, so
   another process (the CLI, a host) can open it at once. Null is allowed. */
void sudoku_close(sudoku_puzzle* puzzle);

/* Closes the puzzle without saving anything (the moves since the last sudoku_save() are
   lost) and releases its directory's lock. Null is allowed. */
void sudoku_close_unsaved(sudoku_puzzle* puzzle);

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
/* Flags of sudoku_board_text(). */
enum {
    SUDOKU_TEXT_MARKS = 1, /* each empty cell drawn as a small grid of its pencil marks */
    SUDOKU_TEXT_COLOR = 2  /* givens in bold and wrong cells in colour (terminal escapes) */
};
/* The board as `sudoku show` draws it in text, with SUDOKU_TEXT_* flags. */
int sudoku_board_text(sudoku_puzzle* puzzle, int flags, char** text);
/* The solution as one line, a digit per cell in cell order (1-9, then A, B, ... for 10
   and up): the `line` format for square grids. */
int sudoku_solution_text(sudoku_puzzle* puzzle, char** text);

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
   Fails with SUDOKU_EREFUSED when any command could not apply (the others still ran). */
int sudoku_play(sudoku_puzzle* puzzle, const char* commands, char** json);
/* Checks a script of play commands without running it: SUDOKU_EARGUMENT, and why, when
   it holds none or a command is unknown or has a wrong number of arguments. */
int sudoku_play_check(const char* commands);
/* The play commands, one help line each ("  set CELL DIGIT   enter a digit ..."), as
   `sudoku play --help` lists them (a static string). */
const char* sudoku_play_help(void);
/* The same, with text as `sudoku play --do` prints it: what each command shows, and for
   one that cannot apply "COMMAND: why". */
int sudoku_play_text(sudoku_puzzle* puzzle, const char* commands, char** text);

/* ---- The assistant --------------------------------------------------------------- */

/* The assistant's next move at a stage (level):
     1  a nudge: the technique and the area to look at, no digit and no target cell;
     2  the technique, the cells of its pattern and the unit it works in, no conclusion;
     3  the whole move: the digit placed or the digits removed, and why.
   The texts at each level are the ones the view shows. The JSON object is `sudoku hint
   --json --level N`'s: each has "level", "technique", "title" and "text" (the title and
   sentence at that level) and "levels" (the title and sentence of each level up to it);
   level 2 adds the pattern ("category", "block", "reasonCells", "reasonBlocks", "blocks",
   "patternCandidates"), level 3 the whole move ("cell", "value", "removed", "details",
   ...). {"solved": true} for a solved puzzle, {"wrongCells": [...]} when entries differ
   from the solution. Fails with SUDOKU_ESTUCK when there is no move (json gets null).
   The move found becomes the current hint that sudoku_accept() commits. */
int sudoku_hint_json(sudoku_puzzle* puzzle, int level, char** json);
/* The same hint as `sudoku hint --level N` prints it: at levels 1 and 2 "TITLE: SENTENCE";
   at 3 a summary line, the move in plain words and the chain notation where there is one.
   Fails with SUDOKU_ESTUCK when there is no move (the text says so). */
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
/* Solves by hints as sudoku_solve_json() does, at most max_steps steps (0 or more): out
   gets `sudoku solve`'s text (each step's summary with its words on the next line, then
   the outcome), or with json non-zero its JSON object. Fails with SUDOKU_ELIMIT when the
   limit stopped the solve while moves remain, SUDOKU_ESTUCK when the board could not be
   solved (out is returned either way). */
int sudoku_solve_steps(sudoku_puzzle* puzzle, int max_steps, int json, char** out);

/* Rates a puzzle (a data directory, line, game id or text, as sudoku_open() reads it) by
   solving it by hints from its givens: `sudoku rate --json`'s object {"puzzle", "variant",
   "variantName", "difficulty" (1 to 7), "rating" (one decimal: from 1.0 for last digits
   only to about 11 for the deepest forcing nets), "solved", "limitReached", "steps",
   "hardest", "techniques" [{"technique", "category", "count"}], "milliseconds"}. */
int sudoku_rate_json(const char* puzzle, char** json);
/* Rates as sudoku_rate_json() does, at most max_steps steps: out gets `sudoku rate`'s two
   lines of text, or with json non-zero its JSON object. Fails with SUDOKU_ELIMIT or
   SUDOKU_ESTUCK when the solve did not finish (out is returned either way),
   SUDOKU_EINVALID when the puzzle cannot be read. */
int sudoku_rate(const char* puzzle, int max_steps, int json, char** out);

/* ---- Making and writing puzzles -------------------------------------------------- */

/* Makes a new puzzle of a variant (a code "0" to "9" or a name: "classic", "mini",
   "mega", "irregular", "diagonal", "multi", "sum" (killer), "oddeven", "picture",
   "chain") in the text format; the same seed makes the same puzzle. */
int sudoku_generate(const char* variant, unsigned seed, char** text);
/* The same, aiming for a difficulty 1 to 7 (0: any) within a few tries. */
int sudoku_generate_difficulty(const char* variant, unsigned seed, int difficulty, char** text);

/* The code (0 to 9) of a variant given by its code or name; -1 when it is none
   (sudoku_last_error() then lists them). */
int sudoku_variant_code(const char* variant);

/* What sudoku_generate_puzzle() makes; sudoku_generate_defaults() fills it in. */
typedef struct sudoku_generate_options {
    const char* variant;      /* a code "0" to "9" or a name, as sudoku_generate() takes */
    unsigned long long seed;  /* the same seed and index make the same puzzle */
    int index;                /* the puzzle's place in a series made from one seed, from 0 */
    int difficulty;           /* the grade to aim for, 1 to 7; 0 takes any */
    int tries;                /* puzzles made when aiming for a grade (the closest is kept) */
    int symmetry;             /* non-zero: givens in pairs of cells half a turn apart */
    int grids;                /* the multi-grid layout: 2 or 5 grids */
    const char* name;         /* the puzzle's name; null or "": named after variant and serial */
    const char* serial;       /* its serial number; null or "": derived from its content */
    /* Where its "caf.xml" is written (all null: nowhere): the data directory dir, or
       dir/<id> with in_subdir non-zero, or library/<id less 2 characters>/<id>. */
    const char* dir;
    int in_subdir;
    const char* library;
} sudoku_generate_options;
/* The defaults: classic, seed 1, index 0, any grade, 6 tries, no symmetry, 2 grids, no
   name, serial or directory. */
void sudoku_generate_defaults(sudoku_generate_options* options);
/* Makes one puzzle, unique (exact solver) and graded by the assistant, and writes it where
   the options say: json gets {"id", "variant", "variantName", "difficulty", "givens" (per
   cell, 0 for an empty one), "text" (the text format; a name only when one was given),
   "line" (null when the line format cannot hold the puzzle), "lineError", "dir" (null
   when nothing was written)}. */
int sudoku_generate_puzzle(const sudoku_generate_options* options, char** json);

/* What sudoku_import() writes and how; null members take the defaults. */
typedef struct sudoku_import_options {
    const char* name;    /* replaces the name the input gives */
    const char* serial;  /* the serial number (default: derived from the puzzle) */
    const char* family;  /* the family of the puzzle code (default "sudoku") */
    /* The data directory to write "caf.xml" into, or a library root (written at
       library/<id less 2 characters>/<id>/caf.xml): one of the two. */
    const char* dir;
    const char* library;
    const char* source;  /* where the text came from, for messages (a file name) */
} sudoku_import_options;
/* Imports a puzzle in an import format ("line", "sgt" or "text") as `sudoku import` does:
   graded by the assistant, refused with no or several solutions, not written into a
   directory another process has open or that holds a puzzle's progress, nor through a
   symbolic link inside a library. json gets {"id", "dir", "difficulty"}. */
int sudoku_import(const char* format, const char* text, const sudoku_import_options* options, char** json);

/* Writes the volume listing of a library (every ROOT/<group>/<id>/caf.xml in identifier
   order) into out (null: ROOT/volume.xml) with the volume's id and name (null: "bundled",
   "Bundled puzzles"); by_rating non-zero lists each variant's puzzles from the lowest
   rating to the highest. count (may be null) gets the number of puzzles listed. */
int sudoku_volume(const char* root, const char* out, const char* id, const char* name, int by_rating, int* count);

/* The open puzzle itself (givens, not entries) in a format of `sudoku export`: "line",
   "sgt" or "text". SUDOKU_EUNSUPPORTED when the format cannot express it. */
int sudoku_export(sudoku_puzzle* puzzle, const char* format, char** text);
/* The same for a puzzle named as sudoku_open() names it, without opening it: a data
   directory's "caf.xml" is only read (no lock, no progress). */
int sudoku_export_puzzle(const char* puzzle, const char* format, char** text);

/* Checks a data directory (or a puzzle file) as `sudoku check` does: report gets one
   problem a line, each naming its file ("" when there is none). Fails with SUDOKU_EINVALID
   when there are problems (the report is still returned). Writes nothing. */
int sudoku_check(const char* path, char** report);

/* Reads the file path as the library reads its own files (a regular file, of a bounded
   size). */
int sudoku_read_file(const char* path, char** text);
/* Writes text into the file path as the library writes its own files: into a temporary
   file beside it, synced, then renamed over it, so a reader never sees half of it. */
int sudoku_write_file(const char* path, const char* text);

/* ---- libsudokucore only (the library a JNI host loads) --------------------------- */

/* How sudoku_render() draws; sudoku_render_defaults() fills it in. */
typedef struct sudoku_render_options {
    const char* device;  /* "phone" or "tablet" */
    int width, height;   /* the window in points; 0 takes the device's (720x1280, 1200x1600) */
    int errors;          /* non-zero: the error display of a check */
    int hint;            /* non-zero: the assistant's next move on the board and its panel */
    int hint_level;      /* the level the hint is shown at, 1 to 3 */
    const char* theme;   /* "light", "dark" or "high-contrast" */
} sudoku_render_options;
void sudoku_render_defaults(sudoku_render_options* options);
/* Draws a puzzle (as sudoku_open() names it) as the application shows it, board view and
   number pad, offscreen into the PNG file png. A data directory is opened from a copy of
   its files: nothing is written into it. layout (may be null) gets where every cell and
   control is drawn, {"cells": [{"cell", "x", "y", "w", "h"}], "controls": [{"control",
   "id", "x", "y", "w", "h"}]} in frame pixels from the top-left. */
int sudoku_render(const char* puzzle, const char* png, const sudoku_render_options* options, char** layout);
/* Draws puzzles (each as sudoku_open() names it) onto A4 pages of the PDF file pdf with
   cairo, per_page (1, 2, 4 or 6) a page, and with solutions non-zero their solutions on
   pages of their own after them. pages (may be null) gets the number of pages; failed
   (may be null) the index of the puzzle that could not be read, else -1. */
int sudoku_print(const char* const* puzzles, int count, const char* pdf, int per_page, int solutions, int* pages,
                 int* failed);
/* Frees the caches of cairo and fontconfig that printing filled. Only for a program that
   is about to end and uses neither itself (a leak checker sees no caches left then). */
void sudoku_print_release(void);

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
