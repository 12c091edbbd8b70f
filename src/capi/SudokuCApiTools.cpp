// The C API's functions that take no open puzzle: rate, generate, import, export, check
// and the volume listing of a library.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliHost.h"
#include "CliOutput.h"
#include "CliPuzzleFormats.h"
#include "CliPuzzleSource.h"
#include "CliSession.h"
#include "CliSolve.h"
#include "CliVolume.h"
#include "SudokuCApiInternal.h"
#include "engine/base/DirectoryLock.h"
#include "engine/base/FileUtils.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/generate/VxSudGenerator.h"
#include "sudoku/import/VxSudImport.h"
#include "sudoku/import/VxSudImportText.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudokucore/sudokucore.h"

using nlohmann::json;

namespace {

// Rates, generates, imports, exports and checks puzzles named by text or path, leaving no handle
// behind. Functions that work on puzzles test their arguments for null and then call ready(),
// which refuses while a handle is open and otherwise makes sure the host exists; the variant
// lookup, the option defaults and the plain file functions do without it. Answers are built as
// strings and copied out for sudoku_free, and failures go into the same last-error text as the
// handle functions use. sudokuCApiExport also serves the handle interface, where a puzzle is open,
// so it leaves the ready() test to its callers.
int fail(int code, const std::string& sentence, const std::string& detail = std::string()) {
    return sudokuCApiFail(code, sentence, detail);
}

// The library's host, unless a puzzle is open (then the error is set).
bool ready() {
    if (sudokuCApiBusy()) return false;
    sudokuCApiHost();
    return true;
}

// Used as the detail below a refused variant name, so it should list the names that
// VxSudImportText::variantCode takes.
const char* kVariants =
    "a variant is a code 0 to 9 or a name: classic, mini, mega, irregular, diagonal, multi, sum, oddeven, picture, chain";

// One technique of a solve: its name, category and how many steps used it.
struct TechniqueUse {
    std::string name;
    // Taken from the first step that used the technique; it is the key the list is sorted by.
    int category = 0;
    int count = 0;
};

// The solve by hints of a puzzle from its givens, timed: `sudoku rate`'s answer as text or
// JSON.
int rate(const std::string& text, int maxSteps, bool asJson, std::string& out) {
    // Local to the call: the puzzle is closed again on each way out, and openPuzzle is not
    // touched.
    CliOpenPuzzle open;
    CliPuzzleError error;
    // The puzzle from its givens: a data directory's progress plays no part.
    const bool opened = text.find('\n') != std::string::npos ? open.openImported("text", text, error)
                                                             : open.open(text, true, error);
    if (!opened) return fail(SUDOKU_EINVALID, error.sentence, error.detail);
    // Refers into open, so it is valid only as long as that object lives.
    VxSudModelBoard& board = *open.session().board();
    // Started after the puzzle has been read, so the time covers the solve alone. A steady clock
    // is not disturbed when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    CliSolveResult r = cliSolveByHints(board, maxSteps, nullptr);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Techniques in the order of the ladder (category), then of first use.
    std::vector<TechniqueUse> uses;
    for (const json& step : r.steps) {
        // Counts by name with a linear search: steps A, B, A leave A with 2 and B with 1, in order
        // of first use.
        const std::string name = step["technique"];
        auto it = std::find_if(uses.begin(), uses.end(), [&](const TechniqueUse& u) { return u.name == name; });
        if (it == uses.end()) uses.push_back({name, step["category"].get<int>(), 1});
        else ++it->count;
    }
    // The sort has to be stable to keep first use as the second order. It also puts the highest
    // category last, which is why the JSON takes "hardest" from uses.back().
    std::stable_sort(uses.begin(), uses.end(), [](const auto& a, const auto& b) { return a.category < b.category; });
    const int difficulty = cliDifficultyOfCategory(r.hardestCategory, r.solved);
    const size_t steps = r.steps.size();
    if (asJson) {
        json techniques = json::array();
        for (const auto& u : uses) techniques.push_back({{"technique", u.name}, {"category", u.category}, {"count", u.count}});
        // Tenths become a decimal number, 37 giving 3.7, and the time is rounded to three
        // decimals: 12.34567 becomes 12345.67, then 12346, then 12.346. Without any step "hardest"
        // is null, because uses.back() needs an entry.
        json rating{{"puzzle", text},
                    {"difficulty", difficulty},
                    {"rating", r.rating.tenths() / 10.0},
                    {"solved", r.solved},
                    {"limitReached", r.limitReached},
                    {"steps", steps},
                    {"hardest", uses.empty() ? json(nullptr) : json(uses.back().name)},
                    {"techniques", techniques},
                    {"milliseconds", std::round(ms * 1000) / 1000}};
        cliAddVariantFields(rating, open.session().puzzle()->getVariant());
        out = rating.dump();
    } else {
        char time[32];
        std::snprintf(time, sizeof time, "%.1f ms", ms);
        out = text + ": difficulty " + std::to_string(difficulty) + ", rating " + r.rating.text() + ", " +
              (r.solved          ? "solved in " + std::to_string(steps) + " steps"
               : r.limitReached ? "step limit reached after " + std::to_string(steps) + " steps"
                                : "stuck after " + std::to_string(steps) + " steps") +
              ", " + time + "\n ";
        // The text above already ended its second line with one space, so the first technique gets
        // one more for an indent of two and the others a comma, as in "  A 2, B 1".
        for (size_t i = 0; i < uses.size(); ++i) out += (i ? ", " : " ") + uses[i].name + " " + std::to_string(uses[i].count);
        if (uses.empty()) out += " no steps";
        out += "\n";
    }
    // The answer is complete by now, so the codes below describe the solve and do not mean that
    // out is empty.
    if (r.solved) return sudokuCApiOk();
    if (r.limitReached) return fail(SUDOKU_ELIMIT, "The step limit was reached while the assistant has more moves.");
    return fail(SUDOKU_ESTUCK, "The assistant could not solve the puzzle.");
}

bool isLink(const std::string& path) {
    // lstat looks at the link itself where stat would follow it, so a link with a missing target
    // is found as well. A path that does not exist is no link.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A std::string must not be built from a null pointer, so an option that was not set becomes an
// empty text here.
std::string orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

int sudokuCApiExport(const std::string& puzzle, const char* format, bool named, char** out) {
    if (!format) return fail(SUDOKU_EARGUMENT, "No format was given.");
    const std::string f = format;
    // Refused before the puzzle is read, so a wrong format name is reported even when the puzzle
    // is unreadable too.
    if (f != "line" && f != "sgt" && f != "text") return fail(SUDOKU_EARGUMENT, "\"" + f + "\" is no format: line, sgt or text.");
    VxSudImportResult result;
    CliPuzzleError error;
    if (!cliReadPuzzle(puzzle, result, error)) return fail(SUDOKU_EINVALID, error.sentence, error.detail);
    std::string text, reason;
    // The puzzle was read correctly and only the format falls short, hence a code different from
    // that of an unreadable puzzle. The formatter's reason becomes the detail.
    if (!cliFormatPuzzle(f, result.puzzle, text, reason))
        return fail(SUDOKU_EUNSUPPORTED,
                    "The " + f + " format cannot express " +
                        (named && cliIsPuzzleDirectory(puzzle) ? "the puzzle in " + puzzle : "this puzzle") + ".",
                    reason);
    // Makes a non-empty export end in a line break without doubling one that is already there.
    if (!text.empty() && text.back() != '\n') text += '\n';
    return sudokuCApiGive(text, out);
}

extern "C" {

int sudoku_rate(const char* puzzle, int maxSteps, int asJson, char** out) {
    if (!puzzle) return fail(SUDOKU_EARGUMENT, "No puzzle was given.");
    if (maxSteps < 0) return fail(SUDOKU_EARGUMENT, "A step limit is 0 or more.");
    if (!ready()) return SUDOKU_EBUSY;
    std::string answer;
    const int code = rate(puzzle, maxSteps, asJson != 0, answer);
    // A solve that stopped early still has an answer to hand over, and its code and error are
    // kept. Other failures return without touching out.
    if (code != SUDOKU_OK && code != SUDOKU_ELIMIT && code != SUDOKU_ESTUCK) return code;
    if (out) *out = sudokuCApiCopy(answer);
    return code;
}

int sudoku_rate_json(const char* puzzle, char** out) {
    // Calls the general form with a limit of 5000 steps and JSON output. For an unfinished solve
    // the return below also clears the error that this call set.
    const int code = sudoku_rate(puzzle, 5000, 1, out);
    // An unfinished solve is still a rating (difficulty 7).
    return code == SUDOKU_ESTUCK || code == SUDOKU_ELIMIT ? sudokuCApiOk() : code;
}

int sudoku_variant_code(const char* variant) {
    // A null variant becomes an empty code and so fails the digit test below. The result is the
    // number itself: a name that maps to the code "4" returns 4.
    const std::string code = variant ? VxSudImportText::variantCode(variant) : std::string();
    if (code.size() == 1 && code[0] >= '0' && code[0] <= '9') {
        sudokuCApiOk();
        return code[0] - '0';
    }
    // The code from fail is dropped because this function returns a variant number, with -1 for
    // none; the reason is in the last error.
    fail(SUDOKU_EINVALID, "\"" + orEmpty(variant) + "\" is no variant.", kVariants);
    return -1;
}

void sudoku_generate_defaults(sudoku_generate_options* o) {
    if (!o) return;
    // The numbers come from the generator's own options, so they are kept in one place. The other
    // fields are zeroed first: no directory, no library, no name, and difficulty 0 for any.
    const VxSudGeneratorOptions defaults;
    *o = sudoku_generate_options{};
    o->variant = "classic";
    o->seed = defaults.seed;
    o->tries = defaults.tries;
    o->grids = defaults.grids;
}

int sudoku_generate_puzzle(const sudoku_generate_options* o, char** out) {
    if (!o || !o->variant) return fail(SUDOKU_EARGUMENT, "No variant was given.");
    if (o->difficulty < 0 || o->difficulty > 7) return fail(SUDOKU_EARGUMENT, "A difficulty is 1 to 7, or 0 for any.");
    if (o->index < 0) return fail(SUDOKU_EARGUMENT, "A series index is 0 or more.");
    // Tested whatever the variant, so a caller that fills the options by hand must set it for
    // single-grid puzzles too.
    if (o->grids != 2 && o->grids != 5) return fail(SUDOKU_EARGUMENT, "A multi-grid layout has 2 or 5 grids.");
    if (o->tries < 1) return fail(SUDOKU_EARGUMENT, "At least one try is needed.");
    // Giving neither is allowed: the puzzle is then only returned and "dir" stays null.
    if (o->dir && o->library) return fail(SUDOKU_EARGUMENT, "A puzzle is written into a directory or a library, not both.");
    if (!ready()) return SUDOKU_EBUSY;
    VxSudGeneratorOptions options;
    options.variant = VxSudImportText::variantCode(o->variant);
    if (options.variant.empty()) return fail(SUDOKU_EINVALID, "\"" + std::string(o->variant) + "\" is no variant.", kVariants);
    // Seed and index together select a puzzle of a series, so one seed can serve many puzzles.
    options.seed = VxSudGenerator::seedOf(o->seed, int32_t(o->index));
    options.difficulty = o->difficulty;
    options.tries = o->tries;
    options.symmetry = o->symmetry != 0;
    options.grids = o->grids;
    options.name = orEmpty(o->name);
    options.serial = orEmpty(o->serial);
    // The same grading function as in sudoku_import, so the difficulty of a generated puzzle can
    // be compared with that of an imported one.
    options.grade = cliAssistantDifficulty;
    VxSudImportResult r;
    std::string error;
    if (!VxSudGenerator::generate(options, r, error)) return fail(SUDOKU_EINVALID, "No puzzle could be made.", error);
    // "dir" starts as null and is replaced further down only after the file has been written.
    json object{{"id", r.id}, {"difficulty", r.difficulty}, {"givens", r.puzzle.givens}, {"dir", nullptr}};
    cliAddVariantFields(object, options.variant);
    // A name only when one was asked for: without it the import names the puzzle after its
    // own serial, which need not be the one made up here.
    VxSudImportPuzzle named = r.puzzle;
    if (options.name.empty()) named.name.clear();
    object["text"] = VxSudImportText::write(named);
    std::string line, reason;
    // The line format may be unable to express the puzzle, which is not a failure here: "line" is
    // then null and "lineError" says why. Otherwise it is the other way round.
    const bool lineOk = cliFormatPuzzle("line", r.puzzle, line, reason);
    object["line"] = lineOk ? json(line) : json(nullptr);
    object["lineError"] = lineOk ? json(nullptr) : json(reason);
    if (o->dir || o->library) {
        // The identifier can become a path component below. It is tested for a plain target
        // directory as well, where it is not part of the path.
        if (!VxAppUtils::isSafePuzzleId(r.id))
            return fail(SUDOKU_EINVALID, "The puzzle identifier \"" + r.id + "\" is not usable as a directory name.");
        // With the identifier abc01, a library L gives L/abc/abc01, a directory D with in_subdir
        // gives D/abc01, and D without it is used as it stands.
        const std::string dir = o->library     ? cliLibraryDirectory(o->library, r.id)
                                : o->in_subdir ? std::string(o->dir) + "/" + r.id
                                               : std::string(o->dir);
        if (!VxSudImport::writeCaf(r, dir, error))
            return fail(SUDOKU_EIO, "The puzzle file in " + dir + " cannot be written.", error);
        object["dir"] = dir;
    }
    return sudokuCApiGive(object.dump(), out);
}

int sudoku_generate_difficulty(const char* variant, unsigned seed, int difficulty, char** out) {
    if (!variant) return fail(SUDOKU_EARGUMENT, "No variant was given.");
    sudoku_generate_options o;
    // Sets the fields this function does not take, among them the grid count that the range test
    // needs. The directory and library stay null, so nothing is written.
    sudoku_generate_defaults(&o);
    o.variant = variant;
    o.seed = seed;
    o.difficulty = difficulty;
    char* made = nullptr;
    // On failure nothing has been handed to made, so there is nothing to free before returning.
    if (int code = sudoku_generate_puzzle(&o, &made)) return code;
    // The parsed object holds its own copy of the text, so the C string can be freed before the
    // answer is given.
    json object = json::parse(made);
    sudoku_free(made);
    return sudokuCApiGive(object["text"].get<std::string>(), out);
}

int sudoku_generate(const char* variant, unsigned seed, char** out) {
    return sudoku_generate_difficulty(variant, seed, 0, out);
}

int sudoku_import(const char* format, const char* text, const sudoku_import_options* o, char** out) {
    if (!format || !text || !o) return fail(SUDOKU_EARGUMENT, "A format, a text and the options are needed.");
    // Compares two "is missing" flags: they are equal when both targets are given or neither is,
    // and both cases are refused.
    if (!o->dir == !o->library) return fail(SUDOKU_EARGUMENT, "An import needs a data directory or a library root.");
    const std::string f = format;
    // Asks the importer for its formats, so one added there is accepted here without a change.
    const std::vector<std::string> formats = VxSudImport::formats();
    if (std::find(formats.begin(), formats.end(), f) == formats.end())
        return fail(SUDOKU_EARGUMENT, "\"" + f + "\" is no import format.");
    if (!ready()) return SUDOKU_EBUSY;
    VxSudImportOptions options;
    // Options left null are not assigned, so the importer's own defaults stay in force.
    if (o->name) options.name = o->name;
    if (o->serial) options.serial = o->serial;
    if (o->family) options.family = o->family;
    options.difficulty = cliAssistantDifficulty;
    VxSudImportResult result;
    std::string error;
    if (!VxSudImport::importPuzzle(f, text, options, result, error))
        return fail(SUDOKU_EINVALID, "The " + f + " puzzle" + (o->source ? std::string(" in ") + o->source : "") +
                                         " cannot be imported.",
                    error);
    // The identifier becomes a path below the library root: it must stay a single name.
    if (!VxAppUtils::isSafePuzzleId(result.id))
        return fail(SUDOKU_EINVALID, "The puzzle identifier \"" + result.id + "\" is not usable as a directory name.",
                    "family, variant and serial number make it; it must be a single name");
    const std::string outDir = o->library ? cliLibraryDirectory(o->library, result.id) : std::string(o->dir);
    // Inside a library nothing is written through a link: it could lead out of the library.
    if (o->library) {
        // directoryOf leaves a trailing slash, which is cut off: L/abc/abc01 gives "L/abc/" and
        // then "L/abc". With the slash, lstat would follow a link and isLink would miss it.
        std::string group = engine::FileUtils::directoryOf(outDir);
        // Looks at the group, the puzzle directory and the file in turn. The library root is not
        // tested, so it may itself be a link.
        for (const std::string& path : {group.substr(0, group.size() - 1), outDir, outDir + "/caf.xml"})
            if (isLink(path))
                return fail(SUDOKU_EINVALID, "The puzzle is not written: " + path + " is a symbolic link.",
                            "a library's group and puzzle directories must be directories of the library itself");
    }
    // A directory the application has open, or one holding the progress of the puzzle it
    // has, is not given another puzzle under the player's feet.
    std::unique_ptr<engine::DirectoryLock> lock;
    if (engine::FileUtils::isDirectory(outDir)) {
        std::string lockError;
        // Held in the variable outside this block until the function returns, so it covers the
        // progress check, the removal of old temporaries and the write. A directory that does not
        // exist yet is written without a lock.
        lock = engine::DirectoryLock::acquire(outDir, 0, &lockError);
        if (!lock) return fail(SUDOKU_ELOCKED, "The puzzle is not written: " + outDir + " is open elsewhere.", lockError);
        // Looked for while the lock is held. A saved game or queue left beside a new caf.xml would
        // belong to a different puzzle.
        for (const char* progress : {"save.xml", "queue.xml"})
            if (engine::FileUtils::exists(outDir + "/" + progress))
                return fail(SUDOKU_EINVALID,
                            "The puzzle is not written: " + outDir + " holds the progress of a puzzle (" + progress + ").",
                            "import into a new directory, or remove save.xml and queue.xml first");
    }
    // Runs after the refusals above, so an import that is turned down there removes nothing from
    // the directory.
    engine::FileUtils::removeStaleTemporaries(outDir, {"caf.xml"}, kCliStaleTemporarySeconds);
    if (!VxSudImport::writeCaf(result, outDir, error))
        return fail(SUDOKU_EIO, "The puzzle file in " + outDir + " cannot be written.", error);
    return sudokuCApiGive(json{{"id", result.id}, {"dir", outDir}, {"difficulty", result.difficulty}}.dump(), out);
}

int sudoku_volume(const char* root, const char* out, const char* id, const char* name, int byRating, int* count) {
    if (!root) return fail(SUDOKU_EARGUMENT, "No library root was given.");
    if (!ready()) return SUDOKU_EBUSY;
    int listed = 0;
    std::string error;
    // A missing id or name gets the default shown here, and a missing out becomes an empty path,
    // which selects the listing's usual place below the root. Without byRating the rating function
    // is null and the puzzles stay in identifier order.
    if (!cliWriteVolume(root, orEmpty(out), id ? id : "bundled", name ? name : "Bundled puzzles", listed, error,
                        byRating ? cliPuzzleRating : nullptr))
        return fail(SUDOKU_EIO, "The volume listing of " + std::string(root) + " cannot be written.", error);
    // Written only on success, so after a failure the caller's number is unchanged.
    if (count) *count = listed;
    return sudokuCApiOk();
}

int sudoku_export_puzzle(const char* puzzle, const char* format, char** out) {
    if (!puzzle) return fail(SUDOKU_EARGUMENT, "No puzzle was given.");
    if (!ready()) return SUDOKU_EBUSY;
    // Passes true so that a refusal names the directory: the caller gave that path and will
    // recognise it.
    return sudokuCApiExport(puzzle, format, true, out);
}

int sudoku_read_file(const char* path, char** out) {
    if (!path) return fail(SUDOKU_EARGUMENT, "No path was given.");
    std::string error;
    // The optional separates an empty file, which succeeds with an empty text, from one that could
    // not be read.
    std::optional<std::string> content = engine::FileUtils::readFile(path, &error);
    if (!content) return fail(SUDOKU_EIO, std::string(path) + " cannot be read.", error);
    return sudokuCApiGive(*content, out);
}

// The content is a C string, so writing ends at its first zero byte.
int sudoku_write_file(const char* path, const char* text) {
    if (!path || !text) return fail(SUDOKU_EARGUMENT, "A path and a text are needed.");
    std::string error;
    if (!engine::FileUtils::writeFileAtomically(path, text, &error))
        return fail(SUDOKU_EIO, std::string(path) + " cannot be written.", error);
    return sudokuCApiOk();
}

int sudoku_check(const char* path, char** out) {
    if (!path) return fail(SUDOKU_EARGUMENT, "No path was given.");
    if (!ready()) return SUDOKU_EBUSY;
    // Trailing slashes go first, so the joined file name and the report lines hold no double
    // slash: "p/" is checked as "p/caf.xml". A lone "/" is kept.
    std::string where = path;
    while (where.size() > 1 && where.back() == '/') where.pop_back();
    const bool isDir = engine::FileUtils::isDirectory(where);
    // A directory stands for the caf.xml inside it; any other path is taken as the puzzle file
    // itself.
    const std::string file = isDir ? where + "/caf.xml" : where;
    std::string report;
    std::vector<std::string> problems = cliCheckPuzzleFile(file);
    for (const auto& problem : problems) report += file + ": " + problem + "\n";
    // Progress is checked only once the puzzle file has no problems, since it refers to that
    // puzzle, and only for a directory, as a single file has no progress beside it.
    if (problems.empty() && isDir)
        for (const auto& problem : cliCheckProgressFiles(where)) report += where + ": " + problem + "\n";
    // The report is given in both outcomes and is empty when nothing was found. A caller that
    // passes no out still gets it as the detail of the error.
    if (out) *out = sudokuCApiCopy(report);
    if (!report.empty()) return fail(SUDOKU_EINVALID, "The check of " + where + " found problems.", report);
    return sudokuCApiOk();
}

}  // extern "C"
