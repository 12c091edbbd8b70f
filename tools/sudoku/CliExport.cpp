// The export command: a puzzle written out in an outside format.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "CliCommands.h"
#include "CliPuzzleFormats.h"
#include "CliPuzzleSource.h"
#include "engine/base/FileUtils.h"

namespace {

struct ExportOptions {
    std::string puzzle;
    std::string format = "text";
    std::string out;
};

// Formats every puzzle into one string first; output starts only after the loop has ended without
// a failure.
int runExport(const ExportOptions& o) {
    std::vector<CliPuzzleArg> puzzles = cliPuzzleArgs({o.puzzle});
    if (puzzles.empty()) return cliFail(kCliExitInvalidInput, "Standard input holds no puzzle.");
    // All or nothing: a puzzle that cannot be written leaves nothing printed or written.
    std::string all;
    for (const CliPuzzleArg& p : puzzles) {
        VxSudImportResult result;
        CliPuzzleError error;
        // Reading comes before formatting, so a bad puzzle and a format that cannot hold a good
        // one give different messages. Where the argument carries a position, that prefixes the
        // message.
        if (!cliReadPuzzle(p.text, result, error))
            return cliFail(kCliExitInvalidInput, (p.where.empty() ? "" : p.where + ": ") + error.sentence, error.detail);
        std::string text, reason;
        if (!cliFormatPuzzle(o.format, result.puzzle, text, reason))
            return cliFail(kCliExitInvalidInput,
                           (p.where.empty() ? "" : p.where + ": ") + "The " + o.format + " format cannot express " +
                               (cliIsPuzzleDirectory(p.text) ? "the puzzle in " + p.text : "this puzzle") + ".",
                           reason);
        // Formatted text may or may not end in a newline. Adding the missing one keeps the next
        // puzzle from running on in the same line.
        if (!text.empty() && text.back() != '\n') text += '\n';
        // Text puzzles, several lines each, are set apart by a blank line.
        if (!all.empty() && o.format == "text") all += '\n';
        all += text;
    }
    // Without -o the text goes to standard output and the file step below is skipped.
    if (o.out.empty()) {
        std::cout << all;
        return kCliExitDone;
    }
    std::string error;
    if (!engine::FileUtils::writeFileAtomically(o.out, all, &error))
        return cliFail(kCliExitInvalidInput, o.out + " cannot be written.", error);
    return kCliExitDone;
}

}  // namespace

CliRun cliDefineExport(CLI::App& cmd) {
    // CLI11 keeps references to these fields and fills them while parsing, after this function has
    // returned. The shared pointer captured by the returned lambda keeps them alive until the
    // command runs.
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
