// The C interface of include/sudokucore/sudokucore.h: the puzzle handle (open, board,
// play, hints, solve, export). The `sudoku` program runs every command through it.
#include "sudokucore/sudokucore.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliBoardText.h"
#include "CliHost.h"
#include "CliOutput.h"
#include "CliPlay.h"
#include "CliPuzzleFormats.h"
#include "CliPuzzleSource.h"
#include "CliSession.h"
#include "CliSolve.h"
#include "SudokuCApiInternal.h"
#include "engine/base/FileUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/generate/VxSudGenerator.h"
#include "sudoku/import/VxSudImport.h"
#include "sudoku/import/VxSudImportText.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudHintText.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

using nlohmann::json;

// Turns C calls into work on a single puzzle session and reports failures as a code plus a stored
// text. An opening call fills a new handle through openWith and records it in openPuzzle; calls
// that read or change the board then pass through boardOf, which refuses a pointer other than that
// one. Moves become command words for cliRunCommand, while hints and solves go through the
// command-line functions and come back as text or JSON. Returned texts are heap copies that the
// caller releases with sudoku_free. Closing saves first, then forgets the handle and deletes it,
// and only then can another puzzle be opened.
struct sudoku_puzzle {
    // Owned by the handle: boardOf and sessionOf reach the session through it, and deleting the
    // handle ends that session.
    CliOpenPuzzle open{true};
    // The data directory whose progress is saved: one opened in place, not only to be
    // read (empty otherwise).
    std::string dir;
};

namespace {

// Kept per thread, so a failure has to be read on the thread whose call failed. The handle below
// is shared by the whole process instead.
thread_local std::string lastError;
// The one open puzzle of the process (the core keeps one main puzzle).
sudoku_puzzle* openPuzzle = nullptr;

}  // namespace

// Returning the code lets a caller set the error and leave in one statement. Sentence "A" with
// detail "B" is stored as two lines; an empty detail adds no line break, so the first line is the
// sentence in either case.
int sudokuCApiFail(int code, const std::string& sentence, const std::string& detail) {
    lastError = detail.empty() ? sentence : sentence + "\n" + detail;
    return code;
}

// Calls that return a plain number, such as sudoku_rows, do not come through here on success, so
// an earlier error stays readable after them.
int sudokuCApiOk() {
    lastError.clear();
    return SUDOKU_OK;
}

