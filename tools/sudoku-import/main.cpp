// sudoku-import: turns puzzles in the line, sgt or text format into data directories with
// a complete "caf.xml", checks puzzle files, and writes the volume listing of a library.
//
//   sudoku-import FORMAT INPUT (-o DIR | --library ROOT) [--serial S] [--name N] [--family F]
//   sudoku-import check CAF...
//   sudoku-import volume ROOT [-o FILE] [--id ID] [--name NAME]

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/base/FileUtils.h"
#include "sudoku/import/VxSudImport.h"

namespace {

// A path of "-" reads standard input to its end through stream buffer iterators, which keep blanks
// and line ends as they are. That branch reports success even for empty input, so an empty text is
// left for the importer to judge.
bool readInput(const std::string& path, std::string& text, std::string& error) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    auto data = engine::FileUtils::readFile(path);
    if (!data) {
        error = "cannot read " + path;
        return false;
    }
    text = std::move(*data);
    return true;
}

// The parse result converts to false for any status but success. The message then joins the path,
// the parser's description and the byte offset, which is what a user needs to find the broken
// spot.
bool loadCaf(const std::string& path, pugi::xml_document& document, std::string& error) {
    pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        error = path + ": " + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    return true;
}

// The data directory of a puzzle below a library root: ROOT/<id without its last two
// characters>/<id>.
std::string libraryDirectory(const std::string& root, const std::string& id) {
    // A slash is added only where the root lacks one, and an empty root stays empty so that the
    // result is a relative path.
    std::string base = root.empty() || root.back() == '/' ? root : root + "/";
    // Root "lib" and id "70123" give "lib/701/70123". The size test matters for ids shorter than
    // two characters: the unsigned subtraction would wrap round and substr would return the whole
    // id as the group.
    return base + id.substr(0, id.size() >= 2 ? id.size() - 2 : 0) + "/" + id;
}

// The puzzle is imported before the target is chosen, because the library path is built from the
// id that the import yields. main guarantees that exactly one of out and library is non-empty.
int runImport(const std::string& format, const std::string& input, const std::string& out, const std::string& library,
              const VxSudImportOptions& options) {
    std::string text, error;
    VxSudImportResult result;
    // The two steps share one error string. If reading fails, the importer is not called, so the
    // message belongs to the step that stopped.
    if (!readInput(input, text, error) || !VxSudImport::importPuzzle(format, text, options, result, error)) {
        std::cerr << "sudoku-import: " << input << ": " << error << "\n";
        return 1;
    }
    std::string directory = out.empty() ? libraryDirectory(library, result.id) : out;
    if (!VxSudImport::writeCaf(result, directory, error)) {
        std::cerr << "sudoku-import: " << error << "\n";
        return 1;
    }
    std::cout << result.id << " " << directory << " difficulty " << result.difficulty << "\n";
    return 0;
}

// A bad file is counted and the loop goes on, so one run reports on each file given. The exit code
// is 1 however many failed.
int runCheck(const std::vector<std::string>& files) {
    int failures = 0;
    for (const auto& path : files) {
        // Document, result and error are made anew for each file, so nothing of one puzzle can
        // leak into the report on the next.
        pugi::xml_document document;
        VxSudImportResult result;
        std::string error;
        if (!loadCaf(path, document, error) || !VxSudImport::checkDocument(document.document_element(), result, error)) {
            std::cerr << "sudoku-import: " << path << ": " << error << "\n";
            ++failures;
            continue;
        }
        std::cout << path << ": " << result.id << " unique, " << result.puzzle.cellCount() << " cells\n";
    }
    return failures ? 1 : 0;
}

