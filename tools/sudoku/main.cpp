// sudoku: the command-line host of the core. Opens a puzzle's data directory exactly as
// the application does, without a view, to show, hint, solve and play it, and brings
// puzzles in from outside formats. Every command runs through the C API of the shared
// libraries (include/sudokucore/sudokucore.h).
#include <CLI/CLI.hpp>
#include <iostream>

#include "CliCommands.h"
#include "sudokucore/sudokucore.h"

namespace {

// The core's warnings (progress of another puzzle discarded, history entries dropped,
// unreadable progress) on standard error as they come.
void printWarning(const char* kind, const char* text, void*) { std::cerr << "sudoku: " << kind << ": " << text << '\n'; }

// Every subcommand, in the order --help lists them.
const CliSubcommand kSubcommands[] = {
    {"show", "print the board, its marks and its state", cliDefineShow},
    {"hint", "print the next move the assistant chooses (wrong entries first)", cliDefineHint},
    {"solve", "solve by hints: request, accept, request again", cliDefineSolve},
    {"play", "run commands on the puzzle, then close it (writes save.xml, queue.xml)", cliDefinePlay},
    {"rate", "grade puzzles by the assistant: difficulty, techniques with counts, steps, time", cliDefineRate},
    {"import", "write a caf.xml from an outside format", cliDefineImport},
    {"export", "write a puzzle in an outside format (line, sgt or text)", cliDefineExport},
    {"volume", "write the volume listing of a library of data directories", cliDefineVolume},
    {"check", "check a data directory (puzzle and progress files) or a puzzle file", cliDefineCheck},
    {"render", "draw the board as the application shows it into a PNG (writes nothing in DIR)", cliDefineRender},
    {"generate", "make new puzzles of a variant, unique and graded by the assistant", cliDefineGenerate},
    {"print", "draw puzzles (and their solutions) onto the pages of a PDF", cliDefinePrint},
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"sudoku: open a puzzle's data directory as the application does (or a puzzle line or game id); "
                 "show, hint, solve, play, rate, import, export and check puzzles"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("sudoku ") + sudoku_version());
    app.footer("Exit codes: 0 done or solved, 1 the assistant is stuck, 2 usage, 3 step limit reached, "
               "4 invalid input.");
    std::vector<std::pair<CLI::App*, CliRun>> commands;
    for (const auto& c : kSubcommands) {
        CLI::App* command = app.add_subcommand(c.name, c.help);
        commands.emplace_back(command, c.define(*command));
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
        return cliFail(kCliExitUsage, e.what(), "Run 'sudoku --help' or 'sudoku COMMAND --help' for the usage.");
    }

    sudoku_set_warning_handler(printWarning, nullptr);
    for (const auto& [command, run] : commands)
        if (*command) return run();
    return kCliExitUsage;
}
