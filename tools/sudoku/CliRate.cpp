// The rate command: how hard puzzles are for the assistant, many at once.
#include <CLI/CLI.hpp>
#include <memory>

#include "CliAnswers.h"
#include "CliCommands.h"
#include "sudokucore/sudokucore.h"

namespace {

// CLI11 writes the parsed arguments straight into these fields, and they are read once the command
// runs. The default step limit of 5000 is also what the help shows.
struct RateOptions {
    std::vector<std::string> puzzles;
    bool json = false;
    int maxSteps = 5000;
};

// Answers the puzzles in argument order. One that fails does not end the loop, and the returned
// code is the highest of the individual ones.
int runRate(const RateOptions& o) {
    std::vector<CliPuzzleArg> puzzles = cliPuzzleArgs(o.puzzles);
    if (puzzles.empty()) return cliFail(kCliExitInvalidInput, "Standard input holds no puzzle.");
    // Always one answer per puzzle: JSON lines, or a text answer of two lines each.
    CliAnswers answers(true, o.json, false);
    for (const CliPuzzleArg& p : puzzles) {
        // Because the answers object is set up for several puzzles, this runs in a forked child
        // even for a single one, so only its output and exit code come back.
        answers.next([&] {
            char* out = nullptr;
            const int code = sudoku_rate(p.text.c_str(), o.maxSteps, o.json ? 1 : 0, &out);
            // Without output there is nothing to print, so the library's last error becomes this
            // puzzle's answer. A puzzle that got stuck or hit the limit but has output goes on
            // below and is printed with its own exit code.
            if (!out) return answers.fail(p, kCliExitInvalidInput, cliLastError());
            const int exit = code == SUDOKU_OK ? kCliExitDone : code == SUDOKU_ELIMIT ? kCliExitStepLimit : kCliExitStuck;
            if (o.json) return answers.answer(nlohmann::json::parse(cliTake(out)), exit);
            return answers.answer(cliTake(out), exit);
        });
    }
    return answers.code();
}

}  // namespace

// CLI11 keeps references to the option fields after this function has returned. The returned
// closure shares ownership of them, so they live until the run.
CliRun cliDefineRate(CLI::App& cmd) {
    auto o = std::make_shared<RateOptions>();
    cmd.add_option("PUZZLE", o->puzzles,
                   "data directories, puzzle lines or game ids, and - for one of those per line of standard input")
        ->required();
    cmd.add_flag("--json", o->json, "print JSON lines, one object per puzzle");
    cmd.add_option("--max-steps", o->maxSteps, "give up a solve after this many steps (exit 3)")
        ->check(CLI::Range(0, 999999999))
        ->capture_default_str();
    cmd.footer("Solves each puzzle by hints from its givens (a data directory's progress is left out) and says\n"
               "its difficulty (1 to 7, as import grades it), its rating (one decimal, from 1.0 for last digits\n"
               "only to 11 for the deepest forcing nets: the hardest step, each rated as the easiest step its\n"
               "position offered, and a tenth for each further hard step up to four), the steps, the time and the techniques used with their counts. Exit 0 when every puzzle was solved, 1 when the assistant got stuck on one, 3 when\n"
               "the step limit stopped one, 4 when one cannot be read.");
    return [o] { return runRate(*o); };
}