// Uses malloc because sudoku_free releases with free; memory from new would not match. The extra
// byte copies the terminating zero of c_str(). Null comes back when the allocation fails.
char* sudokuCApiCopy(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// For success only, since it clears the last error. giveWith is the counterpart for a text that
// accompanies a failure code.
int sudokuCApiGive(const std::string& text, char** out) {
    if (out) *out = sudokuCApiCopy(text);
    return sudokuCApiOk();
}

// The host the core calls for its texts (the English strings) while the C API is used.
CliHost& sudokuCApiHost() {
    // Held by pointer and not deleted, so no destructor runs for it while the process shuts down
    // and static objects are being destroyed.
    static CliHost* h = new CliHost();
    return *h;
}

bool sudokuCApiBusy() {
    if (!openPuzzle) return false;
    sudokuCApiFail(SUDOKU_EBUSY, "Another puzzle is open in this process: close it first.");
    return true;
}

namespace {

int fail(int code, const std::string& sentence, const std::string& detail = std::string()) {
    return sudokuCApiFail(code, sentence, detail);
}
int ok() { return sudokuCApiOk(); }
char* copyOut(const std::string& text) { return sudokuCApiCopy(text); }
int give(const std::string& text, char** out) { return sudokuCApiGive(text, out); }
CliHost& host() { return sudokuCApiHost(); }
bool busy() { return sudokuCApiBusy(); }

// Opens through fn into a new handle, the one open puzzle; dir: the data directory whose
// progress it keeps, if any.
template <typename Open>
int openWith(sudoku_puzzle** out, const std::string& dir, Open fn) {
    // The order counts: out is tested before it is written, then set to null before the busy check
    // and the open can fail, so a caller refused there does not go on with an old pointer.
    if (!out) return fail(SUDOKU_EARGUMENT, "No place was given for the puzzle handle.");
    *out = nullptr;
    if (busy()) return SUDOKU_EBUSY;
    // Called for its effect: the host must exist before the core asks it for texts during the
    // open.
    host();
    // The unique_ptr deletes the half-made handle when fn fails. openPuzzle is still null then, so
    // the next open is not refused as busy.
    auto p = std::make_unique<sudoku_puzzle>();
    p->dir = dir;
    CliPuzzleError error;
    if (!fn(p->open, error)) {
        // A lock conflict is told from other failures by its wording, searched for in both
        // sentence and detail. Rewording those messages would turn SUDOKU_ELOCKED into
        // SUDOKU_EINVALID for callers.
        const std::string said = error.sentence + "\n" + error.detail;
        const bool locked = said.find("open elsewhere") != std::string::npos || said.find("lock") != std::string::npos;
        return fail(locked ? SUDOKU_ELOCKED : SUDOKU_EINVALID, error.sentence, error.detail);
    }
    // Ownership leaves the unique_ptr only after the open has succeeded. From here on sudoku_close
    // or sudoku_close_unsaved has to delete the handle.
    openPuzzle = p.release();
    *out = openPuzzle;
    return ok();
}

// The board of a handle, or null (with the error set) when the handle is not the open one.
VxSudModelBoard* boardOf(const sudoku_puzzle* p) {
    // The pointer is compared before it is followed, so the handle of a closed puzzle is refused
    // without reading its freed memory. Null gets its own sentence.
    if (!p || p != openPuzzle) {
        fail(SUDOKU_EARGUMENT, p ? "The puzzle handle was closed." : "No puzzle was given.");
        return nullptr;
    }
    // The cast lets the reading functions, which take a const handle, share this lookup; they
    // store the result as a pointer to a const board.
    return const_cast<sudoku_puzzle*>(p)->open.session().board();
}

// Makes no check of its own: callers go through boardOf first.
CliSession& sessionOf(sudoku_puzzle* p) { return p->open.session(); }

// Sets the error itself, so a caller only has to return SUDOKU_EARGUMENT. On a board of 81 cells,
// 0 to 80 pass and 81 is refused.
bool cellOk(const VxSudModelBoard& b, int cell) {
    if (cell >= 0 && cell < b.getCellsCount()) return true;
    fail(SUDOKU_EARGUMENT, "Cell " + std::to_string(cell) + " is outside the board (cells 0 to " +
                               std::to_string(b.getCellsCount() - 1) + ").");
    return false;
}

// Runs one play command (the words as `play --do` takes them) on the open puzzle.
int run(sudoku_puzzle* p, std::vector<std::string> words, CliCommandResult* result = nullptr) {
    // An unusable handle is refused before any command is built.
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    CliCommand command;
    // The joined text serves the messages, the separate words the command itself: "set", "12", "5"
    // also become "set 12 5". It must be built before the words are moved away on the next line.
    for (const auto& w : words) command.text += (command.text.empty() ? "" : " ") + w;
    command.words = std::move(words);
    std::string usage;
    // An unknown verb or a wrong number of arguments is the caller's mistake, SUDOKU_EARGUMENT,
    // and nothing runs. A command that runs but is turned down gives SUDOKU_EREFUSED further down.
    if (!cliFindVerb(command, usage)) return fail(SUDOKU_EARGUMENT, usage);
    CliCommandResult r = cliRunCommand(sessionOf(p), command);
    // A move (an accepted hint too) leaves no hint to accept until the next is asked for.
    sessionOf(p).board()->setCurrentMoveHintData(nullptr);
    // Copied before the refusal is returned, so the caller also gets the result of a command that
    // could not apply.
    if (result) *result = r;
    if (!r.ok) return fail(SUDOKU_EREFUSED, "\"" + command.text + "\" cannot apply: " + r.error + ".");
    return ok();
}

// Checks the cell here for a message with the board's range, but passes the digit on as text
// unchecked. When the command turns it down, run reports SUDOKU_EREFUSED with the command's own
// reason.
int runCellDigit(sudoku_puzzle* p, const char* verb, int cell, int digit) {
    VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (!cellOk(*b, cell)) return SUDOKU_EARGUMENT;
    return run(p, {verb, std::to_string(cell), std::to_string(digit)});
}

// Accepts exactly one decimal digit: "7" gives 7, while an empty code or "12" gives -1.
int variantNumber(const std::string& code) { return code.size() == 1 && code[0] >= '0' && code[0] <= '9' ? code[0] - '0' : -1; }

// A hint at a level, as the view tells it there: every level has the technique and the
// title and sentence of each level up to it; 2 adds the pattern and the unit, 3 is the
// whole move.
json hintAtLevel(const VxSudModelBoard& b, const SudNextMoveHintData& h, int level) {
    // The whole hint is built first and the lower levels pick keys from it, so a value shown at
    // level 1 or 2 is the same as at level 3.
    json full = cliHintJson(b, h);
    json object;
    if (level >= 3) {
        object = full;
    } else {
        // Starts from the technique alone; keys left out here are what keeps a low level from
        // giving the move away.
        object = json{{"technique", full["technique"]}};
        if (level == 2)
            for (const char* key : {"category", "block", "reasonCells", "reasonBlocks", "blocks", "patternCandidates"})
                object[key] = full[key];
        json levels = json::array();
        // Stops at the smaller of the level and the number of entries: level 2 of a hint with
        // three entries copies the first two.
        for (int l = 0; l < level && l < int(full["levels"].size()); ++l) levels.push_back(full["levels"][size_t(l)]);
        object["levels"] = levels;
    }
    // Level, title and text are set last, so they describe the level asked for even when object
    // began as a copy of the whole hint.
    const SudHintLevelText words = sudHintLevelText(b, h, level);
    object["level"] = level;
    object["title"] = words.title;
    object["text"] = words.words;
    return object;
}

// The hint at a level, as JSON and as `sudoku hint` prints it; with no move both are still
// given (null and the sentence saying so) and SUDOKU_ESTUCK returned.
int hint(sudoku_puzzle* p, int level, json& object, std::string& text) {
    VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    // Tested before the assistant is asked, so a wrong level leaves the board's current hint as it
    // was.
    if (level < 1 || level > 3) return fail(SUDOKU_EARGUMENT, "A hint's level is 1, 2 or 3.");
    // The answer has to come before the hint is read back from the board on the next line; read
    // earlier, it would be the hint of a previous call. The hint stays on the board, where
    // sudoku_accept looks for it.
    CliHintAnswer a = cliAnswerHint(*b, level);
    SudNextMoveHintData* h = b->getCurrentMoveHintData();
    object = a.json;
    text = a.text;
    if (a.code != 0) return fail(SUDOKU_ESTUCK, "The assistant finds no next move.");
    // Solved, or wrong entries named instead of a move: the same at every level.
    if (h && !b->getIsSolved() && b->getWrongCells()->values().empty()) object = hintAtLevel(*b, *h, level);
    return ok();
}

// Gives text to out and returns code, keeping the error a failing call set.
int giveWith(int code, const std::string& text, char** out) {
    if (out) *out = copyOut(text);
    return code;
}

// The answer of a solve by hints as `sudoku solve` gives it, text or JSON.
int solveSteps(sudoku_puzzle* p, int maxSteps, bool asJson, std::string& out) {
    VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (maxSteps < 0) return fail(SUDOKU_EARGUMENT, "A step limit is 0 or more.");
    std::string text;
    // The callback gathers one numbered line for each step it is told of. For JSON it adds
    // nothing, because the steps are taken from the result afterwards.
    CliSolveResult r = cliSolveByHints(*b, maxSteps, [&](const SudNextMoveHintData& h, int step) {
        if (!asJson) text += std::to_string(step) + ". " + cliHintText(*b, h) + "\n";
    });
    const size_t n = r.steps.size();
    // The answer is completed before the return code is chosen, so the steps of an unfinished
    // solve reach the caller together with SUDOKU_ELIMIT or SUDOKU_ESTUCK.
    if (asJson) {
        out = json{{"solved", r.solved}, {"steps", r.steps}, {"limitReached", r.limitReached}, {"wrongCells", r.wrongCells}}
                  .dump();
    } else {
        // Wrong digits are tested first because they explain why the solve did not finish. Only
        // the last case, being stuck, appends the board to show where the assistant stopped.
        if (!r.wrongCells.empty())
            text += cliWrongCellsText(*b, r.wrongCells) + "\nnot solved: the board holds wrong digits\n";
        else if (r.solved)
            text += "solved after " + std::to_string(n) + " steps\n";
        else if (r.limitReached)
            text += "step limit reached after " + std::to_string(n) + " steps; the assistant has more moves\n";
        else
            text += "stuck after " + std::to_string(n) + " steps: the assistant finds no next move\n" +
                    cliBoardText(sessionOf(p));
        out = text;
    }
    if (r.solved) return ok();
    // Stands before the limit test, so a board with wrong entries is reported as stuck and not as
    // needing more steps.
    if (!r.wrongCells.empty()) return fail(SUDOKU_ESTUCK, "Entries differ from the solution.");
    if (r.limitReached) return fail(SUDOKU_ELIMIT, "The step limit was reached while the assistant has more moves.");
    return fail(SUDOKU_ESTUCK, "The assistant could not solve the puzzle.");
}

// The commands of a script, each checked: SUDOKU_EARGUMENT for an unknown one or a wrong
// number of arguments (nothing runs then).
int parseScript(const char* script, std::vector<CliCommand>& commands) {
    if (!script) return fail(SUDOKU_EARGUMENT, "No commands were given.");
    commands = cliParseCommands(script);
    // Besides refusing an empty script, this keeps runScript's commands.back() valid.
    if (commands.empty()) return fail(SUDOKU_EARGUMENT, "The script holds no commands.");
    // Every command is checked before the first one runs, so a mistake in the last word of a
    // script does not leave the board half played.
    for (const CliCommand& c : commands) {
        std::string usage;
        if (!cliFindVerb(c, usage)) return fail(SUDOKU_EARGUMENT, "'" + c.text + "' is not a play command.", usage);
    }
    // Returns the plain code and not ok(): the error is cleared by the caller once the whole call
    // has succeeded.
    return SUDOKU_OK;
}

// Runs a checked script; each command's result in turn.
std::vector<CliCommandResult> runScript(sudoku_puzzle* p, const std::vector<CliCommand>& commands, std::string& firstError) {
    std::vector<CliCommandResult> results;
    // A refused command does not stop the script. Later ones still run on the board as it then
    // stands, and the results stay in step with the commands, index for index.
    for (const CliCommand& c : commands) {
        results.push_back(cliRunCommand(sessionOf(p), c));
        const CliCommandResult& r = results.back();
        // Only the first refusal is kept; the later ones are found in their own results.
        if (!r.ok && firstError.empty()) firstError = "\"" + c.text + "\" cannot apply: " + r.error + ".";
    }
    // A script that ends in a move leaves no hint for sudoku_accept().
    const std::string& last = commands.back().words[0];
    // The hint survives a script whose last command is hint or show, and is dropped after any
    // other. So hint followed by set leaves nothing to accept.
    if (last != "hint" && last != "show") sessionOf(p).board()->setCurrentMoveHintData(nullptr);
    return results;
}

}  // namespace

extern "C" {

// The pointer belongs to the library and must not go to sudoku_free. Its text lasts until the next
// call on this thread that sets or clears the error, so copy it to keep it.
const char* sudoku_last_error(void) { return lastError.c_str(); }

// Null is accepted, as free ignores it.
void sudoku_free(char* text) { std::free(text); }

void sudoku_set_warning_handler(sudoku_warning_handler handler, void* data) {
    // A null handler uninstalls. Wrapped in the lambda below, it would become a call through a
    // null pointer at the first warning.
    if (!handler) {
        cliSetWarningHandler(nullptr);
        return;
    }
    // handler and data are captured by value, so data must stay usable until another handler is
    // set. The text pointer is meant for the length of the call only.
    cliSetWarningHandler([handler, data](const char* kind, const std::string& text) { handler(kind, text.c_str(), data); });
}

const char* sudoku_version(void) { return SUDOKU_VERSION; }

int sudoku_open_dir(const char* path, sudoku_puzzle** out) {
    if (!path) return fail(SUDOKU_EARGUMENT, "No directory was given.");
    // Trailing slashes are removed before the path is stored and opened: "lib/7/" becomes "lib/7",
    // while "/" alone stays.
    std::string dir = path;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!engine::FileUtils::isDirectory(dir)) return fail(SUDOKU_EINVALID, dir + " is not a directory.");
    return openWith(out, dir, [&](CliOpenPuzzle& o, CliPuzzleError& e) { return o.open(dir, false, e); });
}

int sudoku_open_line(const char* line, sudoku_puzzle** out) {
    if (!line) return fail(SUDOKU_EARGUMENT, "No puzzle line was given.");
    // The empty directory marks a puzzle whose progress is not kept: sudoku_save then succeeds
    // without writing. The game id and text variants do the same.
    return openWith(out, "", [&](CliOpenPuzzle& o, CliPuzzleError& e) { return o.openImported("line", line, e); });
}

int sudoku_open_sgt(const char* id, sudoku_puzzle** out) {
    if (!id) return fail(SUDOKU_EARGUMENT, "No game id was given.");
    return openWith(out, "", [&](CliOpenPuzzle& o, CliPuzzleError& e) { return o.openImported("sgt", id, e); });
}

int sudoku_open_text(const char* text, sudoku_puzzle** out) {
    if (!text) return fail(SUDOKU_EARGUMENT, "No puzzle text was given.");
    return openWith(out, "", [&](CliOpenPuzzle& o, CliPuzzleError& e) { return o.openImported("text", text, e); });
}

int sudoku_open(const char* puzzle, sudoku_puzzle** out) { return sudoku_open_flags(puzzle, 0, out); }

int sudoku_open_flags(const char* puzzle, int flags, sudoku_puzzle** out) {
    if (!puzzle) return fail(SUDOKU_EARGUMENT, "No puzzle was given.");
    // Masks out the two known flags; a remaining bit is refused so that a caller does not believe
    // an unsupported option took effect.
    if (flags & ~(SUDOKU_OPEN_READ_ONLY | SUDOKU_OPEN_GIVENS)) return fail(SUDOKU_EARGUMENT, "Unknown open flags.");
    const bool readOnly = flags & SUDOKU_OPEN_READ_ONLY, givens = flags & SUDOKU_OPEN_GIVENS;
    std::string text = puzzle;
    // A data directory opened without the givens flag keeps its progress. The read-only branch
    // passes an empty directory to openWith, so sudoku_save writes nothing for it. With the givens
    // flag the path goes on to the general open below.
    if (cliIsPuzzleDirectory(text) && !givens) {
        if (!readOnly) return sudoku_open_dir(puzzle, out);
        return openWith(out, "", [&](CliOpenPuzzle& o, CliPuzzleError& e) { return o.open(text, false, e, true); });
    }
    // A line break is what tells a puzzle text from a line, a game id or a path, which fit on one
    // line.
    if (text.find('\n') != std::string::npos) return sudoku_open_text(puzzle, out);
    return openWith(out, "", [&](CliOpenPuzzle& o, CliPuzzleError& e) { return o.open(text, givens, e); });
}

int sudoku_save(sudoku_puzzle* p) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    // Nothing is kept for this handle, which counts as success so that callers need not know how
    // the puzzle was opened.
    if (p->dir.empty()) return ok();
    // Several errors can come back; they are joined one per line as the detail. The handle remains
    // the open one, so sudoku_close is still needed afterwards.
    std::vector<std::string> errors = sessionOf(p).closeAndSave();
    if (!errors.empty()) {
        std::string detail;
        for (const auto& e : errors) detail += (detail.empty() ? "" : "\n") + e;
        return fail(SUDOKU_EIO, "The progress was not saved.", detail);
    }
    return ok();
}

