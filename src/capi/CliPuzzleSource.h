#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CliScratchDir.h"
#include "CliSession.h"
#include "sudoku/import/VxSudImport.h"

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
    // echoWarnings: the core's warnings are passed on as they come (see
    // cliSetWarningHandler), not only kept in the session's log.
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
