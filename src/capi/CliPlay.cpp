/*
 * Runs typed commands against the board of an open session. cliParseCommands cuts a script into
 * commands, and cliRunCommand takes one of them, has cliFindVerb match its first word and word
 * count against the table in cliPlayVerbs, and calls the handler of that row. A handler checks its
 * words, then either calls the board or records a refusal in the result. The board is the state
 * they share: a change, an open history group or a current hint left by one command is what the
 * next one meets, so order matters.
 */
#include "CliPlay.h"

#include <sstream>

#include "CliBoardText.h"
#include "CliOutput.h"
#include "CliSession.h"
#include "CliSolve.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

namespace {

using Result = CliCommandResult;

// Returns void so that a handler, itself void, can refuse and leave in one statement: return
// fail(r, ...).
void fail(Result& r, std::string why) {
    r.ok = false;
    r.error = std::move(why);
}

// The words of each alternative of a verb's arguments: "ROW COL | CELL" -> {2, 1}.
std::vector<size_t> arities(const char* arguments) {
    std::vector<size_t> out;
    std::istringstream words(arguments);
    size_t n = 0;
    for (std::string w; words >> w;) {
        if (w == "|") {
            out.push_back(n);
            n = 0;
        } else {
            ++n;
        }
    }
    // No bar follows the last alternative, so its count is added here. Empty argument text
    // therefore gives {0}, which fits a verb typed alone, such as "undo".
    out.push_back(n);
    return out;
}

// Without arguments the name stands alone, with no trailing space that would show in messages or
// upset the column widths.
std::string usage(const CliPlayVerb& v) {
    std::string a = v.arguments;
    return *v.arguments ? std::string(v.name) + " " + a : std::string(v.name);
}

// CELL as words[1]; false (with the reason in r) when it names no cell.
bool cellOf(const VxSudModelBoard& b, const CliCommand& c, int& cell, Result& r) {
    std::string error;
    cell = cliParseCell(b, c.words[1], error);
    if (cell < 0) fail(r, error);
    return cell >= 0;
}

// CELL and DIGIT as words[1] and words[2]; the digit must be one of the board's.
bool cellAndDigit(const VxSudModelBoard& b, const CliCommand& c, int& cell, int& digit, Result& r) {
    if (!cellOf(b, c, cell, r)) return false;
    digit = cliParseDigit(c.words[2]);
    // 0 stands for an empty cell, so digits run from 1 to getValuesCount() - 1. With a count of
    // 10, 9 passes and 10 is refused.
    if (digit >= 1 && digit < b.getValuesCount()) return true;
    fail(r, "'" + c.words[2] + "' is not a digit of this board (1 to " +
                std::string(1, cliDigitSymbol(b.getValuesCount() - 1)) + ")");
    return false;
}

// A negative initial value marks a given; 0 or more leaves the cell to the player. The name is the
// cell as typed, used only in the message.
bool notGiven(const VxSudModelBoard& b, int cell, const std::string& name, Result& r) {
    if (b.getCellInitial(cell) >= 0) return true;
    fail(r, "cell " + name + " holds a given digit");
    return false;
}

void doSet(CliSession& s, const CliCommand& c, Result& r) {
    VxSudModelBoard& b = *s.board();
    int cell = -1, digit = 0;
    // The order of the tests matters: cellAndDigit fills in cell, which is still -1 before it, and
    // notGiven then looks that cell up on the board.
    if (cellAndDigit(b, c, cell, digit, r) && notGiven(b, cell, c.words[1], r)) b.setCellCurrent(cell, digit, true, nullptr);
}

void doErase(CliSession& s, const CliCommand& c, Result& r) {
    VxSudModelBoard& b = *s.board();
    int cell = -1;
    // Erasing is entering 0, the value of an empty cell, through the same board call that doSet
    // uses.
    if (cellOf(b, c, cell, r) && notGiven(b, cell, c.words[1], r)) b.setCellCurrent(cell, 0, true, nullptr);
}

void doMark(CliSession& s, const CliCommand& c, Result& r) {
    VxSudModelBoard& b = *s.board();
    int cell = -1, digit = 0;
    if (!cellAndDigit(b, c, cell, digit, r)) return;
    // Marks go only into empty cells, so a digit already there is a refusal and the board stays as
    // it was.
    if (b.getCellDigit(cell) != 0) return fail(r, "cell " + c.words[1] + " is filled");
    b.addPencilMark(digit, cell, true);
}

void doUnmark(CliSession& s, const CliCommand& c, Result& r) {
    VxSudModelBoard& b = *s.board();
    int cell = -1, digit = 0;
    if (!cellAndDigit(b, c, cell, digit, r)) return;
    if (!b.hasPencilMark(digit, cell)) return fail(r, "cell " + c.words[1] + " has no pencil mark " + c.words[2]);
    b.removePencilMark(digit, cell, true);
}

void doExclude(CliSession& s, const CliCommand& c, Result& r) {
    VxSudModelBoard& b = *s.board();
    int cell = -1, digit = 0;
    if (cellAndDigit(b, c, cell, digit, r)) b.userExcludedPencilMark(digit, cell, true);
}

void doInclude(CliSession& s, const CliCommand& c, Result& r) {
    VxSudModelBoard& b = *s.board();
    int cell = -1, digit = 0;
    if (!cellAndDigit(b, c, cell, digit, r)) return;
    if (!b.excludedPencilMarksForCell(cell)->containsValue(digit))
        return fail(r, "digit " + c.words[2] + " is not excluded in cell " + c.words[1]);
    b.userRemovedExcludedPencilMark(digit, cell);
}

void doAutofill(CliSession& s, const CliCommand&, Result&) { s.board()->autofilMarks(); }

void doGroupStart(CliSession& s, const CliCommand&, Result&) { s.board()->startHistoryGroup(); }

void doGroupEnd(CliSession& s, const CliCommand&, Result& r) {
    // Closing needs an earlier group-start that is still open; without one the command is refused
    // before the board's history is touched.
    if (!s.board()->getIsInGroupUpdate()) return fail(r, "no history group is open");
    s.board()->endHistoryGroup();
}

void doUndo(CliSession& s, const CliCommand&, Result& r) {
    if (!s.board()->hasUndo()) return fail(r, "nothing to undo");
    s.board()->undo(false);
}

void doRedo(CliSession& s, const CliCommand&, Result& r) {
    if (!s.board()->hasRedo()) return fail(r, "nothing to redo");
    s.board()->redo();
}

void doRestart(CliSession& s, const CliCommand&, Result&) { s.board()->clear(); }

void doSolve(CliSession& s, const CliCommand&, Result&) { s.board()->solve(); }

void doHint(CliSession& s, const CliCommand&, Result& r) {
    CliHintAnswer a = cliAnswerHint(*s.board());
    r.text = a.text;
    r.result = a.json;
}

void doReveal(CliSession& s, const CliCommand& c, Result& r) {
    VxSudModelBoard& b = *s.board();
    int cell = -1;
    if (!cellOf(b, c, cell, r)) return;
    // A negative answer means no hint was made. Otherwise the board now holds the revealed digit
    // as its current hint, which is read back below for the output and which a following "accept"
    // can commit.
    if (b.revealCellHint(cell) < 0) return fail(r, c.words[1] + " is not an empty cell of a puzzle with a known solution");
    r.text = cliHintText(b, *b.getCurrentMoveHintData());
    r.result = cliHintJson(b, *b.getCurrentMoveHintData());
}

void doAccept(CliSession& s, const CliCommand&, Result& r) {
    VxSudModelBoard& b = *s.board();
    engine::RefPtr<SudNextMoveHintData> h(b.getCurrentMoveHintData());
    if (!h) return fail(r, "there is no hint to accept (ask for one with 'hint')");
    // The hint is put into words before it is committed, because both calls also take the board
    // and would otherwise describe it as it stands after the move.
    r.text = cliHintText(b, *h);
    r.result = cliHintJson(b, *h);
    b.commitHintMove(h.get(), true);
}

void doSelect(CliSession& s, const CliCommand& c, Result& r) {
    VxSudModelBoard& b = *s.board();
    // Two words are the verb and a CELL. Any other count reaching this handler is three, ROW and
    // COL, since cliFindVerb lets only those two forms through.
    if (c.words.size() == 2) {
        int cell = -1, row = 0, col = 0;
        if (!cellOf(b, c, cell, r)) return;
        b.getCellRowCol(cell, row, col);
        b.setSelectedCell(row, col);
        return;
    }
    // Players count from 1 and the board from 0, so "1 9" becomes row 0, column 8. Anything that
    // parses to less than 1 turns negative here and is refused below.
    int row = cliParseDigit(c.words[1]) - 1, col = cliParseDigit(c.words[2]) - 1;
    if (row < 0 || col < 0 || row >= b.getRowsCount() || col >= b.getColsCount())
        return fail(r, "row " + c.words[1] + ", column " + c.words[2] + " is outside the board");
    b.setSelectedCell(row, col);
}

void doShow(CliSession& s, const CliCommand&, Result& r) {
    r.text = cliBoardText(s);
    r.result = cliBoardJson(s);
}

}  // namespace