void sudoku_close(sudoku_puzzle* p) {
    // Null or a pointer already closed is ignored, since neither equals the open handle.
    if (!p || p != openPuzzle) return;
    // Must run while openPuzzle is still set, because sudoku_save finds the board through boardOf.
    // This function returns nothing, so a caller that has to know whether the save worked calls
    // sudoku_save first.
    sudoku_save(p);
    openPuzzle = nullptr;
    // The session's end closes the main puzzle, which releases the directory's lock; a
    // scratch directory is removed with its handle.
    delete p;
}

// The same ending without sudoku_save: the handle is given up and deleted, and another puzzle can
// be opened.
void sudoku_close_unsaved(sudoku_puzzle* p) {
    if (!p || p != openPuzzle) return;
    openPuzzle = nullptr;
    delete p;
}

// One setting for the process, not for a handle, so set it before the open it is meant for.
// Negative values and NaN fail the comparison and become 0.
void sudoku_set_lock_wait(double seconds) { CliSession::lockWaitSeconds() = seconds > 0 ? seconds : 0; }

int sudoku_variant(const sudoku_puzzle* p) {
    // -1 has two meanings here: an unusable handle, which also sets the error, or a variant code
    // that is not a single digit, which does not.
    if (!boardOf(p)) return -1;
    return variantNumber(const_cast<sudoku_puzzle*>(p)->open.session().puzzle()->getVariant());
}

