// The C interface of include/sudokucore/sudokucore.h, on the same sessions, answers and
// play commands as the CLI (tools/sudoku's helpers, compiled into this layer).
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
#include "engine/base/FileUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/generate/VxSudGenerator.h"
#include "sudoku/import/VxSudImport.h"
#include "sudoku/import/VxSudImportText.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

using nlohmann::json;

struct sudoku_puzzle {
    CliOpenPuzzle open{false};
    // The data directory, for a puzzle opened from one (its progress is saved there).
    std::string dir;
};

namespace {

thread_local std::string lastError;
// The one open puzzle of the process (the core keeps one main puzzle).
sudoku_puzzle* openPuzzle = nullptr;
double lockWaitSeconds = 10.0;

int fail(int code, const std::string& sentence, const std::string& detail = std::string()) {
    lastError = detail.empty() ? sentence : sentence + "\n" + detail;
    return code;
}

int ok() {
    lastError.clear();
    return SUDOKU_OK;
}

char* copyOut(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

int give(const std::string& text, char** out) {
    if (out) *out = copyOut(text);
    return ok();
}

// The host the core calls for its texts (the English strings) while the C API is used.
CliHost& host() {
    static CliHost* h = new CliHost();
    return *h;
}

bool busy() {
    if (!openPuzzle) return false;
    fail(SUDOKU_EBUSY, "Another puzzle is open in this process: close it first.");
    return true;
}

// Opens through fn into a new handle, the one open puzzle.
template <typename Open>
int openWith(sudoku_puzzle** out, const std::string& dir, Open fn) {
    if (!out) return fail(SUDOKU_EARGUMENT, "No place was given for the puzzle handle.");
    *out = nullptr;
    if (busy()) return SUDOKU_EBUSY;
    host();
    auto p = std::make_unique<sudoku_puzzle>();
    p->dir = dir;
    CliPuzzleError error;
    VxGenPuzzle::setLockWaitSeconds(lockWaitSeconds);
    if (!fn(p->open, error)) {
        const std::string said = error.sentence + "\n" + error.detail;
        const bool locked = said.find("open elsewhere") != std::string::npos || said.find("lock") != std::string::npos;
        return fail(locked ? SUDOKU_ELOCKED : SUDOKU_EINVALID, error.sentence, error.detail);
    }
    openPuzzle = p.release();
    *out = openPuzzle;
    return ok();
}

// The board of a handle, or null (with the error set) when the handle is not the open one.
VxSudModelBoard* boardOf(const sudoku_puzzle* p) {
    if (!p || p != openPuzzle) {
        fail(SUDOKU_EARGUMENT, p ? "The puzzle handle was closed." : "No puzzle was given.");
        return nullptr;
    }
    return const_cast<sudoku_puzzle*>(p)->open.session().board();
}

CliSession& sessionOf(sudoku_puzzle* p) { return p->open.session(); }

bool cellOk(const VxSudModelBoard& b, int cell) {
    if (cell >= 0 && cell < b.getCellsCount()) return true;
    fail(SUDOKU_EARGUMENT, "Cell " + std::to_string(cell) + " is outside the board (cells 0 to " +
                               std::to_string(b.getCellsCount() - 1) + ").");
    return false;
}

// Runs one play command (the words as `play --do` takes them) on the open puzzle.
int run(sudoku_puzzle* p, std::vector<std::string> words, CliCommandResult* result = nullptr) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    CliCommand command;
    for (const auto& w : words) command.text += (command.text.empty() ? "" : " ") + w;
    command.words = std::move(words);
    std::string usage;
    if (!cliFindVerb(command, usage)) return fail(SUDOKU_EARGUMENT, usage);
    CliCommandResult r = cliRunCommand(sessionOf(p), command);
    // A move (an accepted hint too) leaves no hint to accept until the next is asked for.
    sessionOf(p).board()->setCurrentMoveHintData(nullptr);
    if (result) *result = r;
    if (!r.ok) return fail(SUDOKU_EREFUSED, "\"" + command.text + "\" cannot apply: " + r.error + ".");
    return ok();
}

int runCellDigit(sudoku_puzzle* p, const char* verb, int cell, int digit) {
    VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (!cellOk(*b, cell)) return SUDOKU_EARGUMENT;
    return run(p, {verb, std::to_string(cell), std::to_string(digit)});
}

int variantNumber(const std::string& code) { return code.size() == 1 && code[0] >= '0' && code[0] <= '9' ? code[0] - '0' : -1; }

// The area a nudge points at: the unit the move works in, else the first block of its
// reason, else the first block of its pattern.
std::string hintArea(const VxSudModelBoard& b, const SudNextMoveHintData& h) {
    int block = h.block;
    if (block < 0 && h.reasonBlocks && h.reasonBlocks->count() > 0) block = h.reasonBlocks->values().front();
    if (block < 0 && h.blocks.count() > 0) block = h.blocks.values().front();
    return block >= 0 ? cliBlockName(b, block) : std::string();
}

// A hint at a stage: level 3 is the whole answer; 2 the technique, its pattern and unit;
// 1 the technique and where to look.
void hintAtLevel(const VxSudModelBoard& b, const SudNextMoveHintData& h, int level, json& object, std::string& text) {
    json full = cliHintJson(b, h);
    const std::string technique = full["technique"];
    const std::string area = hintArea(b, h);
    if (level >= 3) {
        object = full;
        text = cliHintText(b, h);
    } else if (level == 2) {
        object = json{{"category", full["category"]}, {"technique", technique},
                      {"block", full["block"]}, {"reasonCells", full["reasonCells"]},
                      {"reasonBlocks", full["reasonBlocks"]}, {"blocks", full["blocks"]},
                      {"patternCandidates", full["patternCandidates"]}};
        std::string cells;
        for (int c : full["reasonCells"]) cells += (cells.empty() ? "" : " ") + cliCellName(b, c);
        text = technique + (area.empty() ? "" : " in " + area) + (cells.empty() ? "" : ": look at " + cells);
    } else {
        object = json{{"category", full["category"]}, {"technique", technique}};
        object["area"] = area.empty() ? json(nullptr) : json(area);
        text = technique + (area.empty() ? "" : ": look at " + area);
    }
    object["level"] = level;
    object["text"] = text;
}

int hint(sudoku_puzzle* p, int level, json& object, std::string& text) {
    VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (level < 1 || level > 3) return fail(SUDOKU_EARGUMENT, "A hint's level is 1, 2 or 3.");
    CliHintAnswer a = cliAnswerHint(*b);
    SudNextMoveHintData* h = b->getCurrentMoveHintData();
    if (a.code != 0) return fail(SUDOKU_ESTUCK, "The assistant finds no next move.");
    if (!h || b->getIsSolved() || !b->getWrongCells()->values().empty()) {
        // Solved, or wrong entries named instead of a move: the same at every level.
        object = a.json;
        text = a.text;
        return ok();
    }
    hintAtLevel(*b, *h, level, object, text);
    return ok();
}

}  // namespace

