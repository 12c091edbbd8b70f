// The generate command: new puzzles of a variant, written as data directories or lines.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <set>

#include "CliAnswers.h"
#include "CliCommands.h"
#include "sudokucore/sudokucore.h"

namespace {

struct GenerateOptions {
    std::string variant;
    int32_t count = 1;
    uint64_t seed = 1;
    int difficulty = 0;
    int tries = 6;
    bool symmetry = false;
    int grids = 2;
    // "dir" (data directories), "line" or "text" (to standard output).
    std::string format = "dir";
    std::string outDir;
    std::string library;
    std::string name;
    std::string serial;
};

// Makes puzzles one at a time until count distinct ones are written, printing each as soon as it
// is accepted. An error halfway therefore leaves the earlier puzzles printed or on disk.
int runGenerate(const GenerateOptions& o) {
    // A negative code means the variant is unknown. Testing it before the loop makes this a usage
    // error, with nothing generated yet.
    if (sudoku_variant_code(o.variant.c_str()) < 0) {
        CliError e = cliLastError();
        return cliFail(kCliExitUsage, e.sentence, e.detail);
    }
    if (o.format == "dir" && o.outDir.empty() && o.library.empty())
        return cliFail(kCliExitUsage, "generate needs -o DIR or --library ROOT, or --format line or text.");
    // Keyed by the givens alone, so two puzzles with different names or serials still count as a
    // repeat when their givens agree.
    std::set<std::vector<int>> made;
    int32_t missed = 0;
    // A repeat is skipped for the next seed; a bounded number of them.
    for (int32_t index = 0, written = 0; written < o.count; ++index) {
        // index counts attempts and written counts accepted puzzles. With a count of 5, attempts 0
        // to 19 are allowed and the loop gives up at 20. The upper bound of 10000 on --count keeps
        // this product well inside int32_t.
        if (index >= 2 * o.count + 10) return cliFail(kCliExitInvalidInput, "Only " + std::to_string(written) + " distinct puzzles were made.");
        // The options are built afresh on each pass. Only index and the numbered name and serial
        // differ between passes, so the same command line repeats the same requests.
        sudoku_generate_options g;
        sudoku_generate_defaults(&g);
        g.variant = o.variant.c_str();
        g.seed = o.seed;
        g.index = index;
        g.difficulty = o.difficulty;
        g.tries = o.tries;
        g.symmetry = o.symmetry ? 1 : 0;
        g.grids = o.grids;
        // Numbers follow the accepted puzzles, not the attempts, so a skipped repeat leaves no
        // gap: "Easy" with a count of 3 gives "Easy 1", "Easy 2" and "Easy 3". Both strings must
        // outlive the library call below, which reads them through g.
        const std::string name = o.count > 1 && !o.name.empty() ? o.name + " " + std::to_string(written + 1) : o.name;
        const std::string serial = o.count > 1 && !o.serial.empty() ? o.serial + std::to_string(written + 1) : o.serial;
        g.name = name.c_str();
        g.serial = serial.c_str();
        // A repeat has the identifier (and so the directory) of the puzzle it repeats, or of
        // the next one when serials are numbered: writing it at once changes nothing kept.
        if (o.format == "dir") {
            g.dir = o.outDir.empty() ? nullptr : o.outDir.c_str();
            // Several puzzles cannot share one caf.xml, so each gets a directory of its own below
            // DIR.
            g.in_subdir = o.count > 1 ? 1 : 0;
            g.library = o.library.empty() ? nullptr : o.library.c_str();
        }
        char* out = nullptr;
        if (sudoku_generate_puzzle(&g, &out) != SUDOKU_OK) {
            CliError e = cliLastError();
            return cliFail(kCliExitInvalidInput, e.sentence, e.detail);
        }
        nlohmann::json r = nlohmann::json::parse(cliTake(out));
        // insert reports false for givens already seen. Skipping before written is raised lets the
        // next attempt take over the same number.
        if (!made.insert(r["givens"].get<std::vector<int>>()).second) continue;
        ++written;
        // A difficulty of 0 means no grade was asked for, so nothing can be missed. A miss does
        // not change the exit code; it only leads to the note on standard error, apart from the
        // puzzles on standard output.
        if (o.difficulty && r["difficulty"].get<int>() != o.difficulty) ++missed;
        if (o.format == "line") {
            // Whether a puzzle fits on a line is known only from the reply, so the format is
            // refused here, after generating.
            if (r["line"].is_null())
                return cliFail(kCliExitUsage, "--format line holds only classic, mini, mega and picture puzzles.",
                               r["lineError"].get<std::string>());
            std::cout << r["line"].get<std::string>() << '\n';
            continue;
        }
        if (o.format == "text") {
            // written already counts this puzzle, so the separator is left out after the last one.
            std::cout << r["text"].get<std::string>() << (written < o.count ? "\n" : "");
            continue;
        }
        std::cout << r["id"].get<std::string>() << " " << r["dir"].get<std::string>() << " difficulty "
                  << r["difficulty"].get<int>() << '\n';
    }
    // Aiming is best effort: say when a grade was not reached.
    if (missed)
        std::cerr << "sudoku: " << missed << " of " << o.count << " puzzles do not grade " << o.difficulty
                  << " (closest kept)\n";
    return kCliExitDone;
}

}  // namespace

CliRun cliDefineGenerate(CLI::App& c) {
    auto o = std::make_shared<GenerateOptions>();
    c.add_option("VARIANT", o->variant, "variant code 0-9 or name (classic, mini, mega, irregular, diagonal, "
                                        "multi, sum, oddeven, picture, chain)")
        ->required();
    // The lower bound of 1 rules out an empty run.
    c.add_option("--count", o->count, "how many puzzles")->check(CLI::Range(1, 10000))->capture_default_str();
    c.add_option("--seed", o->seed, "seed: the same seed makes the same puzzles")->capture_default_str();
    // The default of 0 lies outside the accepted range on purpose: the check applies only to
    // values the user gives, and leaving the option out means no aim. It is also missing from the
    // help, as no default is captured.
    c.add_option("--difficulty", o->difficulty, "grade to aim for, 1 (easiest) to 7")
        ->check(CLI::Range(1, 7));
    c.add_option("--tries", o->tries, "puzzles made per result when aiming for a grade")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    c.add_flag("--symmetry", o->symmetry, "givens in pairs half a turn apart");
    c.add_option("--grids", o->grids, "multi-grid layout: 2 or 5 grids")
        ->check(CLI::IsMember({2, 5}))
        ->capture_default_str();
    c.add_option("--format", o->format, "dir (data directories), line or text (standard output)")
        ->check(CLI::IsMember({"dir", "line", "text"}))
        ->capture_default_str();
    auto* output = c.add_option("-o,--output", o->outDir, "data directory (with --count above 1: DIR/<id>)");
    auto* into = c.add_option("--library", o->library, "library root: writes ROOT/<id less 2 chars>/<id>/caf.xml");
    // Giving both destinations is a parse error; giving neither is caught in runGenerate, since
    // line and text need none.
    output->excludes(into);
    c.add_option("--name", o->name, "puzzle name (with --count above 1, numbered)");
    c.add_option("--serial", o->serial, "serial number (with --count above 1, numbered)");
    return [o] { return runGenerate(*o); };
}

