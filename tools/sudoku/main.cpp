// sudoku: the command-line host of the core. Opens a puzzle's data directory exactly as
// the application does, without a view, to show, hint, solve and play it, and brings
// puzzles in from outside formats.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "CliHost.h"
#include "CliOutput.h"
#include "CliPlay.h"
#include "CliSession.h"
#include "CliSolve.h"
#include "CliVolume.h"
#include "engine/base/FileUtils.h"
#include "generic/app/VxAppUtils.h"
#include "sudoku/import/VxSudImport.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

using nlohmann::json;

namespace {

int report(const std::string& error) {
    std::cerr << "sudoku: " << error << '\n';
    return 2;
}

// The moves were made but could not be kept: say which file and why.
int reportSaveErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) std::cerr << "sudoku: the progress was not saved: " << e << '\n';
    return 2;
}

int runShow(const std::string& dir, bool asJson) {
    CliSession s;
    std::string error;
    if (!s.open(dir, error)) return report(error);
    if (asJson) std::cout << cliBoardJson(s).dump(2) << '\n';
    else std::cout << cliBoardText(s);
    return 0;
}

int runHint(const std::string& dir, bool asJson) {
    CliSession s;
    std::string error;
    if (!s.open(dir, error)) return report(error);
    VxSudModelBoard& b = *s.board();
    int category = b.getNextMoveHintCategory();
    SudNextMoveHintData* h = b.getCurrentMoveHintData();
    if (category < 0 || !h) {
        if (asJson) std::cout << "null\n";
        else std::cout << "no next move\n";
        return 1;
    }
    if (asJson) std::cout << cliHintJson(b, *h).dump(2) << '\n';
    else std::cout << cliHintText(b, *h) << '\n';
    return 0;
}

int runSolve(const std::string& dir, bool asJson, int maxSteps, bool save) {
    CliSession s;
    std::string error;
    if (!s.open(dir, error)) return report(error);
    CliSolveResult result = cliSolveByHints(*s.board(), maxSteps, [&](const SudNextMoveHintData& h, int step) {
        if (!asJson) std::cout << step << ". " << cliHintText(*s.board(), h) << '\n';
    });
    std::vector<std::string> saveErrors = save ? s.closeAndSave() : std::vector<std::string>{};
    if (asJson) {
        json out{{"solved", result.solved}, {"steps", result.steps}};
        std::cout << out.dump(2) << '\n';
    } else {
        std::cout << (result.solved ? "solved" : "stuck") << " after " << result.steps.size() << " steps\n";
        if (!result.solved) std::cout << cliBoardText(s);
    }
    if (!saveErrors.empty()) return reportSaveErrors(saveErrors);
    return result.solved ? 0 : 1;
}

int runPlay(const std::string& dir, const std::string& script, bool asJson) {
    auto commands = cliParseCommands(script);
    if (commands.empty()) return report("--do has no commands");
    CliSession s;
    std::string error;
    if (!s.open(dir, error)) return report(error);
    bool allOk = true;
    json outputs = json::array();
    for (const auto& c : commands) {
        CliCommandResult r = cliRunCommand(s, c);
        allOk = allOk && r.ok;
        if (asJson) {
            json o{{"command", c.text}, {"ok", r.ok}};
            if (!r.ok) o["error"] = r.error;
            if (!r.result.is_null()) o["result"] = r.result;
            outputs.push_back(o);
        } else if (!r.ok) {
            std::cout << c.text << ": " << r.error << '\n';
        } else if (!r.text.empty()) {
            std::cout << r.text << (r.text.back() == '\n' ? "" : "\n");
        }
    }
    std::vector<std::string> saveErrors = s.closeAndSave();
    if (asJson) std::cout << outputs.dump(2) << '\n';
    if (!saveErrors.empty()) return reportSaveErrors(saveErrors);
    return allOk ? 0 : 1;
}

int runImport(const std::string& format, const std::string& input, std::string outDir, const std::string& library,
              VxSudImportOptions options) {
    std::string text;
    if (input == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        auto content = engine::FileUtils::readFile(input);
        if (!content) return report(input + ": cannot be read");
        text = *content;
    }
    options.difficulty = cliAssistantDifficulty;
    VxSudImportResult result;
    std::string error;
    if (!VxSudImport::importPuzzle(format, text, options, result, error)) return report(input + ": " + error);
    // The identifier becomes a path below the library root: it must stay a single name.
    if (!VxAppUtils::isSafePuzzleId(result.id))
        return report(input + ": the puzzle identifier \"" + result.id +
                      "\" (family, variant and serial number) is not usable as a directory name");
    if (outDir.empty()) outDir = cliLibraryDirectory(library, result.id);
    if (!VxSudImport::writeCaf(result, outDir, error)) return report(error);
    // One line scripts can read: identifier, data directory, difficulty.
    std::cout << result.id << " " << outDir << " difficulty " << result.difficulty << '\n';
    return 0;
}

