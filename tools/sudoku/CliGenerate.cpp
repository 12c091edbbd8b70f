// The generate command: new puzzles of a variant, written as data directories or lines.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <set>

#include "CliCommands.h"

#include "CliPuzzleFormats.h"
#include "CliSolve.h"
#include "CliVolume.h"
#include "generic/app/VxAppUtils.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/generate/VxSudGenerator.h"
#include "sudoku/import/VxSudImportText.h"

namespace {

struct GenerateOptions {
    std::string variant;
    int32_t count = 1;
    uint64_t seed = 1;
    // "dir" (data directories), "line" or "text" (to standard output).
    std::string format = "dir";
    std::string outDir;
    std::string library;
    VxSudGeneratorOptions generator;
};

// Works on a copy of the options, as seed, name and serial are overwritten for each puzzle.
// Puzzles are printed or written as they are made, so a failure part way leaves the earlier ones
// in place.
int runGenerate(GenerateOptions o) {
    // Codes and names both become a variant code here; an empty result means the word matched
    // neither.
    o.generator.variant = VxSudImportText::variantCode(o.variant);
    if (o.generator.variant.empty()) return cliFail(kCliExitUsage, "\"" + o.variant + "\" is no variant.", "a variant is a code 0 to 9 or a name: classic, mini, mega, irregular, diagonal, multi, sum, oddeven, picture, chain");
    if (o.format == "dir" && o.outDir.empty() && o.library.empty())
        return cliFail(kCliExitUsage, "generate needs -o DIR or --library ROOT, or --format line or text.");
    o.generator.grade = cliAssistantDifficulty;
    // The base texts are kept apart because the generator's own fields get a number each round.
    // Appending to those fields would pile numbers up, as in "Daily 1 2".
    const std::string name = o.generator.name, serial = o.generator.serial;
    // Givens of the puzzles accepted so far in this run; two puzzles count as the same when these
    // are equal.
    std::set<std::vector<int32_t>> made;
    int32_t missed = 0;
    // A repeat is skipped for the next seed; a bounded number of them.
    for (int32_t index = 0, written = 0; written < o.count; ++index) {
        // index counts attempts and written counts accepted puzzles. For a count of 3 the limit is
        // 2 * 3 + 10 = 16 attempts (index 0 to 15), so a variant with few distinct puzzles cannot
        // keep the loop running forever.
        if (index >= 2 * o.count + 10) return cliFail(kCliExitInvalidInput, "Only " + std::to_string(written) + " distinct puzzles were made.");
        // The seed depends on the attempt, not on the puzzles written, so a repeat is followed by
        // a different seed and the same command line walks through the same seeds.
        o.generator.seed = VxSudGenerator::seedOf(o.seed, index);
        // Numbered by puzzles written, so skipped repeats leave no gaps: with one puzzle written,
        // "Daily" becomes "Daily 2". A single puzzle keeps the plain name.
        if (o.count > 1 && !name.empty()) o.generator.name = name + " " + std::to_string(written + 1);
        if (o.count > 1 && !serial.empty()) o.generator.serial = serial + std::to_string(written + 1);
        VxSudImportResult r;
        std::string error;
        if (!VxSudGenerator::generate(o.generator, r, error))
            return cliFail(kCliExitInvalidInput, "No puzzle could be made.", error);
        // insert reports false for givens already in the set. Leaving before written goes up lets
        // the next attempt take over the same number.
        if (!made.insert(r.puzzle.givens).second) continue;
        ++written;
        // A difficulty of zero means no grade was aimed for, so nothing counts as missed.
        if (o.generator.difficulty && r.difficulty != o.generator.difficulty) ++missed;
        if (o.format == "line") {
            std::string line, reason;
            // Only the generated puzzle shows whether the line format can hold it, so this choice
            // of options is refused here and not at parsing.
            if (!cliFormatPuzzle("line", r.puzzle, line, reason))
                return cliFail(kCliExitUsage, "--format line holds only classic, mini, mega and picture puzzles.", reason);
            std::cout << line << '\n';
            continue;
        }
        if (o.format == "text") {
            // A name only when one was asked for: without it the import names the puzzle
            // after its own serial, which need not be the one made up here.
            VxSudImportPuzzle puzzle = r.puzzle;
            if (name.empty()) puzzle.name.clear();
            // written has already gone up, so the blank line separates puzzles and does not follow
            // the last: with a count of 3 it comes after the first and second.
            std::cout << VxSudImportText::write(puzzle) << (written < o.count ? "\n" : "");
            continue;
        }
        // The identifier can become part of the path below, so it is checked before the path is
        // built.
        if (!VxAppUtils::isSafePuzzleId(r.id))
            return cliFail(kCliExitInvalidInput, "The puzzle identifier \"" + r.id + "\" is not usable as a directory name.");
        // A library places each puzzle by its identifier. With -o, several puzzles need a
        // subdirectory each or they would overwrite one another's caf.xml; a single one goes
        // straight into the directory.
        std::string dir = !o.library.empty() ? cliLibraryDirectory(o.library, r.id)
                          : o.count > 1      ? o.outDir + "/" + r.id
                                             : o.outDir;
        if (!VxSudImport::writeCaf(r, dir, error))
            return cliFail(kCliExitInvalidInput, "The puzzle file in " + dir + " cannot be written.", error);
        std::cout << r.id << " " << dir << " difficulty " << r.difficulty << '\n';
    }
    // Aiming is best effort: say when a grade was not reached.
    if (missed)
        std::cerr << "sudoku: " << missed << " of " << o.count << " puzzles do not grade "
                  << o.generator.difficulty << " (closest kept)\n";
    return kCliExitDone;
}

}  // namespace

CliRun cliDefineGenerate(CLI::App& c) {
    // Shared with the returned lambda, since CLI11 stores the parsed values here only after this
    // function has ended.
    auto o = std::make_shared<GenerateOptions>();
    c.add_option("VARIANT", o->variant, "variant code 0-9 or name (classic, mini, mega, irregular, diagonal, "
                                        "multi, sum, oddeven, picture, chain)")
        ->required();
    // The lower bound guarantees at least one round, and the upper one keeps the attempt limit at
    // 20010, well inside 32 bits.
    c.add_option("--count", o->count, "how many puzzles")->check(CLI::Range(1, 10000))->capture_default_str();
    c.add_option("--seed", o->seed, "seed: the same seed makes the same puzzles")->capture_default_str();
    c.add_option("--difficulty", o->generator.difficulty, "grade to aim for, 1 (easiest) to 7")
        ->check(CLI::Range(1, 7));
    c.add_option("--tries", o->generator.tries, "puzzles made per result when aiming for a grade")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    c.add_flag("--symmetry", o->generator.symmetry, "givens in pairs half a turn apart");
    c.add_option("--grids", o->generator.grids, "multi-grid layout: 2 or 5 grids")
        ->check(CLI::IsMember({2, 5}))
        ->capture_default_str();
    c.add_option("--format", o->format, "dir (data directories), line or text (standard output)")
        ->check(CLI::IsMember({"dir", "line", "text"}))
        ->capture_default_str();
    auto* output = c.add_option("-o,--output", o->outDir, "data directory (with --count above 1: DIR/<id>)");
    auto* into = c.add_option("--library", o->library, "library root: writes ROOT/<id less 2 chars>/<id>/caf.xml");
    output->excludes(into);
    c.add_option("--name", o->generator.name, "puzzle name (with --count above 1, numbered)");
    c.add_option("--serial", o->generator.serial, "serial number (with --count above 1, numbered)");
    return [o] { return runGenerate(*o); };
}