int sudoku_rows(const sudoku_puzzle* p) {
    const VxSudModelBoard* b = boardOf(p);
    return b ? b->getRowsCount() : -1;
}

int sudoku_cols(const sudoku_puzzle* p) {
    const VxSudModelBoard* b = boardOf(p);
    return b ? b->getColsCount() : -1;
}

int sudoku_digits(const sudoku_puzzle* p) {
    const VxSudModelBoard* b = boardOf(p);
    // The value count is one more than the number of digits: a count of 10 gives 9.
    return b ? b->getValuesCount() - 1 : -1;
}

int sudoku_cell_count(const sudoku_puzzle* p) {
    const VxSudModelBoard* b = boardOf(p);
    return b ? b->getCellsCount() : -1;
}

int sudoku_cell_at(const sudoku_puzzle* p, int row, int col) {
    const VxSudModelBoard* b = boardOf(p);
    // A position outside the board gives -1 without setting the error; only an unusable handle
    // sets it.
    if (!b || row < 0 || col < 0 || row >= b->getRowsCount() || col >= b->getColsCount()) return -1;
    int cell = b->getCellIndex(row, col);
    // An index outside the cell range is turned into -1 too, so callers have a single value to
    // test for.
    return cell >= 0 && cell < b->getCellsCount() ? cell : -1;
}

