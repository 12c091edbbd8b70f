// The commands that read and write puzzle files: import, volume and check.
#include <CLI/CLI.hpp>
#include <iostream>
#include <iterator>
#include <memory>
#include <sys/stat.h>

#include "CliCommands.h"
#include "CliSolve.h"
#include "CliVolume.h"
#include "engine/base/DirectoryLock.h"
#include "engine/base/FileUtils.h"
#include "generic/app/VxAppUtils.h"
#include "sudoku/import/VxSudImport.h"

namespace {

bool isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

struct ImportOptions {
    std::string format, input, outDir, library;
    VxSudImportOptions import;
};

int runImport(ImportOptions o) {
    if (o.outDir.empty() && o.library.empty()) return cliFail(kCliExitUsage, "import needs -o DIR or --library ROOT.");
    std::string text;
    if (o.input == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else if (!engine::FileUtils::exists(o.input) && o.input.find('/') == std::string::npos && o.format != "text") {
        // Not a file: the puzzle line or game id itself, as the other commands take it.
        text = o.input;
    } else {
        auto content = engine::FileUtils::readFile(o.input);
        if (!content) return cliFail(kCliExitInvalidInput, o.input + " cannot be read.");
        text = *content;
    }
    o.import.difficulty = cliAssistantDifficulty;
    VxSudImportResult result;
    std::string error;
    if (!VxSudImport::importPuzzle(o.format, text, o.import, result, error))
        return cliFail(kCliExitInvalidInput, "The " + o.format + " puzzle in " + o.input + " cannot be imported.", error);
    // The identifier becomes a path below the library root: it must stay a single name.
    if (!VxAppUtils::isSafePuzzleId(result.id))
        return cliFail(kCliExitInvalidInput, "The puzzle identifier \"" + result.id + "\" is not usable as a directory name.",
                       "family, variant and serial number make it; it must be a single name");
    std::string outDir = o.outDir.empty() ? cliLibraryDirectory(o.library, result.id) : o.outDir;
    // Inside a library nothing is written through a link: it could lead out of the library.
    if (!o.library.empty()) {
        std::string group = engine::FileUtils::directoryOf(outDir);
        for (const std::string& path : {group.substr(0, group.size() - 1), outDir, outDir + "/caf.xml"})
            if (isLink(path))
                return cliFail(kCliExitInvalidInput, "The puzzle is not written: " + path + " is a symbolic link.",
                               "a library's group and puzzle directories must be directories of the library itself");
    }
    // A directory the application has open, or one holding the progress of the puzzle it
    // has, is not given another puzzle under the player's feet.
    std::unique_ptr<engine::DirectoryLock> lock;
    if (engine::FileUtils::isDirectory(outDir)) {
        std::string lockError;
        lock = engine::DirectoryLock::acquire(outDir, 0, &lockError);
        if (!lock)
            return cliFail(kCliExitInvalidInput, "The puzzle is not written: " + outDir + " is open elsewhere.", lockError);
        for (const char* progress : {"save.xml", "queue.xml"})
            if (engine::FileUtils::exists(outDir + "/" + progress))
                return cliFail(kCliExitInvalidInput,
                               "The puzzle is not written: " + outDir + " holds the progress of a puzzle (" + progress + ").",
                               "import into a new directory, or remove save.xml and queue.xml first");
    }
    engine::FileUtils::removeStaleTemporaries(outDir, {"caf.xml"}, kCliStaleTemporarySeconds);
    if (!VxSudImport::writeCaf(result, outDir, error))
        return cliFail(kCliExitInvalidInput, "The puzzle file in " + outDir + " cannot be written.", error);
    // One line scripts can read: identifier, data directory, difficulty.
    std::cout << result.id << " " << outDir << " difficulty " << result.difficulty << '\n';
    return kCliExitDone;
}

struct VolumeOptions {
    std::string root, out, id = "bundled", name = "Bundled puzzles";
    bool byRating = false;
};

int runVolume(const VolumeOptions& o) {
    int count = 0;
    std::string error;
    if (!cliWriteVolume(o.root, o.out, o.id, o.name, count, error, o.byRating ? cliPuzzleRating : nullptr))
        return cliFail(kCliExitInvalidInput, "The volume listing of " + o.root + " cannot be written.", error);
    std::cout << (o.out.empty() ? o.root + "/volume.xml" : o.out) << ": " << count << " puzzles\n";
    return kCliExitDone;
}

int runCheck(const std::string& path) {
    const bool isDir = engine::FileUtils::isDirectory(path);
    std::string file = isDir ? path + "/caf.xml" : path;
    std::vector<std::string> problems = cliCheckPuzzleFile(file);
    if (!problems.empty()) {
        for (const auto& p : problems) std::cout << file << ": " << p << '\n';
        return kCliExitInvalidInput;
    }
    if (isDir) problems = cliCheckProgressFiles(path);
    for (const auto& p : problems) std::cout << path << ": " << p << '\n';
    if (!problems.empty()) return kCliExitInvalidInput;
    std::cout << file << ": valid, one solution, the stored one" << (isDir ? "; its progress files are sound" : "") << '\n';
    return kCliExitDone;
}

}  // namespace

CliRun cliDefineImport(CLI::App& cmd) {
    auto o = std::make_shared<ImportOptions>();
    cmd.add_option("FORMAT", o->format, "line, sgt or text")->required()->check(CLI::IsMember(VxSudImport::formats()));
    cmd.add_option("INPUT", o->input, "input file, the puzzle line or game id itself, or - for standard input")
        ->required();
    auto* output = cmd.add_option("-o,--output", o->outDir, "data directory to write caf.xml into");
    auto* into = cmd.add_option("--library", o->library, "library root: writes ROOT/<id less 2 chars>/<id>/caf.xml");
    output->excludes(into);
    cmd.add_option("--name", o->import.name, "puzzle name (replaces the input's)");
    cmd.add_option("--serial", o->import.serial, "serial number (default: derived from the puzzle)");
    cmd.add_option("--family", o->import.family, "family of the puzzle code")->capture_default_str();
    return [o] { return runImport(*o); };
}

CliRun cliDefineVolume(CLI::App& cmd) {
    auto o = std::make_shared<VolumeOptions>();
    cmd.add_option("ROOT", o->root, "library root")->required();
    cmd.add_option("-o,--output", o->out, "listing file (default ROOT/volume.xml)");
    cmd.add_option("--id", o->id, "volume identifier")->capture_default_str();
    cmd.add_option("--name", o->name, "volume name")->capture_default_str();
    cmd.add_flag("--by-rating", o->byRating,
                 "list each variant's puzzles from the lowest rating to the highest (as rate rates them), each with "
                 "its rating");
    return [o] { return runVolume(*o); };
}

CliRun cliDefineCheck(CLI::App& cmd) {
    auto path = std::make_shared<std::string>();
    cmd.add_option("PATH", *path, "data directory or caf.xml")->required();
    return [path] { return runCheck(*path); };
}
