#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

class VxGenPuzzle;
class VxSudModelBoard;

// One puzzle opened from a data directory through the core's own lifecycle (factory,
// records, board, history), as the application opens it, without a view. Reads and
// writes only the files of that directory.
class CliSession {
public:
    // echoWarnings: the core's warnings (progress discarded, history entries dropped)
    // go to the warning handler as they come (cliSetWarningHandler).
    explicit CliSession(bool echoWarnings = true);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // Opens DIR/caf.xml with DIR/save.xml and DIR/queue.xml, and selects the cell of the
    // view's cursor in DIR/gui.xml. Fails, with a plain sentence in error and the reader's
    // text in detail, when the directory has no readable, valid puzzle.
    // readingOnly: the puzzle is only read (shown, checked, hinted): it opens without the
    // directory's lock, so a player who has it open does not make the command wait, and
    // closing writes nothing.
    bool open(const std::string& dir, std::string& error, std::string& detail, bool readingOnly = false);
    // Writes the selected cell as the cursor of "gui.xml" (when it is not the one the open
    // found) and posts the closing
    // notification, so "save.xml" and "queue.xml" are written; returns what could not be
    // written (empty when all was saved).
    std::vector<std::string> closeAndSave();

    // How long open() waits for a directory another process holds, in seconds (10 at
    // first: another command finishes within moments).
    static double& lockWaitSeconds();

    VxGenPuzzle* puzzle() const { return puzzle_.get(); }
    VxSudModelBoard* board() const { return board_; }
    const std::string& dir() const { return dir_; }
    // Log lines the core wrote while the session was open (warnings and errors).
    const std::vector<engine::LogLine>& log() const { return log_; }

private:
    void echo(const engine::LogLine& line) const;
    // The selection from and into the view's state file; saving answers an error or "".
    void loadSelection();
    void noteSelection();
    std::string saveSelection();
    // Opened only to be read: nothing is written, the view's state neither.
    bool readingOnly_ = false;
    // The selected cell as the open left it.
    int32_t openedRow_ = -1;
    int32_t openedCol_ = -1;

    bool echoWarnings_;
    bool opening_ = false;
    std::string dir_;
    engine::RefPtr<VxGenPuzzle> puzzle_;
    VxSudModelBoard* board_ = nullptr;
    std::vector<engine::LogLine> log_;
};

// Where the warnings and errors of sessions that echo them go ("warning" or "error", and
// the reason in plain words): the C API's caller decides (the CLI prints them). None: they
// stay in the sessions' logs.
using CliWarningHandler = std::function<void(const char* kind, const std::string& text)>;
void cliSetWarningHandler(CliWarningHandler handler);

// The record-level problems of a puzzle file: unreadable, not XML, refused by the
// record reader, or breaking the data limits. Empty when the board can be built from it.
std::vector<std::string> cliReadPuzzleProblems(const std::string& file);
// A reason the core logged, without the name of the function that found it.
std::string cliPlainReason(const std::string& text);

// A cell named by its index ("17") or its grid position ("C4": column letter, row from 1).
// Returns the index, or -1 with the reason in error.
int cliParseCell(const VxSudModelBoard& board, const std::string& text, std::string& error);
// The grid position name of a cell ("C4").
std::string cliCellName(const VxSudModelBoard& board, int cell);
// The symbol of a digit: 1-9, then A, B, ... for 10 and up.
char cliDigitSymbol(int digit);
// A digit from its symbol or decimal text; -1 when it is none.
int cliParseDigit(const std::string& text);
