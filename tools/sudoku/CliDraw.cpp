// The commands that draw: render (the board as the application shows it, into a PNG) and
// print (puzzles onto the pages of a PDF). Both are entries of libsudokucore, the full
// library.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>

#include "CliAnswers.h"
#include "CliCommands.h"
#include "sudokucore/sudokucore.h"

namespace {

// Receives what CLI11 parses for render. The initial values are the defaults, and those of device,
// theme and hintLevel also show in the help. size starts empty because its default depends on the
// device.
struct RenderOptions {
    std::string puzzle;
    std::string out;
    std::string device = "phone";
    std::string size;
    bool errors = false;
    bool hint = false;
    bool json = false;
    std::string theme = "light";
    int hintLevel = 3;
};

// Checks --size, resolves the board argument, then makes a single sudoku_render call. r holds
// c_str() pointers into o, so those strings must stay unchanged until the call returns.
int runRender(const RenderOptions& o) {
    sudoku_render_options r;
    sudoku_render_defaults(&r);
    // Width and height change only when --size is given; otherwise the values from
    // sudoku_render_defaults stand. "720x1280" gives 720 and 1280, while "720" fills only one
    // number and "0x1280" fails the positive test, so both end with kCliExitUsage.
    if (!o.size.empty() &&
        (std::sscanf(o.size.c_str(), "%dx%d", &r.width, &r.height) != 2 || r.width <= 0 || r.height <= 0))
        return cliFail(kCliExitUsage, "--size takes WxH, like 720x1280.");
    r.device = o.device.c_str();
    r.errors = o.errors ? 1 : 0;
    r.hint = o.hint ? 1 : 0;
    r.hint_level = o.hintLevel;
    r.theme = o.theme.c_str();
    // "-": the first puzzle of standard input.
    std::vector<CliPuzzleArg> args = cliPuzzleArgs({o.puzzle});
    if (args.empty()) return cliFail(kCliExitInvalidInput, "The board cannot be drawn.", "standard input holds no puzzle");
    // The address of layout is passed only with --json. Without it the library gets null and
    // layout is not read.
    char* layout = nullptr;
    if (sudoku_render(args[0].text.c_str(), o.out.c_str(), &r, o.json ? &layout : nullptr) != SUDOKU_OK) {
        CliError e = cliLastError();
        return cliFail(kCliExitInvalidInput, e.sentence, e.detail);
    }
    if (o.json) std::cout << cliTake(layout) << "\n";
    return kCliExitDone;
}

struct PrintOptions {
    std::vector<std::string> puzzles;
    std::string out;
    int perPage = 1;
    bool solutions = false;
};

// Resolves the arguments into puzzles and prints them with one library call. The counts come from
// args rather than o.puzzles, because a "-" stands for what standard input holds.
int runPrint(const PrintOptions& o) {
    std::vector<CliPuzzleArg> args = cliPuzzleArgs(o.puzzles);
    if (args.empty()) return cliFail(kCliExitUsage, "print needs at least one puzzle.");
    std::vector<const char*> texts;
    // These pointers belong to the strings in args, so args must not change before sudoku_print
    // returns. The order is the same in both, which lets failed index args later.
    for (const CliPuzzleArg& a : args) texts.push_back(a.text.c_str());
    // failed keeps -1 unless the library names the puzzle that stopped it.
    int pages = 0, failed = -1;
    const int code = sudoku_print(texts.data(), int(texts.size()), o.out.c_str(), o.perPage, o.solutions ? 1 : 0,
                                  &pages, &failed);
    // The program ends here: the caches printing filled go first.
    sudoku_print_release();
    if (code != SUDOKU_OK) {
        CliError e = cliLastError();
        // Only an index of 0 or more may be used on args; with -1 the message goes out without a
        // place in brackets.
        const std::string where = failed >= 0 ? args[size_t(failed)].where : std::string();
        return cliFail(kCliExitInvalidInput, e.sentence + (where.empty() ? "" : " (" + where + ")"), e.detail);
    }
    std::cout << o.out << ": " << args.size() << (args.size() == 1 ? " puzzle" : " puzzles") << " on " << pages
              << (pages == 1 ? " page" : " pages") << '\n';
    return kCliExitDone;
}

}  // namespace

// CLI11 stores parsed values through references to the fields of *o, after this function has
// returned. The lambda shares ownership of the options, so the caller must keep it from before
// parsing until it has run.
CliRun cliDefineRender(CLI::App& cmd) {
    auto o = std::make_shared<RenderOptions>();
    cmd.add_option("PUZZLE", o->puzzle,
                   "data directory holding caf.xml, a puzzle line or game id, or - for one on standard input")
        ->required();
    cmd.add_option("OUT", o->out, "PNG file to write")->required();
    cmd.add_option("--device", o->device, "phone or tablet")
        ->check(CLI::IsMember({"phone", "tablet"}))
        ->capture_default_str();
    cmd.add_option("--size", o->size, "window size in points, WxH (default 720x1280 phone, 1200x1600 tablet)");
    cmd.add_flag("--errors", o->errors, "show the error display of a check");
    cmd.add_flag("--hint", o->hint, "show the assistant's next move on the board and in its panel");
    cmd.add_option("--theme", o->theme, "the colour theme: light, dark or high-contrast")
        ->check(CLI::IsMember({"light", "dark", "high-contrast"}))
        ->capture_default_str();
    cmd.add_flag("--json", o->json,
                 "also print where every cell and control is drawn: {\"cells\": [{\"cell\", \"x\", \"y\", \"w\", "
                 "\"h\"}], \"controls\": [{\"control\", \"id\", \"x\", \"y\", \"w\", \"h\"}]} in frame pixels "
                 "from the top-left corner");
    cmd.add_option("--hint-level", o->hintLevel, "the level the hint is shown at: 1 the nudge, 2 the pattern, 3 the move")
        ->check(CLI::Range(1, 3))
        ->capture_default_str();
    return [o] { return runRender(*o); };
}

CliRun cliDefinePrint(CLI::App& c) {
    auto o = std::make_shared<PrintOptions>();
    c.add_option("PUZZLE", o->puzzles, "data directories, puzzle lines or game ids (- reads them from standard input)")
        ->required();
    c.add_option("-o,--output", o->out, "the PDF file to write")->required();
    // Another count, such as 3, is refused while parsing, before runPrint starts.
    c.add_option("--per-page", o->perPage, "puzzles on a page: 1, 2, 4 or 6")
        ->check(CLI::IsMember({1, 2, 4, 6}))
        ->capture_default_str();
    c.add_flag("--solutions", o->solutions, "the solutions on pages of their own after the puzzles");
    return [o] { return runPrint(*o); };
}