int sudoku_cell_position(const sudoku_puzzle* p, int cell, int* row, int* col) {
    const VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (!cellOk(*b, cell)) return SUDOKU_EARGUMENT;
    int r = -1, c = -1;
    b->getCellRowCol(cell, r, c);
    if (row) *row = r;
    if (col) *col = c;
    return ok();
}

int sudoku_cell(const sudoku_puzzle* p, int cell, int* digit, int* given) {
    const VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (!cellOk(*b, cell)) return SUDOKU_EARGUMENT;
    if (digit) *digit = b->getCellDigit(cell);
    // The sign carries the meaning: a negative initial value marks a given. The digit itself comes
    // from getCellDigit above.
    if (given) *given = b->getCellInitial(cell) < 0 ? 1 : 0;
    return ok();
}

int sudoku_solution(const sudoku_puzzle* p, int cell, int* digit) {
    const VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (!cellOk(*b, cell)) return SUDOKU_EARGUMENT;
    // The stored solution can carry a sign, which is dropped here so that the caller gets the
    // digit alone.
    if (digit) *digit = std::abs(b->getCellSolution(cell));
    return ok();
}

int sudoku_marks(const sudoku_puzzle* p, int cell, uint32_t* marks, uint32_t* excluded) {
    const VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (!cellOk(*b, cell)) return SUDOKU_EARGUMENT;
    // Digit d sets bit d, so bit 0 stays unused: marks 1, 3 and 9 give 2 + 8 + 512 = 522. The
    // range test keeps the shift inside 32 bits, and a missing set gives 0.
    auto mask = [](const VxGenModelIntSet* set) {
        uint32_t m = 0;
        if (set)
            for (int32_t d : set->values())
                if (d > 0 && d < 32) m |= uint32_t(1) << d;
        return m;
    };
    if (marks) *marks = mask(b->pencilMarksForCell(cell).get());
    if (excluded) *excluded = mask(b->excludedPencilMarksForCell(cell).get());
    return ok();
}

