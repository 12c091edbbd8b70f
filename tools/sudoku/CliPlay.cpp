/*
 * Splits a play script into commands and runs them one by one against the board of a session. Each
 * command is checked in full before it touches the board: first its word count, then its cell and
 * digit, then whether the move is possible in the current state. A failed check comes back as a
 * result holding the reason, and the board has not been changed. State such as the undo history
 * and the current hint lives in the board, so commands depend on those run before them.
 */
#include "CliPlay.h"

#include <sstream>

#include "CliOutput.h"
#include "CliSession.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

namespace {

CliCommandResult fail(std::string why) {
    CliCommandResult r;
    r.ok = false;
    r.error = std::move(why);
    return r;
}

// words includes the verb, so "set A1 5" has 3 words for n = 2. This must pass before words[1] or
// words[2] is read. r is written only on failure.
bool needWords(const CliCommand& c, size_t n, const char* usage, CliCommandResult& r) {
    if (c.words.size() == n + 1) return true;
    r = fail(std::string("usage: ") + usage);
    return false;
}

// Parses CELL and, when wanted, DIGIT; checks the digit is one of the board's.
bool cellAndDigit(const VxSudModelBoard& b, const CliCommand& c, int& cell, int* digit, CliCommandResult& r) {
    std::string error;
    cell = cliParseCell(b, c.words[1], error);
    // A negative cell means the text could not be resolved, and error then holds the reason.
    if (cell < 0) {
        r = fail(error);
        return false;
    }
    if (digit) {
        *digit = cliParseDigit(c.words[2]);
        // The values count includes 0, the empty cell, so a board with digits 1 to 9 has a count
        // of 10 and its highest digit is one less.
        if (*digit < 1 || *digit >= b.getValuesCount()) {
            r = fail("'" + c.words[2] + "' is not a digit of this board (1 to " + std::to_string(b.getValuesCount() - 1) + ")");
            return false;
        }
    }
    return true;
}

// A negative initial value marks a cell the player may fill; others belong to the puzzle and must
// not be set or erased.
bool notGiven(const VxSudModelBoard& b, int cell, const std::string& name, CliCommandResult& r) {
    if (b.getCellInitial(cell) < 0) {
        r = fail("cell " + name + " holds a given digit");
        return false;
    }
    return true;
}

}  // namespace

// Only ';' ends a command; a line break is plain white space between words. "set A1 5; ; undo"
// gives two commands, as empty pieces are dropped. That guarantees each command at least one word,
// which cliRunCommand relies on. text is the command with single spaces.
std::vector<CliCommand> cliParseCommands(const std::string& script) {
    std::vector<CliCommand> out;
    std::stringstream all(script);
    std::string piece;
    while (std::getline(all, piece, ';')) {
        CliCommand c;
        std::istringstream words(piece);
        for (std::string w; words >> w;) c.words.push_back(w);
        if (c.words.empty()) continue;
        for (size_t i = 0; i < c.words.size(); ++i) c.text += (i ? " " : "") + c.words[i];
        out.push_back(std::move(c));
    }
    return out;
}

