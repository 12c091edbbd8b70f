#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliScratchDir.h"
#include "CliSession.h"
#include "sudoku/import/VxSudImport.h"

// Where show, hint, solve, rate and export find their puzzles: a data directory, a puzzle
// line or game id given directly instead, or "-" for one of those per line of standard
// input. An existing directory is always a data directory; any other text is a game id
// when it holds a ':', else a puzzle line.
struct CliPuzzleArg {
    // The directory, line or game id as given.
    std::string text;
    // Where it came from, for messages: "line 3 of standard input", else empty.
    std::string where;
};

// The puzzles the arguments name, in order: "-" stands for every line of standard input
// that is not blank or a "#" comment.
std::vector<CliPuzzleArg> cliPuzzleArgs(const std::vector<std::string>& args);
// Whether any argument is "-".
bool cliReadsStandardInput(const std::vector<std::string>& args);
// Whether the text names a data directory (an existing directory).
bool cliIsPuzzleDirectory(const std::string& text);

// A failure to find or open a puzzle: a plain sentence and the reader's text.
struct CliPuzzleError {
    std::string sentence;
    std::string detail;
};

// The puzzle itself (layout, givens, blocks, solution): read from DIR/caf.xml, or parsed
// from the line or game id and solved by the exact solver (exactly one solution).
bool cliReadPuzzle(const std::string& text, VxSudImportResult& result, CliPuzzleError& error);

// An open puzzle: a data directory opened in place, or a line or game id opened from a
// scratch data directory that goes with it, so nothing is written anywhere.
class CliOpenPuzzle {
public:
    // echoWarnings: the core's warnings are printed on standard error as they come (the
    // CLI); the C API keeps them in the session's log instead.
    explicit CliOpenPuzzle(bool echoWarnings = true) : echoWarnings_(echoWarnings) {}
    // puzzleOnly: a data directory too is opened from a scratch copy of its "caf.xml"
    // alone, without the player's progress.
    bool open(const std::string& text, bool puzzleOnly, CliPuzzleError& error, bool readingOnly = false);
    // A puzzle in one of the import formats ("line", "sgt", "text"), opened from a scratch
    // data directory.
    bool openImported(const std::string& format, const std::string& text, CliPuzzleError& error);
    CliSession& session() { return *session_; }
    // Opened from a scratch directory (nothing it saves is kept).
    bool isScratch() const { return scratch_ != nullptr; }

private:
    // Writes the puzzle file into the scratch directory and opens it there.
    bool openScratch(const VxSudImportResult& result, CliPuzzleError& error);

    bool echoWarnings_;
    std::unique_ptr<CliScratchDir> scratch_;
    std::unique_ptr<CliSession> session_;
};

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
    int fail(const CliPuzzleArg& arg, int code, const CliPuzzleError& error) const;
    int code() const { return code_; }

private:
    bool several_;
    bool json_;
    bool blankLines_;
    bool first_ = true;
    int code_ = 0;
};
