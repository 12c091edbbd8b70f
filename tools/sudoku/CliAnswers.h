#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Where show, hint, solve, rate and export find their puzzles: a data directory, a puzzle
// line or game id given directly instead, or "-" for one of those per line of standard
// input. What each names is for the library to tell (sudoku_open).
struct CliPuzzleArg {
    // The directory, line or game id as given.
    std::string text;
    // Where it came from, for messages: "line 3 of standard input", else empty.
    std::string where;
};

// The puzzles the arguments name, in order: "-" stands for every line of standard input
// that is not blank or a "#" comment.
std::vector<CliPuzzleArg> cliPuzzleArgs(const std::vector<std::string>& args);

// Why a library call failed: the sentence of sudoku_last_error() and the reader's text on
// its lines below.
struct CliError {
    std::string sentence;
    std::string detail;
};
CliError cliLastError();

// The answers of a command to its puzzles, in turn. One puzzle is answered as always
// (JSON indented); several are answered text after text (with a blank line between when
// blankLines), or one JSON object a line, each in a process of its own (forked), so every
// answer is the one that puzzle alone gets (the block ids the core numbers per process
// among them). The exit code is the most serious of the answers' (the highest).
class CliAnswers {
public:
    CliAnswers(bool several, bool json, bool blankLines = true)
        : several_(several), json_(json), blankLines_(blankLines) {}
    bool several() const { return several_; }
    bool json() const { return json_; }

    // Runs the answer to the next puzzle (in a child process among several); it returns
    // its exit code.
    void next(const std::function<int()>& answer);
    // Prints one puzzle's answer (text without its last newline, or JSON); returns code.
    int answer(const std::string& text, int code) const;
    int answer(const nlohmann::json& object, int code) const;
    // A puzzle that cannot be used: said on standard error (where it came from first)
    // and, among several, as its answer too ("invalid: ..." or {"puzzle": ..., "error": ...}).
    int fail(const CliPuzzleArg& arg, int code, const CliError& error) const;
    int code() const { return code_; }

private:
    bool several_;
    bool json_;
    bool blankLines_;
    bool first_ = true;
    int code_ = 0;
};

struct sudoku_puzzle;

// A string the library returned, as a std::string (freed with sudoku_free; null is "").
std::string cliTake(char* text);

// The puzzle a command has open; closed without saving when it goes (a command saves
// with sudoku_save() first when it means to).
class CliPuzzle {
public:
    CliPuzzle() = default;
    ~CliPuzzle();
    CliPuzzle(const CliPuzzle&) = delete;
    CliPuzzle& operator=(const CliPuzzle&) = delete;
    sudoku_puzzle** out() { return &p_; }
    sudoku_puzzle* get() const { return p_; }

private:
    sudoku_puzzle* p_ = nullptr;
};

// Answers each puzzle the argument names (a data directory, a puzzle line or game id, or
// "-" for each line of standard input in turn), opened with sudoku_open_flags(flags): run
// gives the answer; the exit code is the most serious one.
int cliForEachPuzzle(const std::string& arg, bool json, int flags,
                     const std::function<int(sudoku_puzzle*, const CliAnswers&)>& run);
