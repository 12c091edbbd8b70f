/* A tour of the C API as a C program uses it: open a puzzle line, ask the hint at each
 * stage, accept it, solve by hints, rate, generate a killer (sum) puzzle, export and
 * reopen it, close; then a data directory: play, save on close, the lock another process
 * meets while it is open and that close releases.
 *   capi_tour [DATA_DIR_COPY]      (capi_tour --try-open DIR: the second process)
 * Prints one line per step; exits non-zero at the first check that fails. */
#include <sudokucore/sudokucore.h>

#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

static int failures = 0;

#define CHECK(cond, ...)                                   \
    do {                                                   \
        if (!(cond)) {                                     \
            fprintf(stderr, "FAIL %s:%d: ", __FILE__, __LINE__); \
            fprintf(stderr, __VA_ARGS__);                  \
            fprintf(stderr, " [last error: %s]\n", sudoku_last_error()); \
            failures++;                                    \
            return;                                        \
        }                                                  \
    } while (0)

/* A classic puzzle with one solution whose first hint is a placement. */
static const char* kLine =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

/* The puzzle a tour has open, closed by main() when a check ends the tour early. */
static sudoku_puzzle* open_puzzle = NULL;

static int contains(const char* text, const char* part) { return text && strstr(text, part) != NULL; }

/* How many cells hold a digit. */
static int filled(const sudoku_puzzle* p) {
    int count = 0;
    for (int i = 0; i < sudoku_cell_count(p); ++i) {
        int digit = 0;
        sudoku_cell(p, i, &digit, NULL);
        count += digit != 0;
    }
    return count;
}

static void tour_line(void) {
    sudoku_puzzle* p = NULL;
    CHECK(sudoku_open_line(kLine, &p) == SUDOKU_OK && p, "open a puzzle line");
    open_puzzle = p;
    const int givens = filled(p);
    CHECK(givens == 30, "the line's 30 givens are on the board");
    CHECK(sudoku_variant(p) == SUDOKU_CLASSIC && sudoku_digits(p) == 9 && sudoku_cell_count(p) == 81 &&
              sudoku_rows(p) == 9 && sudoku_cols(p) == 9,
          "a classic 9x9 board");
    int digit = -1, given = -1;
    CHECK(sudoku_cell(p, 1, &digit, &given) == SUDOKU_OK && digit == 3 && given == 1, "cell 1 holds the given 3");
    CHECK(sudoku_cell(p, 2, &digit, &given) == SUDOKU_OK && digit == 0 && given == 0, "cell 2 is empty");
    CHECK(sudoku_cell(p, 81, &digit, &given) == SUDOKU_EARGUMENT && contains(sudoku_last_error(), "outside"),
          "cell 81 is refused");
    /* A second puzzle cannot be open at the same time. */
    sudoku_puzzle* other = NULL;
    CHECK(sudoku_open_line(kLine, &other) == SUDOKU_EBUSY && other == NULL, "a second open is refused");

    char* levels[4] = {NULL, NULL, NULL, NULL};
    for (int level = 1; level <= 3; ++level) {
        CHECK(sudoku_hint_json(p, level, &levels[level]) == SUDOKU_OK, "hint at level %d", level);
        printf("hint %d: %s\n", level, levels[level]);
        CHECK(contains(levels[level], "\"technique\"") && contains(levels[level], "\"text\""),
              "level %d names the technique and has its text", level);
    }
    /* The nudge names neither the target cell nor the digit; the whole move does. */
    CHECK(!contains(levels[1], "\"cell\"") && !contains(levels[1], "\"value\""), "level 1 hides the move");
    CHECK(!contains(levels[2], "\"value\""), "level 2 hides the conclusion");
    CHECK(contains(levels[3], "\"value\"") && contains(levels[3], "\"cell\""), "level 3 gives the move");
    for (int level = 1; level <= 3; ++level) sudoku_free(levels[level]);
    CHECK(sudoku_hint_json(p, 4, &levels[0]) == SUDOKU_EARGUMENT, "level 4 is refused");

    char* text = NULL;
    CHECK(sudoku_hint_text(p, 3, &text) == SUDOKU_OK && text && *text, "the hint's sentence");
    printf("sentence: %s\n", text);
    fflush(stdout);
    sudoku_free(text);

    int solved = -1, cleared = -1, wrong = -1;
    CHECK(sudoku_state(p, &solved, &cleared, &wrong) == SUDOKU_OK && cleared == 1, "the board is cleared");
    CHECK(sudoku_accept(p) == SUDOKU_OK, "accept the hint");
    CHECK(sudoku_state(p, &solved, &cleared, &wrong) == SUDOKU_OK && cleared == 0 && solved == 0 && wrong == 0 &&
              filled(p) == givens + 1,
          "the accepted move is on the board");
    CHECK(sudoku_accept(p) == SUDOKU_ENOHINT, "an accepted hint is not accepted twice");
    CHECK(sudoku_undo(p) == SUDOKU_OK && filled(p) == givens, "undo the accepted move");
    CHECK(sudoku_redo(p) == SUDOKU_OK && filled(p) == givens + 1, "redo it");
    CHECK(sudoku_redo(p) == SUDOKU_EREFUSED, "nothing more to redo");
    CHECK(sudoku_set(p, 1, 5) == SUDOKU_EREFUSED && contains(sudoku_last_error(), "given"), "a given is kept");

    char* json = NULL;
    CHECK(sudoku_solve_json(p, &json) == SUDOKU_OK && contains(json, "\"solved\":true"), "solve by hints");
    printf("solve: %zu bytes of steps\n", strlen(json));
    sudoku_free(json);
    CHECK(sudoku_state(p, &solved, &cleared, &wrong) == SUDOKU_OK && solved == 1, "the board is solved");
    CHECK(sudoku_hint_json(p, 3, &json) == SUDOKU_OK && contains(json, "\"solved\":true"), "a solved board's hint");
    sudoku_free(json);
    CHECK(sudoku_restart(p) == SUDOKU_OK, "restart");
    CHECK(sudoku_state(p, &solved, &cleared, &wrong) == SUDOKU_OK && solved == 0 && filled(p) == givens,
          "restarted to the givens");
    sudoku_close(p);
    open_puzzle = NULL;

    /* Rating opens its own puzzle, so it needs the first one closed. */
    CHECK(sudoku_rate_json(kLine, &json) == SUDOKU_OK, "rate the line");
    printf("rate: %s\n", json);
    CHECK(contains(json, "\"solved\":true") && contains(json, "\"variant\":0") &&
              contains(json, "\"variantName\":\"classic\"") && contains(json, "\"difficulty\":"),
          "the rating's fields");
    sudoku_free(json);
    CHECK(sudoku_rate_json("12345", &json) == SUDOKU_EINVALID && *sudoku_last_error(), "a bad line is refused");
}