// Lists every ROOT/*/*/caf.xml in identifier order.
int runVolume(const std::string& root, const std::string& out, const std::string& id, const std::string& name) {
    namespace fs = std::filesystem;
    std::vector<std::string> directories;
    std::error_code ec;
    // A root that cannot be opened gives an end iterator, so the loop body is skipped and ec
    // carries the reason to the test below. Plain files directly under the root, such as the
    // default volume.xml, are passed over by the directory test.
    for (const auto& group : fs::directory_iterator(root, ec))
        if (group.is_directory())
            for (const auto& puzzle : fs::directory_iterator(group.path(), ec))
                if (fs::exists(puzzle.path() / "caf.xml")) directories.push_back(puzzle.path().string());
    if (ec) {
        std::cerr << "sudoku-import: " << root << ": " << ec.message() << "\n";
        return 1;
    }
    // Directory iteration has no defined order, so sorting makes the listing repeatable. Only the
    // last path component is compared, as text: "10/1000" comes before "9/999" because '1' sorts
    // before '9'.
    std::sort(directories.begin(), directories.end(), [](const std::string& a, const std::string& b) {
        return fs::path(a).filename() < fs::path(b).filename();
    });
    pugi::xml_document listing;
    auto decl = listing.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node volume = listing.append_child("volume");
    volume.append_attribute("id") = id.c_str();
    volume.append_attribute("name") = name.c_str();
    // The count is written before the entries, yet it agrees with them: a puzzle that cannot be
    // read ends the run before anything is saved.
    volume.append_attribute("size") = int(directories.size());
    int index = 0;
    for (const auto& directory : directories) {
        pugi::xml_document document;
        VxSudImportResult result;
        std::string error;
        // One unreadable puzzle stops the whole listing with exit code 1, leaving an existing
        // listing file untouched.
        if (!loadCaf(directory + "/caf.xml", document, error) ||
            !VxSudImport::readDocument(document.document_element(), result, error)) {
            std::cerr << "sudoku-import: " << directory << ": " << error << "\n";
            return 1;
        }
        pugi::xml_node entry = volume.append_child("puzzle");
        // The index counts from 0 in sorted order, so adding a puzzle shifts the index of those
        // after it.
        entry.append_attribute("index") = index++;
        entry.append_attribute("id") = result.id.c_str();
        // The path is stored relative to the root and with forward slashes, so the listing stays
        // valid when the library is moved.
        entry.append_attribute("directory") = fs::relative(directory, root).generic_string().c_str();
        entry.append_attribute("variant") = result.puzzle.variant.c_str();
        entry.append_attribute("difficulty") = result.difficulty;
        entry.append_attribute("name") = result.puzzle.name.c_str();
    }
    std::ostringstream text;
    listing.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    std::string path = out.empty() ? (fs::path(root) / "volume.xml").string() : out;
    std::string error;
    if (!engine::FileUtils::writeFileAtomically(path, text.str(), &error)) {
        std::cerr << "sudoku-import: " << error << "\n";
        return 1;
    }
    std::cout << path << ": " << directories.size() << " puzzles\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Imports Sudoku puzzles from the line, sgt and text formats into data directories"};
    // No subcommand at all is allowed, since that is the import form. For this reason FORMAT and
    // INPUT cannot be marked as required here and are tested by hand after parsing.
    app.require_subcommand(0, 1);

    std::string format, input, out, library;
    VxSudImportOptions options;
    app.add_option("format", format, "line, sgt or text");
    app.add_option("input", input, "the file to import, - for standard input");
    app.add_option("-o,--output", out, "the data directory to write caf.xml into");
    app.add_option("--library", library, "a library root: writes ROOT/<group>/<id>/caf.xml");
    app.add_option("--serial", options.serial, "serial number (default: derived from the puzzle)");
    app.add_option("--name", options.name, "the puzzle's name");
    app.add_option("--family", options.family, "the family of the puzzle code")->capture_default_str();

    std::vector<std::string> cafs;
    CLI::App* check = app.add_subcommand("check", "check puzzle files: consistent, one solution, the stored one");
    check->add_option("files", cafs, "caf.xml files")->required();

    std::string root, volumeOut, volumeId = "bundled", volumeName = "Bundled puzzles";
    CLI::App* volume = app.add_subcommand("volume", "write the volume listing of a library");
    volume->add_option("root", root, "the library root")->required();
    volume->add_option("-o,--output", volumeOut, "the listing file (default ROOT/volume.xml)");
    volume->add_option("--id", volumeId, "the volume identifier")->capture_default_str();
    volume->add_option("--name", volumeName, "the volume name")->capture_default_str();

    // This macro returns from main by itself on a parse error or a help request, so the lines
    // below see only parsed arguments.
    CLI11_PARSE(app, argc, argv);
    if (*check) return runCheck(cafs);
    if (*volume) return runVolume(root, volumeOut, volumeId, volumeName);
    // The comparison is true when both targets are given and when neither is, so exactly one
    // passes. Usage errors exit with 2, apart from the 1 of a failed run.
    if (format.empty() || input.empty() || (out.empty() == library.empty())) {
        std::cerr << app.help();
        std::cerr << "sudoku-import: give FORMAT, INPUT and one of -o DIR or --library ROOT\n";
        return 2;
    }
    return runImport(format, input, out, library, options);
}
