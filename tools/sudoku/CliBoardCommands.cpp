// The commands that open one puzzle's board: show, hint, solve and play.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "CliBoardText.h"
#include "CliCommands.h"
#include "CliOutput.h"
#include "CliPlay.h"
#include "CliPuzzleSource.h"
#include "CliSession.h"
#include "CliSolve.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

using nlohmann::json;

namespace {

const char* kDirHelp = "data directory holding caf.xml";
const char* kPuzzleHelp =
    "data directory holding caf.xml, a puzzle line or game id, or - for one of those per line of standard input";
const char* kPuzzleFooter =
    "An existing directory is a data directory; other text is a game id when it holds a ':', else a puzzle\n"
    "line (nothing is written for it). With -, each line is answered in turn as it would be alone: text\n"
    "answers apart by a blank line, --json answers one object a line; the exit code is the most serious one.";

// Opens DIR and runs the command on it; a directory that holds no usable puzzle is invalid input.
int withSession(const std::string& dir, const std::function<int(CliSession&)>& run) {
    CliSession s;
    std::string error, detail;
    if (!s.open(dir, error, detail)) return cliFail(kCliExitInvalidInput, error, detail);
    return run(s);
}

// Answers each puzzle the argument names: a data directory (opened in place), a puzzle
// line or game id (opened from a scratch folder), or "-" (each line of standard input in
// turn). run gives the answer; the exit code is the most serious one.
// readingOnly: the command writes nothing into a data directory (see CliSession::open).
int forEachPuzzle(const std::string& arg, bool json, const std::function<int(CliSession&, const CliAnswers&)>& run,
                  bool readingOnly) {
    const bool stdinLines = arg == "-";
    std::vector<CliPuzzleArg> puzzles = cliPuzzleArgs({arg});
    if (puzzles.empty()) return cliFail(kCliExitInvalidInput, "Standard input holds no puzzle.");
    CliAnswers answers(stdinLines, json);
    for (const CliPuzzleArg& p : puzzles) {
        answers.next([&] {
            CliOpenPuzzle puzzle;
            CliPuzzleError error;
            if (!puzzle.open(p.text, false, error, readingOnly)) return answers.fail(p, kCliExitInvalidInput, error);
            return run(puzzle.session(), answers);
        });
    }
    return answers.code();
}

// The moves were made but could not be kept: says which file and why (exit 4).
int reportSaveErrors(const std::vector<std::string>& errors, int code) {
    if (errors.empty()) return code;
    std::string detail;
    for (const auto& e : errors) detail += (detail.empty() ? "" : "\n") + e;
    return cliFail(kCliExitInvalidInput, "The progress was not saved.", detail);
}

struct ShowOptions {
    std::string puzzle;
    bool json = false;
    bool marks = false;
    std::string color = "auto";
};

int runShow(const ShowOptions& o) {
    const bool color = o.color == "always" || (o.color == "auto" && cliColorWanted());
    return forEachPuzzle(o.puzzle, o.json, [&](CliSession& s, const CliAnswers& answers) {
        if (o.json) return answers.answer(cliBoardJson(s), kCliExitDone);
        return answers.answer(cliBoardText(s, {o.marks, color}), kCliExitDone);
    }, true);
}

struct HintOptions {
    std::string puzzle;
    bool json = false;
    int level = 3;
};

int runHint(const HintOptions& o) {
    return forEachPuzzle(o.puzzle, o.json, [&](CliSession& s, const CliAnswers& answers) {
        CliHintAnswer a = cliAnswerHint(*s.board(), o.level);
        if (o.json) return answers.answer(a.json, a.code);
        return answers.answer(a.text, a.code);
    }, true);
}

struct SolveOptions {
    std::string puzzle;
    bool json = false;
    int maxSteps = 5000;
    bool save = false;
    bool printSolution = false;
};

// The puzzle's solution as one line, a digit per cell in cell order (the line format).
std::string solutionLine(const VxSudModelBoard& b) {
    std::string line;
    for (int i = 0; i < b.getCellsCount(); ++i) line += cliDigitSymbol(std::abs(b.getCellSolution(i)));
    return line;
}

int runSolve(const SolveOptions& o) {
    // Progress is kept only in a data directory.
    if (o.save && !cliIsPuzzleDirectory(o.puzzle))
        return cliFail(kCliExitUsage, "--save needs a data directory; a puzzle line, game id or - has none.");
    return forEachPuzzle(o.puzzle, o.json, [&](CliSession& s, const CliAnswers& answers) {
        VxSudModelBoard& b = *s.board();
        if (o.printSolution) {
            if (o.json) return answers.answer(json{{"solution", solutionLine(b)}}, kCliExitDone);
            return answers.answer(solutionLine(b), kCliExitDone);
        }
        std::string text;
        CliSolveResult r = cliSolveByHints(b, o.maxSteps, [&](const SudNextMoveHintData& h, int step) {
            if (!o.json) text += std::to_string(step) + ". " + cliHintText(b, h) + "\n";
        });
        std::vector<std::string> saveErrors = o.save ? s.closeAndSave() : std::vector<std::string>{};
        int code = r.solved ? kCliExitDone : r.limitReached ? kCliExitStepLimit : kCliExitStuck;
        if (o.json) {
            return answers.answer(json{{"solved", r.solved}, {"steps", r.steps}, {"limitReached", r.limitReached},
                                       {"wrongCells", r.wrongCells}},
                                  reportSaveErrors(saveErrors, code));
        }
        const size_t n = r.steps.size();
        if (!r.wrongCells.empty())
            text += cliWrongCellsText(b, r.wrongCells) + "\nnot solved: the board holds wrong digits\n";
        else if (r.solved)
            text += "solved after " + std::to_string(n) + " steps\n";
        else if (r.limitReached)
            text += "step limit reached after " + std::to_string(n) + " steps; the assistant has more moves\n";
        else
            text += "stuck after " + std::to_string(n) + " steps: the assistant finds no next move\n" + cliBoardText(s);
        return answers.answer(text, reportSaveErrors(saveErrors, code));
    }, !o.save);
}

struct PlayOptions {
    std::string dir;
    std::string script;
    bool json = false;
};

int runPlay(const PlayOptions& o) {
    auto commands = cliParseCommands(o.script);
    if (commands.empty()) return cliFail(kCliExitUsage, "--do holds no commands.");
    // The whole script is checked before anything runs, so a typo changes nothing.
    for (const auto& c : commands) {
        std::string error;
        if (!cliFindVerb(c, error)) return cliFail(kCliExitUsage, "'" + c.text + "' is not a play command.", error);
    }
    return withSession(o.dir, [&](CliSession& s) {
        bool allOk = true;
        json outputs = json::array();
        for (const auto& c : commands) {
            CliCommandResult r = cliRunCommand(s, c);
            allOk = allOk && r.ok;
            if (o.json) {
                json out{{"command", c.text}, {"ok", r.ok}};
                if (!r.ok) out["error"] = r.error;
                if (!r.result.is_null()) out["result"] = r.result;
                outputs.push_back(out);
            } else if (!r.ok) {
                std::cout << c.text << ": " << r.error << '\n';
            } else if (!r.text.empty()) {
                std::cout << r.text << (r.text.back() == '\n' ? "" : "\n");
            }
        }
        if (o.json) std::cout << outputs.dump(2) << '\n';
        if (!allOk)
            return cliFail(kCliExitInvalidInput, "Some commands could not apply; nothing was saved.");
        return reportSaveErrors(s.closeAndSave(), kCliExitDone);
    });
}

// --max-steps: a whole number, 0 or more, said plainly when it is not.
CLI::Validator stepCount() {
    return CLI::Validator(
        [](std::string& text) {
            bool digits = !text.empty() && text.size() <= 9;
            for (char c : text) digits = digits && c >= '0' && c <= '9';
            return digits ? std::string() : "a whole number from 0 to 999999999 is needed, not '" + text + "'";
        },
        "N");
}

}  // namespace

