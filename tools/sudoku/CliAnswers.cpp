/*
 * Collects the puzzles named by an argument or by the lines of standard input, and prints an
 * answer for each. cliForEachPuzzle drives this: it reads the whole list first, then hands
 * CliAnswers::next one closure per puzzle. With "-" that closure runs in a forked child, so the
 * puzzle is opened there and a failure's message is read in the same process that caused it. The
 * parent learns only the exit status and keeps the highest one.
 */
#include "CliAnswers.h"

#include <algorithm>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

#include "CliCommands.h"
#include "sudokucore/sudokucore.h"

namespace {

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

std::vector<CliPuzzleArg> cliPuzzleArgs(const std::vector<std::string>& args) {
    std::vector<CliPuzzleArg> puzzles;
    bool readInput = false;
    for (const std::string& arg : args) {
        if (arg != "-") {
            puzzles.push_back({arg, std::string()});
            continue;
        }
        if (readInput) continue;  // standard input is read once
        readInput = true;
        int number = 0;
        for (std::string line; std::getline(std::cin, line);) {
            // Counted before blank and comment lines are dropped, so the number matches the line
            // in the input.
            ++number;
            std::string text = trimmed(line);
            if (text.empty() || text[0] == '#') continue;
            puzzles.push_back({text, "line " + std::to_string(number) + " of standard input"});
        }
    }
    return puzzles;
}

CliError cliLastError() {
    const std::string said = sudoku_last_error();
    const size_t end = said.find('\n');
    if (end == std::string::npos) return {said, std::string()};
    return {said.substr(0, end), said.substr(end + 1)};
}

void CliAnswers::next(const std::function<int()>& answer) {
    if (several_ && !json_ && blankLines_ && !first_) std::cout << '\n';
    first_ = false;
    int code = -1;
    if (several_) {
        // Text still buffered at the fork would be copied into the child and printed twice.
        std::cout.flush();
        std::cerr.flush();
        pid_t child = ::fork();
        if (child == 0) {
            int status = answer();
            // _exit flushes no streams, so the answer has to be written out before it.
            std::cout.flush();
            std::cerr.flush();
            ::_exit(status);
        }
        int status = 0;
        // A child ended by a signal counts as invalid input, and the puzzles after it are still
        // answered.
        if (child > 0 && ::waitpid(child, &status, 0) == child)
            code = WIFEXITED(status) ? WEXITSTATUS(status) : int(kCliExitInvalidInput);
    }
    // One puzzle, or no process could be made: answered here.
    if (code < 0) code = answer();
    // Answers ending 3, 4 and 3 give 4.
    code_ = std::max(code_, code);
}

int CliAnswers::answer(const std::string& text, int code) const {
    std::cout << text << (text.empty() || text.back() != '\n' ? "\n" : "");
    return code;
}

int CliAnswers::answer(const nlohmann::json& object, int code) const {
    std::cout << (several_ ? object.dump() : object.dump(2)) << '\n';
    return code;
}

int CliAnswers::fail(const CliPuzzleArg& arg, int code, const CliError& error) const {
    cliFail(code, (arg.where.empty() ? "" : arg.where + ": ") + error.sentence, error.detail);
    if (!several_) return code;
    if (json_) std::cout << nlohmann::json{{"puzzle", arg.text}, {"error", error.sentence}}.dump() << '\n';
    else std::cout << (blankLines_ ? "" : arg.text + ": ") << "invalid: " << error.sentence << '\n';
    return code;
}

std::string cliTake(char* text) {
    std::string s = text ? text : "";
    sudoku_free(text);
    return s;
}

CliPuzzle::~CliPuzzle() { sudoku_close_unsaved(p_); }

int cliForEachPuzzle(const std::string& arg, bool json, int flags,
                     const std::function<int(sudoku_puzzle*, const CliAnswers&)>& run) {
    // A single line of input still counts as several, so the output's form does not depend on how
    // many lines arrive.
    const bool stdinLines = arg == "-";
    std::vector<CliPuzzleArg> puzzles = cliPuzzleArgs({arg});
    if (puzzles.empty()) return cliFail(kCliExitInvalidInput, "Standard input holds no puzzle.");
    CliAnswers answers(stdinLines, json);
    for (const CliPuzzleArg& p : puzzles) {
        answers.next([&] {
            // Closed when the closure returns, which in a child comes before _exit.
            CliPuzzle puzzle;
            if (sudoku_open_flags(p.text.c_str(), flags, puzzle.out()) != SUDOKU_OK)
                return answers.fail(p, kCliExitInvalidInput, cliLastError());
            return run(puzzle.get(), answers);
        });
    }
    return answers.code();
}