static void tour_generate(void) {
    char* text = NULL;
    CHECK(sudoku_generate("sum", 7, &text) == SUDOKU_OK && text, "generate a killer puzzle");
    printf("generated:\n%s", text);
    char* again = NULL;
    CHECK(sudoku_generate("6", 7, &again) == SUDOKU_OK && strcmp(text, again) == 0,
          "the same seed makes the same puzzle (code or name)");
    sudoku_free(again);
    CHECK(sudoku_generate("nonsense", 7, &again) == SUDOKU_EINVALID && contains(sudoku_last_error(), "variant"),
          "an unknown variant is refused");

    sudoku_puzzle* p = NULL;
    CHECK(sudoku_open_text(text, &p) == SUDOKU_OK, "open the generated text");
    open_puzzle = p;
    CHECK(sudoku_variant(p) == SUDOKU_SUM, "it is a killer");
    char* board = NULL;
    CHECK(sudoku_board_json(p, &board) == SUDOKU_OK && contains(board, "\"type\":\"sum\"") && contains(board, "\"sum\":"),
          "its board has cages with their totals");
    sudoku_free(board);
    char* exported = NULL;
    CHECK(sudoku_export(p, "text", &exported) == SUDOKU_OK && exported, "export as text");
    char* line = NULL;
    CHECK(sudoku_export(p, "line", &line) == SUDOKU_EUNSUPPORTED && line == NULL, "a line cannot hold cages");
    sudoku_close(p);
    open_puzzle = NULL;

    CHECK(sudoku_open_text(exported, &p) == SUDOKU_OK, "the export opens again");
    int cells = sudoku_cell_count(p);
    sudoku_close(p);
    CHECK(cells == 81, "with its 81 cells");
    sudoku_free(exported);
    sudoku_free(text);
}

