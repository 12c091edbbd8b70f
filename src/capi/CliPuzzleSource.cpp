/*
 * Turns what a user gives as a puzzle, a data directory or a line or game id, into puzzle data or
 * an open session. cliReadPuzzle only reads, while CliOpenPuzzle also opens a session, either in
 * the directory itself or in a scratch folder that it owns. On the scratch path a caf.xml is first
 * put in the folder, copied or written by openScratch, and the session is then opened there.
 * Failures come back as a sentence for the user plus a detail with the underlying reason.
 */
#include "CliPuzzleSource.h"

#include <filesystem>
#include <pugixml.hpp>

#include "CliSession.h"
#include "engine/base/FileUtils.h"
#include "generic/app/VxGenPuzzle.h"

namespace {

// A line or game id: the outside format it is written in.
const char* formatOf(const std::string& text) { return text.find(':') != std::string::npos ? "sgt" : "line"; }

// Replaces every occurrence of from in text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // An empty search text would match at every position and the loop would never end.
    if (from.empty()) return text;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

bool cliIsPuzzleDirectory(const std::string& text) { return engine::FileUtils::isDirectory(text); }

bool cliReadPuzzle(const std::string& text, VxSudImportResult& result, CliPuzzleError& error) {
    if (cliIsPuzzleDirectory(text)) {
        // Trailing slashes go, so "games/p1//" gives "games/p1/caf.xml" in paths and messages; the
        // size test keeps a lone "/" whole.
        std::string dir = text;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        const std::string caf = dir + "/caf.xml";
        std::string readError;
        auto content = engine::FileUtils::readFile(caf, &readError);
        if (!content) {
            error = {dir + " holds no puzzle: there is no readable caf.xml in it.", readError};
            return false;
        }
        // The application's judgement first: nothing it would refuse is written out.
        std::vector<std::string> problems = cliReadPuzzleProblems(caf);
        if (!problems.empty()) {
            std::string detail;
            for (const auto& p : problems) detail += (detail.empty() ? "" : "\n") + p;
            error = {caf + " is not a valid puzzle file.", detail};
            return false;
        }
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = VxGenPuzzle::parseDocument(*content, doc);
        std::string reason = parsed ? std::string() : std::string("XML error: ") + parsed.description();
        // readDocument runs only when the XML parsed, and then supplies the reason itself;
        // otherwise the XML error set above stays.
        if (parsed && VxSudImport::readDocument(doc.document_element(), result, reason)) return true;
        error = {caf + " is not a valid puzzle file.", reason};
        return false;
    }
    // A path that names nothing is said so plainly, not read as a puzzle line.
    const char* format = formatOf(text);
    // Only text without a colon is stopped here: "games/p1" is reported as a missing directory,
    // while text with both a slash and a colon goes on to be parsed as a game id.
    if (text.find('/') != std::string::npos && std::string(format) == "line") {
        error = {text + " is not a directory.", std::string()};
        return false;
    }
    VxSudImportPuzzle parsed;
    std::string reason;
    // This parse serves only to tell two failures apart: text that is no puzzle at all, and, from
    // importPuzzle below, a puzzle that reads well but cannot be played. Its outcome is then
    // dropped.
    if (!VxSudImport::parse(format, text, parsed, reason)) {
        error = {"\"" + text + "\" is neither a data directory nor a puzzle line or game id.", reason};
        return false;
    }
    if (!VxSudImport::importPuzzle(format, text, VxSudImportOptions{}, result, reason)) {
        error = {"The puzzle \"" + text + "\" cannot be played.", reason};
        return false;
    }
    return true;
}

bool CliOpenPuzzle::open(const std::string& text, bool puzzleOnly, CliPuzzleError& error, bool readingOnly) {
    // Made before anything can fail, because session() dereferences it unchecked. Replacing it
    // first also ends an earlier session before its scratch folder is replaced below.
    session_ = std::make_unique<CliSession>(echoWarnings_);
    // Opening in place is the one path that creates no scratch folder, and the only one that
    // passes readingOnly on.
    if (cliIsPuzzleDirectory(text) && !puzzleOnly)
        return session_->open(text, error.sentence, error.detail, readingOnly);
    scratch_ = std::make_unique<CliScratchDir>("puzzle");
    if (!scratch_->ok()) {
        error = {"No temporary folder can be made to open the puzzle in.", std::string()};
        return false;
    }
    if (cliIsPuzzleDirectory(text)) {
        // The puzzle file alone: what the player did there plays no part.
        std::string dir = text;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        // With an error code copy_file does not throw a filesystem_error. The test for the copy
        // below stands in for reading it, and catches a missing source and a failed copy alike.
        std::error_code ec;
        if (engine::FileUtils::exists(dir + "/caf.xml"))
            std::filesystem::copy_file(dir + "/caf.xml", scratch_->path() + "/caf.xml", ec);
        if (!engine::FileUtils::exists(scratch_->path() + "/caf.xml")) {
            error = {dir + " holds no puzzle: there is no caf.xml in it.", std::string()};
            return false;
        }
        if (session_->open(scratch_->path(), error.sentence, error.detail)) return true;
        // The messages name the copy; the player knows the directory.
        error.sentence = replaced(error.sentence, scratch_->path(), dir);
        error.detail = replaced(error.detail, scratch_->path(), dir);
        return false;
    }
    // Directories have been dealt with above, so only the line and game id half of cliReadPuzzle
    // comes into play here.
    VxSudImportResult result;
    if (!cliReadPuzzle(text, result, error)) return false;
    return openScratch(result, error);
}

// The caller names the format, so nothing is guessed from colons or slashes, and the text is not
// tried as a directory.
bool CliOpenPuzzle::openImported(const std::string& format, const std::string& text, CliPuzzleError& error) {
    session_ = std::make_unique<CliSession>(echoWarnings_);
    scratch_ = std::make_unique<CliScratchDir>("puzzle");
    if (!scratch_->ok()) {
        error = {"No temporary folder can be made to open the puzzle in.", std::string()};
        return false;
    }
    VxSudImportResult result;
    std::string reason;
    if (!VxSudImport::importPuzzle(format, text, VxSudImportOptions{}, result, reason)) {
        error = {"The " + format + " input is no puzzle that can be played.", reason};
        return false;
    }
    return openScratch(result, error);
}

// Both callers have already made session_ and a usable scratch_. The file has to be written before
// the session opens the folder, and a failure to open fills in the error through the session.
bool CliOpenPuzzle::openScratch(const VxSudImportResult& result, CliPuzzleError& error) {
    std::string reason;
    if (!VxSudImport::writeCaf(result, scratch_->path(), reason)) {
        error = {"The puzzle cannot be opened from a temporary folder.", reason};
        return false;
    }
    return session_->open(scratch_->path(), error.sentence, error.detail);
}
