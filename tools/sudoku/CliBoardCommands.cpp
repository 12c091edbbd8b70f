// The commands that open one puzzle's board: show, hint, solve and play.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "CliAnswers.h"
#include "CliCommands.h"
#include "sudokucore/sudokucore.h"

using nlohmann::json;

namespace {

const char* kDirHelp = "data directory holding caf.xml";
const char* kPuzzleHelp =
    "data directory holding caf.xml, a puzzle line or game id, or - for one of those per line of standard input";
const char* kPuzzleFooter =
    "An existing directory is a data directory; other text is a game id when it holds a ':', else a puzzle\n"
    "line (nothing is written for it). With -, each line is answered in turn as it would be alone: text\n"
    "answers apart by a blank line, --json answers one object a line; the exit code is the most serious one.";

// A library call's failure that the answers cannot tell: said on standard error.
int failWithLastError(int code) {
    CliError e = cliLastError();
    return cliFail(code, e.sentence, e.detail);
}

// The exit code of a solve or hint the library answered with code.
int exitOf(int code) {
    // Reaching the step limit and getting stuck are outcomes with an answer of their own, so each
    // has its own exit code; any other failure counts as invalid input.
    switch (code) {
    case SUDOKU_OK: return kCliExitDone;
    case SUDOKU_ELIMIT: return kCliExitStepLimit;
    case SUDOKU_ESTUCK: return kCliExitStuck;
    default: return kCliExitInvalidInput;
    }
}

struct ShowOptions {
    std::string puzzle;
    bool json = false;
    bool marks = false;
    std::string color = "auto";
};

// Whether the board's text is drawn in colours: on a terminal unless NO_COLOR is set or
// the terminal is dumb.
bool colorWanted() {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    // NO_COLOR counts only when it holds text; set but empty, it leaves colours on.
    if (noColor && *noColor) return false;
    if (term && std::string(term) == "dumb") return false;
    return ::isatty(STDOUT_FILENO) == 1;
}

int runShow(const ShowOptions& o) {
    // "always" skips colorWanted(), so it draws colours even into a pipe or with NO_COLOR set.
    const bool color = o.color == "always" || (o.color == "auto" && colorWanted());
    const int flags = (o.marks ? SUDOKU_TEXT_MARKS : 0) | (color ? SUDOKU_TEXT_COLOR : 0);
    return cliForEachPuzzle(o.puzzle, o.json, SUDOKU_OPEN_READ_ONLY, [&](sudoku_puzzle* p, const CliAnswers& answers) {
        char* out = nullptr;
        const int code = o.json ? sudoku_board_json(p, &out) : sudoku_board_text(p, flags, &out);
        if (code != SUDOKU_OK) return failWithLastError(kCliExitInvalidInput);
        // Parsed again rather than printed as it came, so that answer() can choose the layout:
        // indented for one puzzle, a single line among several.
        if (o.json) return answers.answer(json::parse(cliTake(out)), kCliExitDone);
        return answers.answer(cliTake(out), kCliExitDone);
    });
}

struct HintOptions {
    std::string puzzle;
    bool json = false;
    int level = 3;
};

int runHint(const HintOptions& o) {
    return cliForEachPuzzle(o.puzzle, o.json, SUDOKU_OPEN_READ_ONLY, [&](sudoku_puzzle* p, const CliAnswers& answers) {
        char* out = nullptr;
        const int code = o.json ? sudoku_hint_json(p, o.level, &out) : sudoku_hint_text(p, o.level, &out);
        // Being stuck still yields a hint answer, so it goes on to be printed and shows only in
        // the exit code.
        if (code != SUDOKU_OK && code != SUDOKU_ESTUCK) return failWithLastError(kCliExitInvalidInput);
        if (o.json) return answers.answer(json::parse(cliTake(out)), exitOf(code));
        return answers.answer(cliTake(out), exitOf(code));
    });
}

struct SolveOptions {
    std::string puzzle;
    bool json = false;
    int maxSteps = 5000;
    bool save = false;
    bool printSolution = false;
};

// Whether the text names an existing directory (a data directory).
bool isDirectory(const std::string& path) {
    // stat follows symbolic links, so a link to a directory counts as one.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes the progress of the open data directory; a failure is said (exit 4), else code.
int saveProgress(sudoku_puzzle* p, int code) {
    // A good save keeps the exit code of the work before it: a solve stopped at its step limit
    // still ends with 3 after saving.
    if (sudoku_save(p) == SUDOKU_OK) return code;
    return failWithLastError(kCliExitInvalidInput);
}

int runSolve(const SolveOptions& o) {
    // Progress is kept only in a data directory.
    if (o.save && !isDirectory(o.puzzle))
        return cliFail(kCliExitUsage, "--save needs a data directory; a puzzle line, game id or - has none.");
    // Only a run that will save opens the puzzle for writing.
    const int flags = o.save ? 0 : SUDOKU_OPEN_READ_ONLY;
    return cliForEachPuzzle(o.puzzle, o.json, flags, [&](sudoku_puzzle* p, const CliAnswers& answers) {
        char* out = nullptr;
        // Returns before any solving, so the step limit plays no part here.
        if (o.printSolution) {
            if (sudoku_solution_text(p, &out) != SUDOKU_OK) return failWithLastError(kCliExitInvalidInput);
            if (o.json) return answers.answer(json{{"solution", cliTake(out)}}, kCliExitDone);
            return answers.answer(cliTake(out), kCliExitDone);
        }
        const int solved = sudoku_solve_steps(p, o.maxSteps, o.json ? 1 : 0, &out);
        // The return code cannot tell failure here, since a solve that hit the limit or got stuck
        // also returns something other than SUDOKU_OK; a missing answer does.
        if (!out) return failWithLastError(kCliExitInvalidInput);
        const std::string answer = cliTake(out);
        // Saved before the answer is printed, because the exit code depends on it. When the save
        // fails, the answer still appears, with the invalid-input code in place of the solve's
        // own.
        const int code = o.save ? saveProgress(p, exitOf(solved)) : exitOf(solved);
        if (o.json) return answers.answer(json::parse(answer), code);
        return answers.answer(answer, code);
    });
}

struct PlayOptions {
    std::string dir;
    std::string script;
    bool json = false;
};

// Works on one data directory in this process, without cliForEachPuzzle, and prints its own
// answer. The order is check, open, play, print, save; each early return leaves the directory's
// progress unsaved, since CliPuzzle closes without saving.
int runPlay(const PlayOptions& o) {
    // A script of nothing but blanks and separators, such as " ; ;", is refused as a usage error.
    if (o.script.find_first_not_of(" \t\r\n;") == std::string::npos) return cliFail(kCliExitUsage, "--do holds no commands.");
    // The whole script is checked before anything runs, so a typo changes nothing.
    if (sudoku_play_check(o.script.c_str()) != SUDOKU_OK) return failWithLastError(kCliExitUsage);
    CliPuzzle puzzle;
    if (sudoku_open_dir(o.dir.c_str(), puzzle.out()) != SUDOKU_OK) return failWithLastError(kCliExitInvalidInput);
    char* out = nullptr;
    const int code = o.json ? sudoku_play(puzzle.get(), o.script.c_str(), &out)
                            : sudoku_play_text(puzzle.get(), o.script.c_str(), &out);
    if (code == SUDOKU_EARGUMENT) return failWithLastError(kCliExitUsage);
    const std::string answer = cliTake(out);
    // Printed before the code is judged, so a script that applied only in part still shows its
    // result.
    if (o.json) std::cout << json::parse(answer).dump(2) << '\n';
    else std::cout << answer;
    // Saving is all or nothing: if one of three commands cannot apply, the other two have changed
    // only the puzzle in memory, and that is dropped on closing.
    if (code != SUDOKU_OK)
        return cliFail(kCliExitInvalidInput, "Some commands could not apply; nothing was saved.");
    return saveProgress(puzzle.get(), kCliExitDone);
}

// --max-steps: a whole number, 0 or more, said plainly when it is not.
CLI::Validator stepCount() {
    // CLI11 takes an empty string from the check as acceptance and any other text as the error to
    // show.
    return CLI::Validator(
        [](std::string& text) {
            // Nine digits at most keeps the value within a 32-bit int, as 999999999 is below
            // 2147483647. The text "-5" fails on its sign, and "1000000000" on its length.
            bool digits = !text.empty() && text.size() <= 9;
            for (char c : text) digits = digits && c >= '0' && c <= '9';
            return digits ? std::string() : "a whole number from 0 to 999999999 is needed, not '" + text + "'";
        },
        "N");
}

}  // namespace

// Only declares the options; parsing fills them in after this returns. CLI11 keeps references to
// the fields of o, so they must outlive this call: the returned closure holds a share of o and has
// to be kept until parsing and the run are over. The other cliDefine functions rely on the same
// arrangement.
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
    cmd.add_flag("--json", o->json, "print JSON: what the level tells, with the text of each level up to it in \"levels\"");
    // The range check lets runHint pass the level to the library without testing it again.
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
    // excludes() looks the other option up by name, so --save must be added before this line. The
    // two clash because printing the solution returns before anything is saved.
    cmd.add_flag("--print-solution", o->printSolution, "print the solution, a digit per cell in cell order, and stop")
        ->excludes("--save");
    return [o] { return runSolve(*o); };
}

CliRun cliDefinePlay(CLI::App& cmd) {
    auto o = std::make_shared<PlayOptions>();
    cmd.add_option("DIR", o->dir, kDirHelp)->required();
    cmd.add_option("--do", o->script, "commands separated by ';'")->required();
    cmd.add_flag("--json", o->json, "print JSON");
    // The command list comes from the library that also checks and runs the script; only the notes
    // on cells, digits and failures are written here.
    cmd.footer("Commands:\n" + std::string(sudoku_play_help()) +
               "CELL is a cell index (from 0) or a grid position like C4 (column letter, row from 1); digits\n"
               "above 9 are written A, B, ... When a command cannot apply the rest still run, nothing is\n"
               "saved and the exit code is 4.");
    return [o] { return runPlay(*o); };
}