// The argument text is more than help: cliFindVerb counts its words to decide what may run, and
// handlers index c.words without checking its size. Change a row's arguments and its handler
// together. The table is built once and kept, so pointers into it from cliFindVerb stay valid.
const std::vector<CliPlayVerb>& cliPlayVerbs() {
    static const std::vector<CliPlayVerb> verbs = {
        {"set", "CELL DIGIT", "enter a digit (not on a given)", doSet},
        {"erase", "CELL", "empty a cell the player filled", doErase},
        {"mark", "CELL DIGIT", "add a pencil mark to an empty cell", doMark},
        {"unmark", "CELL DIGIT", "remove a pencil mark", doUnmark},
        {"exclude", "CELL DIGIT", "exclude a digit from a cell", doExclude},
        {"include", "CELL DIGIT", "take an exclusion back", doInclude},
        {"autofill", "", "fill every empty cell's pencil marks with its possible digits", doAutofill},
        {"group-start", "", "open a history group: what follows is undone as one step", doGroupStart},
        {"group-end", "", "close the history group", doGroupEnd},
        {"undo", "", "undo the last step", doUndo},
        {"redo", "", "redo the step undone last", doRedo},
        {"restart", "", "clear the board back to its givens", doRestart},
        {"solve", "", "fill in the solution", doSolve},
        {"hint", "", "ask the assistant for the next move", doHint},
        {"reveal", "CELL", "show the solution's digit of one empty cell as the current hint", doReveal},
        {"accept", "", "commit the current hint as one undo step", doAccept},
        {"select", "ROW COL | CELL", "select a cell (row and column from 1)", doSelect},
        {"show", "", "print the board", doShow},
    };
    return verbs;
}