CliRun cliDefineShow(CLI::App& cmd) {
    auto o = std::make_shared<ShowOptions>();
    cmd.add_option("PUZZLE", o->puzzle, kPuzzleHelp)->required();
    cmd.footer(kPuzzleFooter);
    cmd.add_flag("--json", o->json, "print JSON");
    cmd.add_flag("--marks", o->marks, "draw each empty cell as a small grid of its pencil marks");
    cmd.add_option("--color", o->color, "colours on a terminal: auto (unless NO_COLOR is set), always or never")
        ->check(CLI::IsMember({"auto", "always", "never"}))
        ->capture_default_str();
    return [o] { return runShow(*o); };
}

CliRun cliDefineHint(CLI::App& cmd) {
    auto o = std::make_shared<HintOptions>();
    cmd.add_option("PUZZLE", o->puzzle, kPuzzleHelp)->required();
    cmd.footer(kPuzzleFooter);
    cmd.add_flag("--json", o->json, "print JSON (every level's text in \"levels\")");
    cmd.add_option("--level", o->level,
                   "1 a nudge (the technique's family and where to look), 2 the technique and its pattern, 3 the whole move")
        ->check(CLI::Range(1, 3))
        ->capture_default_str();
    return [o] { return runHint(*o); };
}

CliRun cliDefineSolve(CLI::App& cmd) {
    auto o = std::make_shared<SolveOptions>();
    cmd.add_option("PUZZLE", o->puzzle, kPuzzleHelp)->required();
    cmd.footer(kPuzzleFooter);
    cmd.add_flag("--json", o->json, "print JSON");
    cmd.add_option("--max-steps", o->maxSteps, "stop after this many steps (exit 3 when moves remain)")
        ->check(stepCount())
        ->capture_default_str();
    cmd.add_flag("--save", o->save, "write save.xml and queue.xml of the data directory afterwards");
    cmd.add_flag("--print-solution", o->printSolution, "print the solution, a digit per cell in cell order, and stop")
        ->excludes("--save");
    return [o] { return runSolve(*o); };
}

CliRun cliDefinePlay(CLI::App& cmd) {
    auto o = std::make_shared<PlayOptions>();
    cmd.add_option("DIR", o->dir, kDirHelp)->required();
    cmd.add_option("--do", o->script, "commands separated by ';'")->required();
    cmd.add_flag("--json", o->json, "print JSON");
    cmd.footer("Commands:\n" + cliPlayVerbsHelp() +
               "CELL is a cell index (from 0) or a grid position like C4 (column letter, row from 1); digits\n"
               "above 9 are written A, B, ... When a command cannot apply the rest still run, nothing is\n"
               "saved and the exit code is 4.");
    return [o] { return runPlay(*o); };
}