int sudoku_state(const sudoku_puzzle* p, int* solved, int* cleared, int* wrong) {
    const VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (solved) *solved = b->getIsSolved() ? 1 : 0;
    if (cleared) *cleared = b->getIsCleared() ? 1 : 0;
    if (wrong) *wrong = int(b->getWrongCells()->values().size());
    return ok();
}

int sudoku_board_json(sudoku_puzzle* p, char** out) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    return give(cliBoardJson(sessionOf(p)).dump(), out);
}

int sudoku_board_text(sudoku_puzzle* p, int flags, char** out) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    CliBoardTextOptions options;
    options.marks = flags & SUDOKU_TEXT_MARKS;
    options.color = flags & SUDOKU_TEXT_COLOR;
    return give(cliBoardText(sessionOf(p), options), out);
}

int sudoku_solution_text(sudoku_puzzle* p, char** out) {
    const VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    std::string line;
    // Appends the cells in index order without line breaks, so the place in the text follows the
    // cell number.
    for (int i = 0; i < b->getCellsCount(); ++i) line += cliDigitSymbol(std::abs(b->getCellSolution(i)));
    return give(line, out);
}

// These calls differ only in the verb, which has to be one cliFindVerb knows; otherwise they
// return SUDOKU_EARGUMENT.
int sudoku_set(sudoku_puzzle* p, int cell, int digit) { return runCellDigit(p, "set", cell, digit); }
int sudoku_mark(sudoku_puzzle* p, int cell, int digit) { return runCellDigit(p, "mark", cell, digit); }
int sudoku_unmark(sudoku_puzzle* p, int cell, int digit) { return runCellDigit(p, "unmark", cell, digit); }
int sudoku_exclude(sudoku_puzzle* p, int cell, int digit) { return runCellDigit(p, "exclude", cell, digit); }
int sudoku_include(sudoku_puzzle* p, int cell, int digit) { return runCellDigit(p, "include", cell, digit); }

