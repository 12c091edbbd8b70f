// The C API's entries of libsudokucore, the full library: drawing a puzzle as the
// application shows it (GL ES 2.0, offscreen) and printing puzzles (cairo).
#include <string>
#include <vector>

#include "CliHost.h"
#include "CliPrint.h"
#include "CliRender.h"
#include "SudokuCApiInternal.h"
#include "sudokucore/sudokucore.h"

extern "C" {

void sudoku_render_defaults(sudoku_render_options* o) {
    if (!o) return;
    *o = sudoku_render_options{};
    // Value-initialising clears the rest: a width and height of 0 take the device's default size,
    // and errors and hint are off.
    o->device = "phone";
    o->hint_level = 3;
    o->theme = "light";
}

int sudoku_render(const char* puzzle, const char* png, const sudoku_render_options* o, char** layout) {
    if (!puzzle || !png || !o) return sudokuCApiFail(SUDOKU_EARGUMENT, "A puzzle, a PNG file and the options are needed.");
    // Null strings fall back to the defaults, so a zeroed struct passes the device and theme
    // checks. It still fails below, because a hint_level of 0 lies outside 1 to 3.
    const std::string device = o->device ? o->device : "phone", theme = o->theme ? o->theme : "light";
    if (device != "phone" && device != "tablet") return sudokuCApiFail(SUDOKU_EARGUMENT, "A device is phone or tablet.");
    if (theme != "light" && theme != "dark" && theme != "high-contrast")
        return sudokuCApiFail(SUDOKU_EARGUMENT, "A theme is light, dark or high-contrast.");
    if (o->hint_level < 1 || o->hint_level > 3) return sudokuCApiFail(SUDOKU_EARGUMENT, "A hint's level is 1, 2 or 3.");
    if (o->width < 0 || o->height < 0) return sudokuCApiFail(SUDOKU_EARGUMENT, "A window size is positive.");
    // Checked after the arguments, so a bad argument is reported as such even while the API is
    // busy.
    if (sudokuCApiBusy()) return SUDOKU_EBUSY;
    CliRenderOptions options;
    options.dir = puzzle;
    options.out = png;
    options.device = device;
    options.width = o->width;
    options.height = o->height;
    options.errors = o->errors != 0;
    options.hint = o->hint != 0;
    options.hintLevel = o->hint_level;
    options.theme = theme;
    std::string error, drawn;
    // A null layout tells cliRender to skip collecting frames; drawn then stays empty.
    if (cliRender(options, sudokuCApiHost(), error, layout ? &drawn : nullptr) != 0)
        return sudokuCApiFail(SUDOKU_EINVALID, "The board cannot be drawn.", error);
    return sudokuCApiGive(drawn, layout);
}

int sudoku_print(const char* const* puzzles, int count, const char* pdf, int perPage, int solutions, int* pages,
                 int* failed) {
    // Reset ahead of every check, so a return before cliPrint leaves -1 and not an index from an
    // earlier call.
    if (failed) *failed = -1;
    if (!puzzles || count < 0 || !pdf) return sudokuCApiFail(SUDOKU_EARGUMENT, "The puzzles and a PDF file are needed.");
    if (perPage != 1 && perPage != 2 && perPage != 4 && perPage != 6)
        return sudokuCApiFail(SUDOKU_EARGUMENT, "A page holds 1, 2, 4 or 6 puzzles.");
    if (sudokuCApiBusy()) return SUDOKU_EBUSY;
    sudokuCApiHost();
    std::vector<std::string> texts;
    // The whole list is copied before printing starts, so a null entry ends the call before
    // cliPrint runs.
    for (int i = 0; i < count; ++i) {
        if (!puzzles[i]) return sudokuCApiFail(SUDOKU_EARGUMENT, "Puzzle " + std::to_string(i) + " is null.");
        texts.emplace_back(puzzles[i]);
    }
    int made = 0, bad = -1;
    CliPuzzleError error;
    if (!cliPrint(texts, pdf, perPage, solutions != 0, made, bad, error)) {
        // The index also picks the error code: bad = 2 reports puzzle 2 with SUDOKU_EINVALID,
        // while a bad still at -1 means no single puzzle was at fault and gives SUDOKU_EIO.
        if (failed) *failed = bad;
        return sudokuCApiFail(bad >= 0 ? SUDOKU_EINVALID : SUDOKU_EIO, error.sentence, error.detail);
    }
    // Written on success only; after a failure the caller's value is unchanged.
    if (pages) *pages = made;
    return sudokuCApiOk();
}

void sudoku_print_release(void) { cliPrintRelease(); }

}  // extern "C"