extern "C" {

const char* sudoku_last_error(void) { return lastError.c_str(); }

void sudoku_free(char* text) { std::free(text); }

const char* sudoku_version(void) { return SUDOKU_VERSION; }

int sudoku_open_dir(const char* path, sudoku_puzzle** out) {
    if (!path) return fail(SUDOKU_EARGUMENT, "No directory was given.");
    std::string dir = path;
    if (!engine::FileUtils::isDirectory(dir)) return fail(SUDOKU_EINVALID, dir + " is not a directory.");
    return openWith(out, dir, [&](CliOpenPuzzle& o, CliPuzzleError& e) { return o.open(dir, false, e); });
}

int sudoku_open_line(const char* line, sudoku_puzzle** out) {
    if (!line) return fail(SUDOKU_EARGUMENT, "No puzzle line was given.");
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

int sudoku_open(const char* puzzle, sudoku_puzzle** out) {
    if (!puzzle) return fail(SUDOKU_EARGUMENT, "No puzzle was given.");
    std::string text = puzzle;
    if (cliIsPuzzleDirectory(text)) return sudoku_open_dir(puzzle, out);
    if (text.find('\n') != std::string::npos) return sudoku_open_text(puzzle, out);
    return openWith(out, "", [&](CliOpenPuzzle& o, CliPuzzleError& e) { return o.open(text, false, e); });
}

int sudoku_save(sudoku_puzzle* p) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    if (p->dir.empty()) return ok();
    std::vector<std::string> errors = sessionOf(p).closeAndSave();
    if (!errors.empty()) {
        std::string detail;
        for (const auto& e : errors) detail += (detail.empty() ? "" : "\n") + e;
        return fail(SUDOKU_EIO, "The progress in " + p->dir + " could not be written.", detail);
    }
    return ok();
}

void sudoku_close(sudoku_puzzle* p) {
    if (!p || p != openPuzzle) return;
    sudoku_save(p);
    openPuzzle = nullptr;
    // The session's end closes the main puzzle, which releases the directory's lock; a
    // scratch directory is removed with its handle.
    delete p;
}

void sudoku_set_lock_wait(double seconds) { lockWaitSeconds = seconds < 0 ? 0 : seconds; }

int sudoku_variant(const sudoku_puzzle* p) {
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
    return b ? b->getValuesCount() - 1 : -1;
}

int sudoku_cell_count(const sudoku_puzzle* p) {
    const VxSudModelBoard* b = boardOf(p);
    return b ? b->getCellsCount() : -1;
}

int sudoku_cell_at(const sudoku_puzzle* p, int row, int col) {
    const VxSudModelBoard* b = boardOf(p);
    if (!b || row < 0 || col < 0 || row >= b->getRowsCount() || col >= b->getColsCount()) return -1;
    int cell = b->getCellIndex(row, col);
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
    if (given) *given = b->getCellInitial(cell) < 0 ? 1 : 0;
    return ok();
}

int sudoku_solution(const sudoku_puzzle* p, int cell, int* digit) {
    const VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (!cellOk(*b, cell)) return SUDOKU_EARGUMENT;
    if (digit) *digit = std::abs(b->getCellSolution(cell));
    return ok();
}

int sudoku_marks(const sudoku_puzzle* p, int cell, uint32_t* marks, uint32_t* excluded) {
    const VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (!cellOk(*b, cell)) return SUDOKU_EARGUMENT;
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

int sudoku_board_text(sudoku_puzzle* p, int marks, char** out) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    CliBoardTextOptions options;
    options.marks = marks != 0;
    return give(cliBoardText(sessionOf(p), options), out);
}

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

int sudoku_undo(sudoku_puzzle* p) { return run(p, {"undo"}); }
int sudoku_redo(sudoku_puzzle* p) { return run(p, {"redo"}); }
int sudoku_restart(sudoku_puzzle* p) { return run(p, {"restart"}); }
int sudoku_fill_solution(sudoku_puzzle* p) { return run(p, {"solve"}); }
int sudoku_autofill(sudoku_puzzle* p) { return run(p, {"autofill"}); }

int sudoku_play(sudoku_puzzle* p, const char* script, char** out) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    if (!script) return fail(SUDOKU_EARGUMENT, "No commands were given.");
    std::vector<CliCommand> commands = cliParseCommands(script);
    // The whole script is checked before anything runs.
    for (const CliCommand& c : commands) {
        std::string usage;
        if (!cliFindVerb(c, usage)) return fail(SUDOKU_EARGUMENT, "\"" + c.text + "\": " + usage);
    }
    json results = json::array();
    std::string firstError;
    for (const CliCommand& c : commands) {
        CliCommandResult r = cliRunCommand(sessionOf(p), c);
        if (c.words[0] != "hint") sessionOf(p).board()->setCurrentMoveHintData(nullptr);
        json o{{"command", c.text}, {"ok", r.ok}};
        if (!r.ok) o["error"] = r.error;
        if (!r.result.is_null()) o["result"] = r.result;
        results.push_back(o);
        if (!r.ok && firstError.empty()) firstError = "\"" + c.text + "\" cannot apply: " + r.error + ".";
    }
    if (out) *out = copyOut(results.dump());
    if (!firstError.empty()) return fail(SUDOKU_EREFUSED, firstError);
    return ok();
}

