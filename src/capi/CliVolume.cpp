/*
 * Builds the path of a puzzle inside a library, and writes an XML listing of the puzzles found two
 * levels below a library's root. The listing is made in passes: collect the directories, read and
 * check each puzzle file, reorder by rating if a rating function is given, then write the
 * document. A directory that cannot be listed or a puzzle that is refused ends the work with a
 * reason in error before the output is touched.
 */
#include "CliVolume.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "CliSession.h"
#include "engine/base/FileUtils.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/import/VxSudImport.h"

namespace fs = std::filesystem;

std::string cliLibraryDirectory(const std::string& root, const std::string& id) {
    // An empty root stays empty, so the path is relative instead of starting at "/"; "lib" and
    // "lib/" both give "lib/".
    std::string base = root.empty() || root.back() == '/' ? root : root + "/";
    return base + VxAppUtils::puzzleGroupOf(id) + "/" + id;
}

namespace {

// A directory entry that is a directory itself, not a link to one: a listing names only
// what lies inside the library, and nothing here throws on a link loop or a vanished entry.
bool isRealDirectory(const fs::directory_entry& entry) {
    std::error_code ec;
    fs::file_status status = entry.symlink_status(ec);
    return !ec && fs::is_directory(status);
}

}  // namespace

bool cliWriteVolume(const std::string& root, const std::string& out, const std::string& id, const std::string& name,
                    int& count, std::string& error, const std::function<int32_t(const std::string& directory)>& rate) {
    std::vector<fs::path> directories;
    std::error_code ec;
    fs::directory_iterator groups(root, ec);
    // A failed increment also turns the iterator into the end one, so only ec, checked after the
    // loop, tells a failure from the last entry.
    for (; !ec && groups != fs::directory_iterator(); groups.increment(ec)) {
        if (!isRealDirectory(*groups)) continue;
        std::error_code inner;
        fs::directory_iterator puzzles(groups->path(), inner);
        for (; !inner && puzzles != fs::directory_iterator(); puzzles.increment(inner)) {
            // A code of its own keeps a failed look at one entry from ending the loop or being
            // reported as a failed listing.
            std::error_code exists;
            if (isRealDirectory(*puzzles) && fs::symlink_status(puzzles->path() / "caf.xml", exists).type() !=
                                                 fs::file_type::not_found && !exists)
                directories.push_back(puzzles->path());
        }
        if (inner) {
            error = groups->path().string() + ": " + inner.message();
            return false;
        }
    }
    if (ec) {
        error = root + ": " + ec.message();
        return false;
    }
    // Directory iteration has no set order. Comparing the last path part alone puts the puzzles of
    // all groups in one sequence, which also decides the order of the variants below.
    std::sort(directories.begin(), directories.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });

    struct Entry {
        fs::path directory;
        VxSudImportResult result;
        // The variant's place in the listing (its first puzzle's), and the rating.
        size_t group = 0;
        int32_t rating = 0;
    };
    std::vector<Entry> entries;
    std::vector<std::string> variants;
    for (const auto& directory : directories) {
        // Read as the application reads it: bounded, regular files only, and judged the same.
        std::string file = (directory / "caf.xml").string();
        std::vector<std::string> problems = cliReadPuzzleProblems(file);
        if (!problems.empty()) {
            error = file + ": " + problems.front();
            return false;
        }
        pugi::xml_document document;
        // The parse result is not tested because the same file passed the same parser just above.
        VxGenPuzzle::parseDocument(engine::FileUtils::readFile(file).value_or(std::string()), document);
        VxSudImportResult result;
        if (!VxSudImport::readDocument(document.document_element(), result, error)) {
            error = file + ": " + error;
            return false;
        }
        Entry entry{directory, std::move(result), 0, 0};
        // The result has been moved from, so the variant is read through entry; this reference
        // must not be used once entry itself is moved.
        const std::string& variant = entry.result.puzzle.variant;
        // For an unseen variant the search gives the end, so group equals the old size: with two
        // variants known, a third gets 2, the index it then takes.
        entry.group = size_t(std::find(variants.begin(), variants.end(), variant) - variants.begin());
        if (entry.group == variants.size()) variants.push_back(variant);
        if (rate) entry.rating = rate(directory.string());
        entries.push_back(std::move(entry));
    }
    // Equal ratings keep their name order because the sort is stable. Variants X, Y, X rated 30,
    // 12, 21 come out as X 21, X 30, Y 12.
    if (rate)
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.group != b.group ? a.group < b.group : a.rating < b.rating;
        });

    pugi::xml_document listing;
    auto decl = listing.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node volume = listing.append_child("volume");
    volume.append_attribute("id") = id.c_str();
    volume.append_attribute("name") = name.c_str();
    volume.append_attribute("size") = int(entries.size());
    int index = 0;
    for (const Entry& e : entries) {
        pugi::xml_node entry = volume.append_child("puzzle");
        entry.append_attribute("index") = index++;
        entry.append_attribute("id") = e.result.id.c_str();
        entry.append_attribute("directory") =
            (e.directory.parent_path().filename() / e.directory.filename()).generic_string().c_str();
        entry.append_attribute("variant") = e.result.puzzle.variant.c_str();
        entry.append_attribute("difficulty") = e.result.difficulty;
        // The rating is held in tenths: 47 is written as "4.7".
        if (rate) entry.append_attribute("rating") = (std::to_string(e.rating / 10) + "." + std::to_string(e.rating % 10)).c_str();
        entry.append_attribute("name") = e.result.puzzle.name.c_str();
    }
    std::ostringstream text;
    listing.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    std::string path = out.empty() ? (fs::path(root) / "volume.xml").string() : out;
    // What an interrupted listing left beside it goes first.
    engine::FileUtils::removeStaleTemporaries(engine::FileUtils::directoryOf(path),
                                              {fs::path(path).filename().string()}, kCliStaleTemporarySeconds);
    // Set before the write, so the caller has the count even when writing fails.
    count = int(entries.size());
    return engine::FileUtils::writeFileAtomically(path, text.str(), &error);
}
