// The export command: a puzzle written out in an outside format.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "CliAnswers.h"
#include "CliCommands.h"
#include "sudokucore/sudokucore.h"

namespace {

struct ExportOptions {
    std::string puzzle;
    std::string format = "text";
    std::string out;
};

// Collects the text of every puzzle in memory and hands it over once, at the end. An error on the
// third of three puzzles therefore returns before the first two reach the output.
int runExport(const ExportOptions& o) {
    std::vector<CliPuzzleArg> puzzles = cliPuzzleArgs({o.puzzle});
    if (puzzles.empty()) return cliFail(kCliExitInvalidInput, "Standard input holds no puzzle.");
    // All or nothing: a puzzle that cannot be written leaves nothing printed or written.
    std::string all;
    // One argument can give several puzzles, since "-" takes one per line of standard input. Their
    // order is kept in the output.
    for (const CliPuzzleArg& p : puzzles) {
        char* out = nullptr;
        if (sudoku_export_puzzle(p.text.c_str(), o.format.c_str(), &out) != SUDOKU_OK) {
            CliError e = cliLastError();
            // The place is put before the sentence only when the argument has one, so that a bad
            // line among many can be found.
            return cliFail(kCliExitInvalidInput, (p.where.empty() ? "" : p.where + ": ") + e.sentence, e.detail);
        }
        // Text puzzles, several lines each, are set apart by a blank line.
        if (!all.empty() && o.format == "text") all += '\n';
        // The exported text is appended as it comes; apart from the blank line for text, no
        // separator is added.
        all += cliTake(out);
    }
    if (o.out.empty()) {
        std::cout << all;
        return kCliExitDone;
    }
    // With -o nothing goes to standard output, and a failed write is reported like a failed
    // export, with kCliExitInvalidInput.
    if (sudoku_write_file(o.out.c_str(), all.c_str()) != SUDOKU_OK) {
        CliError e = cliLastError();
        return cliFail(kCliExitInvalidInput, e.sentence, e.detail);
    }
    return kCliExitDone;
}

}  // namespace

CliRun cliDefineExport(CLI::App& cmd) {
    // Shared with the returned lambda, because CLI11 fills these fields after this function has
    // ended.
    auto o = std::make_shared<ExportOptions>();
    cmd.add_option("PUZZLE", o->puzzle,
                   "data directory holding caf.xml, a puzzle line or game id, or - for one of those per line of "
                   "standard input")
        ->required();
    cmd.add_option("--format", o->format, "line, sgt or text (the formats import reads)")
        ->check(CLI::IsMember({"line", "sgt", "text"}))
        ->capture_default_str();
    cmd.add_option("-o,--output", o->out, "file to write (default: standard output)");
    cmd.footer("Writes the puzzle itself (its givens, not the player's entries). line holds classic, mini and mega\n"
               "grids; sgt square grids with boxes or regions, both diagonals and cages covering every cell; text\n"
               "every variant. A puzzle the format cannot express is refused (exit 4) and nothing is written.");
    return [o] { return runExport(*o); };
}