int runVolume(const std::string& root, const std::string& out, const std::string& id, const std::string& name) {
    int count = 0;
    std::string error;
    if (!cliWriteVolume(root, out, id, name, count, error)) return report(error);
    std::cout << (out.empty() ? root + "/volume.xml" : out) << ": " << count << " puzzles\n";
    return 0;
}

int runCheck(const std::string& path) {
    std::string file = engine::FileUtils::isDirectory(path) ? path + "/caf.xml" : path;
    std::vector<std::string> problems = cliCheckPuzzleFile(file);
    if (problems.empty()) {
        std::cout << file << ": valid, one solution, the stored one\n";
        return 0;
    }
    for (const auto& p : problems) std::cout << file << ": " << p << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"sudoku: open a puzzle's data directory as the application does; show, hint, solve, play, "
                 "import and check puzzles"};
    app.require_subcommand(1);
    std::string dir, script, format, input, outDir, library, path;
    std::string volumeRoot, volumeOut, volumeId = "bundled", volumeName = "Bundled puzzles";
    VxSudImportOptions importOptions;
    bool asJson = false, save = false;
    int maxSteps = 5000;

    auto* show = app.add_subcommand("show", "print the board, its marks and its state");
    show->add_option("DIR", dir, "data directory holding caf.xml")->required();
    show->add_flag("--json", asJson, "print JSON");

    auto* hint = app.add_subcommand("hint", "print the next move the assistant chooses");
    hint->add_option("DIR", dir, "data directory holding caf.xml")->required();
    hint->add_flag("--json", asJson, "print JSON");

    auto* solve = app.add_subcommand("solve", "solve by hints: request, accept, request again (exit 1 when stuck)");
    solve->add_option("DIR", dir, "data directory holding caf.xml")->required();
    solve->add_flag("--json", asJson, "print JSON");
    solve->add_option("--max-steps", maxSteps, "stop after this many steps")->check(CLI::PositiveNumber);
    solve->add_flag("--save", save, "write save.xml and queue.xml afterwards");

    auto* play = app.add_subcommand("play", "run commands on the puzzle, then close it (writes save.xml, queue.xml)");
    play->add_option("DIR", dir, "data directory holding caf.xml")->required();
    play->add_option("--do", script, "commands separated by ';'")->required();
    play->add_flag("--json", asJson, "print JSON");

    auto* import = app.add_subcommand("import", "write a caf.xml from an outside format");
    import->add_option("FORMAT", format, "line, sgt or text")->required()->check(CLI::IsMember(VxSudImport::formats()));
    import->add_option("INPUT", input, "input file, or - for standard input")->required();
    auto* output = import->add_option("-o,--output", outDir, "data directory to write caf.xml into");
    auto* into = import->add_option("--library", library, "library root: writes ROOT/<id less 2 chars>/<id>/caf.xml");
    output->excludes(into);
    import->add_option("--name", importOptions.name, "puzzle name (replaces the input's)");
    import->add_option("--serial", importOptions.serial, "serial number (default: derived from the puzzle)");
    import->add_option("--family", importOptions.family, "family of the puzzle code")->capture_default_str();

    auto* volume = app.add_subcommand("volume", "write the volume listing of a library of data directories");
    volume->add_option("ROOT", volumeRoot, "library root")->required();
    volume->add_option("-o,--output", volumeOut, "listing file (default ROOT/volume.xml)");
    volume->add_option("--id", volumeId, "volume identifier")->capture_default_str();
    volume->add_option("--name", volumeName, "volume name")->capture_default_str();

    auto* check = app.add_subcommand("check", "check a data directory or a puzzle file (exit 0 when valid and unique)");
    check->add_option("PATH", path, "data directory or caf.xml")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    CliHost host;
    if (*show) return runShow(dir, asJson);
    if (*hint) return runHint(dir, asJson);
    if (*solve) return runSolve(dir, asJson, maxSteps, save);
    if (*play) return runPlay(dir, script, asJson);
    if (*import) {
        if (outDir.empty() && library.empty()) return report("import needs -o DIR or --library ROOT");
        return runImport(format, input, outDir, library, importOptions);
    }
    if (*volume) return runVolume(volumeRoot, volumeOut, volumeId, volumeName);
    if (*check) return runCheck(path);
    return 2;
}