int sudoku_erase(sudoku_puzzle* p, int cell) {
    VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (!cellOk(*b, cell)) return SUDOKU_EARGUMENT;
    return run(p, {"erase", std::to_string(cell)});
}

// run checks the handle for these commands without arguments. It also drops the current hint, even
// when the command is refused.
int sudoku_undo(sudoku_puzzle* p) { return run(p, {"undo"}); }
int sudoku_redo(sudoku_puzzle* p) { return run(p, {"redo"}); }
int sudoku_restart(sudoku_puzzle* p) { return run(p, {"restart"}); }
// The play verb "solve", run as one command; the solve by hints, step by step, is
// sudoku_solve_steps.
int sudoku_fill_solution(sudoku_puzzle* p) { return run(p, {"solve"}); }
int sudoku_autofill(sudoku_puzzle* p) { return run(p, {"autofill"}); }

int sudoku_play(sudoku_puzzle* p, const char* script, char** out) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    std::vector<CliCommand> commands;
    // Relies on SUDOKU_OK being zero. A script that fails the check runs nothing and leaves out
    // untouched.
    if (int code = parseScript(script, commands)) return code;
    std::string firstError;
    std::vector<CliCommandResult> results = runScript(p, commands, firstError);
    json array = json::array();
    for (size_t i = 0; i < results.size(); ++i) {
        json o{{"command", commands[i].text}, {"ok", results[i].ok}};
        if (!results[i].ok) o["error"] = results[i].error;
        if (!results[i].result.is_null()) o["result"] = results[i].result;
        array.push_back(o);
    }
    // Handed over before a refusal is returned, so the caller can see which commands applied and
    // which did not.
    if (out) *out = copyOut(array.dump());
    if (!firstError.empty()) return fail(SUDOKU_EREFUSED, firstError);
    return ok();
}