// Needs at least one word in the command, which cliParseCommands ensures by dropping empty pieces.
const CliPlayVerb* cliFindVerb(const CliCommand& c, std::string& error) {
    for (const auto& v : cliPlayVerbs()) {
        if (c.words[0] != v.name) continue;
        // The verb itself is a word too, hence n + 1: "set C4 5" has three words for the two
        // arguments of CELL DIGIT.
        for (size_t n : arities(v.arguments))
            if (c.words.size() == n + 1) return &v;
        std::string alternatives = usage(v);
        // Repeats the verb before each alternative: "select ROW COL | CELL" becomes "select ROW
        // COL, or select CELL". The inserted text holds no bar, so the loop ends.
        for (size_t at; (at = alternatives.find(" | ")) != std::string::npos;)
            alternatives.replace(at, 3, std::string(", or ") + v.name + " ");
        error = "usage: " + alternatives;
        return nullptr;
    }
    std::string names;
    for (const auto& v : cliPlayVerbs()) names += (names.empty() ? "" : ", ") + std::string(v.name);
    error = "unknown command '" + c.words[0] + "' (" + names + ")";
    return nullptr;
}

std::string cliPlayVerbsHelp() {
    size_t width = 0;
    // A first pass finds the longest usage, so that the second can pad each one to that width plus
    // two spaces and line up the help texts.
    for (const auto& v : cliPlayVerbs()) width = std::max(width, usage(v).size());
    std::string out;
    for (const auto& v : cliPlayVerbs()) {
        std::string u = usage(v);
        out += "  " + u + std::string(width + 2 - u.size(), ' ') + v.help + "\n";
    }
    return out;
}

std::string cliPlayVerbsMarkdown() {
    std::string out = "| command | what it does |\n| --- | --- |\n";
    for (const auto& v : cliPlayVerbs()) {
        std::string u = usage(v);
        // A bare bar would start a new table column, so alternatives become separate code spans:
        // `select ROW COL` or `select CELL`.
        for (size_t at; (at = u.find(" | ")) != std::string::npos;) u.replace(at, 3, "` or `" + std::string(v.name) + " ");
        out += "| `" + u + "` | " + v.help + " |\n";
    }
    return out;
}

std::vector<CliCommand> cliParseCommands(const std::string& script) {
    std::vector<CliCommand> out;
    std::stringstream all(script);
    std::string piece;
    while (std::getline(all, piece, ';')) {
        CliCommand c;
        std::istringstream words(piece);
        for (std::string w; words >> w;) c.words.push_back(w);
        if (c.words.empty()) continue;
        // The text is rebuilt from the words, so extra blanks vanish: "  set   C4 5 " is kept as
        // "set C4 5".
        for (size_t i = 0; i < c.words.size(); ++i) c.text += (i ? " " : "") + c.words[i];
        out.push_back(std::move(c));
    }
    return out;
}

// The result starts out as ok with no output, so a handler that has nothing to refuse or print can
// leave it alone. An unknown verb or wrong word count comes back as a failed result and the
// session is not touched.
CliCommandResult cliRunCommand(CliSession& session, const CliCommand& c) {
    CliCommandResult r;
    std::string error;
    const CliPlayVerb* verb = cliFindVerb(c, error);
    if (!verb) {
        fail(r, error);
        return r;
    }
    verb->run(session, c, r);
    return r;
}