int sudoku_hint_json(sudoku_puzzle* p, int level, char** out) {
    json object;
    std::string text;
    if (int code = hint(p, level, object, text)) return code;
    return give(object.dump(), out);
}

int sudoku_hint_text(sudoku_puzzle* p, int level, char** out) {
    json object;
    std::string text;
    if (int code = hint(p, level, object, text)) return code;
    return give(text, out);
}

int sudoku_accept(sudoku_puzzle* p) {
    VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    if (!b->getCurrentMoveHintData()) return fail(SUDOKU_ENOHINT, "There is no hint to accept: ask for one first.");
    return run(p, {"accept"});
}

int sudoku_solve_json(sudoku_puzzle* p, char** out) {
    VxSudModelBoard* b = boardOf(p);
    if (!b) return SUDOKU_EARGUMENT;
    CliSolveResult r = cliSolveByHints(*b, 1000000, nullptr);
    json object{{"solved", r.solved}, {"limitReached", r.limitReached}, {"wrongCells", r.wrongCells}, {"steps", r.steps}};
    if (out) *out = copyOut(object.dump());
    if (!r.solved) return fail(SUDOKU_ESTUCK, r.wrongCells.empty() ? "The assistant could not solve the puzzle."
                                                                   : "Entries differ from the solution.");
    return ok();
}