/* This program's path, for the second process of the lock checks. */
static const char* self = NULL;

/* Opens dir without waiting for its lock, as a second program would; the result code. */
static int try_open(const char* dir) {
    sudoku_set_lock_wait(0);
    sudoku_puzzle* q = NULL;
    int code = sudoku_open_dir(dir, &q);
    if (code == SUDOKU_OK) sudoku_close(q);
    else printf("second process: %s\n", sudoku_last_error());
    return code;
}

/* Runs try_open(dir) in a new process of this program (through the emulator named by
   CAPI_TOUR_EMULATOR, when the tour itself runs under one); returns its result code. */
static int open_elsewhere(const char* dir) {
    fflush(stdout);
    char* args[16];
    int n = 0;
    char words[256] = "";
    const char* emulator = getenv("CAPI_TOUR_EMULATOR");
    if (emulator) strncpy(words, emulator, sizeof words - 1);
    for (char* w = strtok(words, " "); w && n < 12; w = strtok(NULL, " ")) args[n++] = w;
    args[n++] = (char*)self;
    args[n++] = (char*)"--try-open";
    args[n++] = (char*)dir;
    args[n] = NULL;
    pid_t child = 0;
    if (posix_spawnp(&child, args[0], NULL, NULL, args, environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

static void tour_dir(const char* dir) {
    sudoku_puzzle* p = NULL;
    CHECK(sudoku_open_dir(dir, &p) == SUDOKU_OK, "open the data directory %s", dir);
    open_puzzle = p;
    int cell = -1;
    for (int i = 0; i < sudoku_cell_count(p) && cell < 0; ++i) {
        int digit = 0, given = 0;
        sudoku_cell(p, i, &digit, &given);
        if (!given && digit == 0) cell = i;
    }
    CHECK(cell >= 0, "an empty cell");
    int solution = 0;
    CHECK(sudoku_solution(p, cell, &solution) == SUDOKU_OK && solution >= 1, "its solution digit");
    CHECK(sudoku_mark(p, cell, solution) == SUDOKU_OK, "mark it");
    uint32_t marks = 0, excluded = 0;
    CHECK(sudoku_marks(p, cell, &marks, &excluded) == SUDOKU_OK && marks == (1u << solution), "the mark is there");
    CHECK(sudoku_set(p, cell, solution) == SUDOKU_OK, "enter the digit");
    CHECK(open_elsewhere(dir) == SUDOKU_ELOCKED, "another process finds the directory locked");
    sudoku_close(p);
    open_puzzle = NULL;
    CHECK(open_elsewhere(dir) == SUDOKU_OK, "close released the lock");

    CHECK(sudoku_open_dir(dir, &p) == SUDOKU_OK, "reopen the directory");
    open_puzzle = p;
    int digit = 0, given = 0;
    CHECK(sudoku_cell(p, cell, &digit, &given) == SUDOKU_OK && digit == solution, "the entry was saved on close");
    CHECK(sudoku_undo(p) == SUDOKU_OK, "the saved history undoes it");
    CHECK(sudoku_cell(p, cell, &digit, &given) == SUDOKU_OK && digit == 0, "undone after reopening");
    char* json = NULL;
    CHECK(sudoku_play(p, "set 0 1; frobnicate", &json) == SUDOKU_EARGUMENT && json == NULL,
          "a script with an unknown command runs nothing");
    sudoku_close(p);
    open_puzzle = NULL;
    char* report = NULL;
    CHECK(sudoku_check(dir, &report) == SUDOKU_OK && report && *report == '\0', "the directory checks clean");
    sudoku_free(report);
}

int main(int argc, char** argv) {
    self = argv[0];
    if (argc == 3 && strcmp(argv[1], "--try-open") == 0) return try_open(argv[2]);
    printf("sudokucore %s\n", sudoku_version());
    tour_line();
    sudoku_close(open_puzzle);
    open_puzzle = NULL;
    tour_generate();
    sudoku_close(open_puzzle);
    open_puzzle = NULL;
    if (argc > 1) tour_dir(argv[1]);
    sudoku_close(open_puzzle);
    if (failures) {
        fprintf(stderr, "%d check(s) failed\n", failures);
        return 1;
    }
    printf("capi tour: all checks passed\n");
    return 0;
}
