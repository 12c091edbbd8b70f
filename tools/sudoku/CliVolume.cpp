/*
 * Builds the volume listing of a puzzle library and works out where a puzzle's directory lies in
 * it. The listing is made in three passes: collect the directories holding a caf.xml, sort them,
 * then read each puzzle into one XML tree. That tree stays in memory until the end, so a failure
 * on the way leaves the output file untouched.
 */
#include "CliVolume.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "engine/base/FileUtils.h"
#include "sudoku/import/VxSudImport.h"

namespace fs = std::filesystem;

// With root "lib" and id "abcd12" the result is "lib/abcd/abcd12"; an empty root gives the
// relative "abcd/abcd12". The size test keeps the unsigned subtraction from wrapping for ids
// shorter than two characters.
std::string cliLibraryDirectory(const std::string& root, const std::string& id) {
    std::string base = root.empty() || root.back() == '/' ? root : root + "/";
    return base + id.substr(0, id.size() >= 2 ? id.size() - 2 : 0) + "/" + id;
}

bool cliWriteVolume(const std::string& root, const std::string& out, const std::string& id, const std::string& name,
                    int& count, std::string& error) {
    std::vector<fs::path> directories;
    std::error_code ec;
    // A root that can't be opened yields an empty loop and leaves its reason in ec.
    for (const auto& group : fs::directory_iterator(root, ec))
        if (group.is_directory())
            for (const auto& puzzle : fs::directory_iterator(group.path(), ec))
                if (fs::exists(puzzle.path() / "caf.xml")) directories.push_back(puzzle.path());
    if (ec) {
        error = root + ": " + ec.message();
        return false;
    }
    // Directory iteration has no specified order, so sorting keeps the index numbers repeatable.
    // Only the last path component counts, not the group above it.
    std::sort(directories.begin(), directories.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });

    pugi::xml_document listing;
    auto decl = listing.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node volume = listing.append_child("volume");
    volume.append_attribute("id") = id.c_str();
    volume.append_attribute("name") = name.c_str();
    // Can be set before the puzzles are read because one unreadable puzzle abandons the whole
    // listing.
    volume.append_attribute("size") = int(directories.size());
    int index = 0;
    for (const auto& directory : directories) {
        pugi::xml_document document;
        std::string file = (directory / "caf.xml").string();
        pugi::xml_parse_result parsed = document.load_file(file.c_str());
        VxSudImportResult result;
        if (!parsed) {
            error = file + ": " + parsed.description() + " at byte " + std::to_string(parsed.offset);
            return false;
        }
        if (!VxSudImport::readDocument(document.document_element(), result, error)) {
            error = file + ": " + error;
            return false;
        }
        pugi::xml_node entry = volume.append_child("puzzle");
        entry.append_attribute("index") = index++;
        entry.append_attribute("id") = result.id.c_str();
        // Relative to root with forward slashes on every platform, such as "abcd/abcd12".
        entry.append_attribute("directory") = fs::relative(directory, root).generic_string().c_str();
        entry.append_attribute("variant") = result.puzzle.variant.c_str();
        entry.append_attribute("difficulty") = result.difficulty;
        entry.append_attribute("name") = result.puzzle.name.c_str();
    }
    std::ostringstream text;
    listing.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    std::string path = out.empty() ? (fs::path(root) / "volume.xml").string() : out;
    // Set before the write, so the caller gets the count even when writing fails.
    count = int(directories.size());
    return engine::FileUtils::writeFileAtomically(path, text.str(), &error);
}