int sudoku_rate_json(const char* puzzle, char** out) {
    if (!puzzle) return fail(SUDOKU_EARGUMENT, "No puzzle was given.");
    if (busy()) return SUDOKU_EBUSY;
    host();
    const std::string text = puzzle;
    CliOpenPuzzle open(false);
    CliPuzzleError error;
    // The puzzle from its givens: a data directory's progress plays no part.
    const bool opened = text.find('\n') != std::string::npos ? open.openImported("text", text, error)
                                                             : open.open(text, true, error);
    if (!opened) return fail(SUDOKU_EINVALID, error.sentence, error.detail);
    VxSudModelBoard& board = *open.session().board();
    const auto start = std::chrono::steady_clock::now();
    CliSolveResult r = cliSolveByHints(board, 1000000, nullptr);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Techniques in the order of the ladder (category), then of first use.
    json techniques = json::array();
    for (const json& step : r.steps) {
        bool found = false;
        for (json& t : techniques)
            if (t["technique"] == step["technique"]) {
                t["count"] = t["count"].get<int>() + 1;
                found = true;
            }
        if (!found) techniques.push_back({{"technique", step["technique"]}, {"category", step["category"]}, {"count", 1}});
    }
    std::stable_sort(techniques.begin(), techniques.end(),
                     [](const json& a, const json& b) { return a["category"].get<int>() < b["category"].get<int>(); });
    const std::string variant = open.session().puzzle()->getVariant();
    json object{{"puzzle", text},
                {"difficulty", cliDifficultyOfCategory(r.hardestCategory, r.solved)},
                {"solved", r.solved},
                {"limitReached", r.limitReached},
                {"steps", r.steps.size()},
                {"hardest", techniques.empty() ? json(nullptr) : techniques.back()["technique"]},
                {"techniques", techniques},
                {"milliseconds", std::round(ms * 1000) / 1000}};
    cliAddVariantFields(object, variant);
    return give(object.dump(), out);
}

int sudoku_generate_difficulty(const char* variant, unsigned seed, int difficulty, char** out) {
    if (!variant) return fail(SUDOKU_EARGUMENT, "No variant was given.");
    if (difficulty < 0 || difficulty > 7) return fail(SUDOKU_EARGUMENT, "A difficulty is 1 to 7, or 0 for any.");
    if (busy()) return SUDOKU_EBUSY;
    host();
    VxSudGeneratorOptions options;
    options.variant = VxSudImportText::variantCode(variant);
    if (options.variant.empty())
        return fail(SUDOKU_EINVALID, "\"" + std::string(variant) + "\" is no variant.",
                    "a variant is a code 0 to 9 or a name: classic, mini, mega, irregular, diagonal, multi, sum, "
                    "oddeven, picture, chain");
    options.seed = VxSudGenerator::seedOf(seed, 0);
    options.difficulty = difficulty;
    options.grade = cliAssistantDifficulty;
    VxSudImportResult result;
    std::string error;
    if (!VxSudGenerator::generate(options, result, error)) return fail(SUDOKU_EINVALID, "No puzzle could be made.", error);
    VxSudImportPuzzle puzzle = result.puzzle;
    puzzle.name.clear();
    return give(VxSudImportText::write(puzzle), out);
}

int sudoku_generate(const char* variant, unsigned seed, char** out) {
    return sudoku_generate_difficulty(variant, seed, 0, out);
}

int sudoku_export(sudoku_puzzle* p, const char* format, char** out) {
    if (!boardOf(p)) return SUDOKU_EARGUMENT;
    if (!format) return fail(SUDOKU_EARGUMENT, "No format was given.");
    const std::string f = format;
    if (f != "line" && f != "sgt" && f != "text") return fail(SUDOKU_EINVALID, "\"" + f + "\" is no format: line, sgt or text.");
    VxSudImportResult result;
    CliPuzzleError error;
    if (!cliReadPuzzle(sessionOf(p).dir(), result, error)) return fail(SUDOKU_EINVALID, error.sentence, error.detail);
    std::string text, reason;
    if (!cliFormatPuzzle(f, result.puzzle, text, reason))
        return fail(SUDOKU_EUNSUPPORTED, "The " + f + " format cannot express this puzzle.", reason);
    if (!text.empty() && text.back() != '\n') text += '\n';
    return give(text, out);
}

int sudoku_check(const char* path, char** out) {
    if (!path) return fail(SUDOKU_EARGUMENT, "No path was given.");
    if (busy()) return SUDOKU_EBUSY;
    host();
    std::string where = path;
    while (where.size() > 1 && where.back() == '/') where.pop_back();
    const bool isDir = engine::FileUtils::isDirectory(where);
    const std::string file = isDir ? where + "/caf.xml" : where;
    std::string report;
    std::vector<std::string> problems = cliCheckPuzzleFile(file);
    for (const auto& problem : problems) report += file + ": " + problem + "\n";
    if (problems.empty() && isDir)
        for (const auto& problem : cliCheckProgressFiles(where)) report += where + ": " + problem + "\n";
    if (out) *out = copyOut(report);
    if (!report.empty()) return fail(SUDOKU_EINVALID, "The check of " + where + " found problems.", report);
    return ok();
}

}  // extern "C"