// Needs no handle, so a script can be checked before a puzzle is opened.
int sudoku_play_check(const char* script) {
    std::vector<CliCommand> commands;
    if (int code = parseScript(script, commands)) return code;
    return ok();
}

const char* sudoku_play_help(void) {
    // Built at the first call and kept, so the returned pointer stays valid for later use and must
    // not be freed.
    static const std::string help = cliPlayVerbsHelp();
    return help.c_str();
}

int sudoku_play_text(sudoku_puzzle* p, const char* script, char** out) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    std::vector<CliCommand> commands;
    if (int code = parseScript(script, commands)) return code;
    std::string firstError;
    std::vector<CliCommandResult> results = runScript(p, commands, firstError);
    std::string text;
    for (size_t i = 0; i < results.size(); ++i) {
        const CliCommandResult& r = results[i];
        // A refused command prints its text and reason; one that succeeds without words prints
        // nothing. A line break is added only where the command's text lacks one.
        if (!r.ok) text += commands[i].text + ": " + r.error + "\n";
        else if (!r.text.empty()) text += r.text + (r.text.back() == '\n' ? "" : "\n");
    }
    if (out) *out = copyOut(text);
    if (!firstError.empty()) return fail(SUDOKU_EREFUSED, firstError);
    return ok();
}

int sudoku_hint_json(sudoku_puzzle* p, int level, char** out) {
    json object;
    std::string text;
    const int code = hint(p, level, object, text);
    // Only these two codes come with a filled answer. For the others out is left alone.
    if (code != SUDOKU_OK && code != SUDOKU_ESTUCK) return code;
    return giveWith(code, object.dump(), out);
}

int sudoku_hint_text(sudoku_puzzle* p, int level, char** out) {
    json object;
    std::string text;
    const int code = hint(p, level, object, text);
    if (code != SUDOKU_OK && code != SUDOKU_ESTUCK) return code;
    return giveWith(code, text, out);
}

int sudoku_accept(sudoku_puzzle* p) {
    VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    // run clears the hint after the command, so each hint can be accepted once and a second call
    // ends here.
    if (!b->getCurrentMoveHintData()) return fail(SUDOKU_ENOHINT, "There is no hint to accept: ask for one first.");
    return run(p, {"accept"});
}

int sudoku_solve_json(sudoku_puzzle* p, char** out) { return sudoku_solve_steps(p, 1000000, 1, out); }

int sudoku_solve_steps(sudoku_puzzle* p, int maxSteps, int asJson, char** out) {
    std::string text;
    const int code = solveSteps(p, maxSteps, asJson != 0, text);
    // Argument errors leave no answer to give; the remaining codes, unfinished solves included,
    // come with one.
    if (code == SUDOKU_EARGUMENT) return code;
    return giveWith(code, text, out);
}

int sudoku_export(sudoku_puzzle* p, const char* format, char** out) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    // Exports from the session's directory. The false keeps that path out of the refusal, which
    // matters for a puzzle opened from a line or text, whose directory the caller did not choose.
    return sudokuCApiExport(sessionOf(p).dir(), format, false, out);
}

}  // extern "C"
