// The commands that read and write puzzle files: import, volume and check.
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <iterator>
#include <memory>

#include "CliAnswers.h"
#include "CliCommands.h"
#include "sudokucore/sudokucore.h"

namespace {

// A path that cannot be examined for whatever reason, such as a denied directory, counts as
// absent. stat follows links, so a dangling link is absent too.
bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct ImportOptions {
    std::string format, input, outDir, library;
    std::string name, serial, family = "sudoku";
};

// Finds the puzzle text, passes it to sudoku_import with the chosen destination and prints one
// summary line. The parser refuses -o together with --library, so the check here only has to catch
// that neither was given.
int runImport(ImportOptions o) {
    if (o.outDir.empty() && o.library.empty()) return cliFail(kCliExitUsage, "import needs -o DIR or --library ROOT.");
    std::string text;
    // The input is standard input for "-", the argument itself when it names no existing path, has
    // no slash and the format is not text, and otherwise a file. A mistyped "games/a.txt" thus
    // gives a file error instead of being parsed as a puzzle line.
    if (o.input == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else if (!exists(o.input) && o.input.find('/') == std::string::npos && o.format != "text") {
        // Not a file: the puzzle line or game id itself, as the other commands take it.
        text = o.input;
    } else {
        char* content = nullptr;
        if (sudoku_read_file(o.input.c_str(), &content) != SUDOKU_OK) {
            CliError e = cliLastError();
            return cliFail(kCliExitInvalidInput, e.sentence, e.detail);
        }
        text = cliTake(content);
    }
    // Options left empty are passed as null, so the library can tell them from given ones. The
    // pointers borrow from o, which lives until this function returns.
    sudoku_import_options options{};
    options.name = o.name.empty() ? nullptr : o.name.c_str();
    options.serial = o.serial.empty() ? nullptr : o.serial.c_str();
    options.family = o.family.c_str();
    options.dir = o.outDir.empty() ? nullptr : o.outDir.c_str();
    options.library = o.library.empty() ? nullptr : o.library.c_str();
    // The argument as typed, so it is "-" for standard input and the puzzle itself when that was
    // given directly.
    options.source = o.input.c_str();
    char* out = nullptr;
    if (sudoku_import(o.format.c_str(), text.c_str(), &options, &out) != SUDOKU_OK) {
        CliError e = cliLastError();
        return cliFail(kCliExitInvalidInput, e.sentence, e.detail);
    }
    // One line scripts can read: identifier, data directory, difficulty.
    const nlohmann::json made = nlohmann::json::parse(cliTake(out));
    std::cout << made["id"].get<std::string>() << " " << made["dir"].get<std::string>() << " difficulty "
              << made["difficulty"].get<int>() << '\n';
    return kCliExitDone;
}

struct VolumeOptions {
    std::string root, out, id = "bundled", name = "Bundled puzzles";
    bool byRating = false;
};

// A missing -o is passed as null, which leaves the choice of file to the library.
int runVolume(const VolumeOptions& o) {
    int count = 0;
    if (sudoku_volume(o.root.c_str(), o.out.empty() ? nullptr : o.out.c_str(), o.id.c_str(), o.name.c_str(),
                      o.byRating ? 1 : 0, &count) != SUDOKU_OK) {
        CliError e = cliLastError();
        return cliFail(kCliExitInvalidInput, e.sentence, e.detail);
    }
    // The default path is rebuilt here for the message, so it has to match the place where
    // sudoku_volume writes.
    std::cout << (o.out.empty() ? o.root + "/volume.xml" : o.out) << ": " << count << " puzzles\n";
    return kCliExitDone;
}

// Trailing slashes are dropped because "/caf.xml" is appended for the message: "games/x//" becomes
// "games/x". A lone "/" is kept.
int runCheck(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    char* report = nullptr;
    const int code = sudoku_check(path.c_str(), &report);
    // A null report means there are no findings to show, so the library's last error is told
    // instead.
    if (!report) {
        CliError e = cliLastError();
        return cliFail(kCliExitInvalidInput, e.sentence, e.detail);
    }
    // The report is printed before the code is tested, so a puzzle that fails the check still
    // shows its findings. The closing line appears only on SUDOKU_OK.
    std::cout << cliTake(report);
    if (code != SUDOKU_OK) return kCliExitInvalidInput;
    // This only chooses the wording; the check itself is already done.
    const bool isDir = isDirectory(path);
    std::cout << (isDir ? path + "/caf.xml" : path) << ": valid, one solution, the stored one"
              << (isDir ? "; its progress files are sound" : "") << '\n';
    return kCliExitDone;
}

}  // namespace

CliRun cliDefineImport(CLI::App& cmd) {
    auto o = std::make_shared<ImportOptions>();
    cmd.add_option("FORMAT", o->format, "line, sgt or text")->required()->check(CLI::IsMember({"line", "sgt", "text"}));
    cmd.add_option("INPUT", o->input, "input file, the puzzle line or game id itself, or - for standard input")
        ->required();
    auto* output = cmd.add_option("-o,--output", o->outDir, "data directory to write caf.xml into");
    auto* into = cmd.add_option("--library", o->library, "library root: writes ROOT/<id less 2 chars>/<id>/caf.xml");
    // The exclusion works both ways in CLI11: giving both destinations is a parse error, whichever
    // comes first.
    output->excludes(into);
    cmd.add_option("--name", o->name, "puzzle name (replaces the input's)");
    cmd.add_option("--serial", o->serial, "serial number (default: derived from the puzzle)");
    // capture_default_str reads the bound field when it is called, so the help shows the initial
    // value from ImportOptions.
    cmd.add_option("--family", o->family, "family of the puzzle code")->capture_default_str();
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
    // The path is copied into runCheck, which trims its own copy.
    return [path] { return runCheck(*path); };
}