// Needs a session with a board and a command with at least one word. The branches either return a
// failure or fall through to the shared return, with text and result filled only by those that
// have something to show.
CliCommandResult cliRunCommand(CliSession& session, const CliCommand& c) {
    VxSudModelBoard& b = *session.board();
    const std::string& verb = c.words[0];
    CliCommandResult r;
    int cell = -1, digit = 0;

    if (verb == "set") {
        // The order matters: the word count protects the indexing in cellAndDigit, which in turn
        // finds the cell that notGiven looks up.
        if (!needWords(c, 2, "set CELL DIGIT", r) || !cellAndDigit(b, c, cell, &digit, r) ||
            !notGiven(b, cell, c.words[1], r))
            return r;
        b.setCellCurrent(cell, digit, true, nullptr);
    } else if (verb == "erase") {
        if (!needWords(c, 1, "erase CELL", r) || !cellAndDigit(b, c, cell, nullptr, r) ||
            !notGiven(b, cell, c.words[1], r))
            return r;
        // Erasing is setting the digit 0, the value of an empty cell.
        b.setCellCurrent(cell, 0, true, nullptr);
    } else if (verb == "mark" || verb == "unmark" || verb == "exclude" || verb == "include") {
        // The four verbs share one form, so the usage text is built from the verb itself.
        std::string usage = verb + " CELL DIGIT";
        if (!needWords(c, 2, usage.c_str(), r) || !cellAndDigit(b, c, cell, &digit, r)) return r;
        if (verb == "mark") {
            if (b.getCellDigit(cell) != 0) return fail("cell " + c.words[1] + " is filled");
            b.addPencilMark(digit, cell, true);
        } else if (verb == "unmark") {
            if (!b.hasPencilMark(digit, cell)) return fail("cell " + c.words[1] + " has no pencil mark " + c.words[2]);
            b.removePencilMark(digit, cell, true);
        } else if (verb == "exclude") {
            b.userExcludedPencilMark(digit, cell, true);
        } else {
            // Taking back an exclusion that was not made is reported instead of passing silently.
            if (!b.excludedPencilMarksForCell(cell)->containsValue(digit))
                return fail("digit " + c.words[2] + " is not excluded in cell " + c.words[1]);
            b.userRemovedExcludedPencilMark(digit, cell);
        }
    } else if (verb == "autofill") {
        if (!needWords(c, 0, "autofill", r)) return r;
        b.autofilMarks();
    } else if (verb == "group-start") {
        if (!needWords(c, 0, "group-start", r)) return r;
        b.startHistoryGroup();
    } else if (verb == "group-end") {
        if (!needWords(c, 0, "group-end", r)) return r;
        // Without an open group there is nothing to close, so the call is refused before it
        // reaches the board.
        if (!b.getIsInGroupUpdate()) return fail("no history group is open");
        b.endHistoryGroup();
    } else if (verb == "undo") {
        if (!needWords(c, 0, "undo", r)) return r;
        if (!b.hasUndo()) return fail("nothing to undo");
        b.undo(false);
    } else if (verb == "redo") {
        if (!needWords(c, 0, "redo", r)) return r;
        if (!b.hasRedo()) return fail("nothing to redo");
        b.redo();
    } else if (verb == "restart") {
        if (!needWords(c, 0, "restart", r)) return r;
        b.clear();
    } else if (verb == "solve") {
        if (!needWords(c, 0, "solve", r)) return r;
        b.solve();
    } else if (verb == "hint") {
        if (!needWords(c, 0, "hint", r)) return r;
        // The category is asked for first and the hint read afterwards. Both must be there: a
        // negative category or a null hint means no next move.
        int category = b.getNextMoveHintCategory();
        SudNextMoveHintData* h = b.getCurrentMoveHintData();
        if (category < 0 || !h) return fail("the assistant finds no next move");
        r.text = cliHintText(b, *h);
        r.result = cliHintJson(b, *h);
    } else if (verb == "accept") {
        if (!needWords(c, 0, "accept", r)) return r;
        // Uses the hint the board currently holds and does not search for one, so 'hint' has to
        // come first. The RefPtr keeps the hint alive while it is committed.
        engine::RefPtr<SudNextMoveHintData> h(b.getCurrentMoveHintData());
        if (!h) return fail("there is no hint to accept (ask for one with 'hint')");
        // Text and JSON are made before the commit, while the board is still in the state the hint
        // describes.
        r.text = cliHintText(b, *h);
        r.result = cliHintJson(b, *h);
        b.commitHintMove(h.get(), true);
    } else if (verb == "select") {
        // The word count chooses the form: "select B3" names a cell, "select 2 3" a row and a
        // column.
        if (c.words.size() == 2) {
            if (!cellAndDigit(b, c, cell, nullptr, r)) return r;
            int row = 0, col = 0;
            b.getCellRowCol(cell, row, col);
            b.setSelectedCell(row, col);
        } else {
            if (!needWords(c, 2, "select ROW COL (from 1), or select CELL", r)) return r;
            // Players count from 1 and the board from 0, so "select 2 3" selects row 1, column 2.
            // A 0 becomes -1 and fails the range test below.
            int row = cliParseDigit(c.words[1]) - 1, col = cliParseDigit(c.words[2]) - 1;
            if (row < 0 || col < 0 || row >= b.getRowsCount() || col >= b.getColsCount())
                return fail("row " + c.words[1] + ", column " + c.words[2] + " is outside the board");
            b.setSelectedCell(row, col);
        }
    } else if (verb == "show") {
        if (!needWords(c, 0, "show", r)) return r;
        r.text = cliBoardText(session);
        r.result = cliBoardJson(session);
    } else {
        // The list repeats the verbs of the branches above, so a new verb has to be added in both
        // places.
        return fail("unknown command '" + verb +
                    "' (set, erase, mark, unmark, exclude, include, autofill, group-start, group-end, undo, redo, "
                    "restart, solve, hint, accept, select, show)");
    }
    return r;
}
