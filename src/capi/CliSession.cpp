#include "CliSession.h"

#include <cctype>
#include <iostream>
#include <cstdlib>
#include <pugixml.hpp>
#include <regex>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/app/VxGenPuzzleParams.h"
#include "sudoku/VxSudPuzzleFactory.h"
#include "sudoku/model/VxSudModelBoard.h"

std::string cliPlainReason(const std::string& text) {
    // "VxGenPuzzle::injectParams -> " and "sudoku/VxSudFormatLimits::checkData: " name the
    // code that found the problem: the log keeps them, the player reads the problem.
    static const std::regex where(R"((?:[a-z]+/)*[A-Za-z_][A-Za-z0-9_]*::[A-Za-z_][A-Za-z0-9_]*(?: ->|:) )");
    return std::regex_replace(text, where, "");
}

CliSession::CliSession(bool echoWarnings) : echoWarnings_(echoWarnings) {
    engine::setLogSink([this](engine::LogPriority p, const std::string& tag, const std::string& text) {
        if (p < engine::LogPriority::Warning) return;
        log_.push_back({p, tag, text});
        // Errors while opening become the reason open() gives; the rest is said at once.
        if (!opening_ || p == engine::LogPriority::Warning) echo(log_.back());
    });
}

CliSession::~CliSession() {
    board_ = nullptr;
    puzzle_.reset();
    VxGenPuzzle::closeMainPuzzle();
    VxAppUtils::setDataDirOverride(nullptr);
    engine::setLogSink(nullptr);
}

namespace {
CliWarningHandler& warningHandler() {
    static CliWarningHandler handler;
    return handler;
}
}  // namespace

double& CliSession::lockWaitSeconds() {
    static double seconds = 10.0;
    return seconds;
}

void cliSetWarningHandler(CliWarningHandler handler) { warningHandler() = std::move(handler); }

void CliSession::echo(const engine::LogLine& line) const {
    if (!echoWarnings_ || !warningHandler()) return;
    const char* kind = line.priority == engine::LogPriority::Warning ? "warning" : "error";
    warningHandler()(kind, cliPlainReason(line.text));
}

bool CliSession::open(const std::string& dir, std::string& error, std::string& detail, bool readingOnly) {
    dir_ = dir;
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    if (!engine::FileUtils::isDirectory(dir_)) {
        error = dir_ + " is not a directory.";
        return false;
    }
    const std::string caf = dir_ + "/caf.xml";
    if (!engine::FileUtils::exists(caf)) {
        error = dir_ + " holds no puzzle: there is no caf.xml in it.";
        return false;
    }
    std::vector<std::string> problems = cliReadPuzzleProblems(caf);
    if (!problems.empty()) {
        error = caf + " is not a valid puzzle file.";
        for (const auto& p : problems) detail += (detail.empty() ? "" : "\n") + p;
        return false;
    }
    // The history finds its file through the data directory of the open puzzle: here it
    // is DIR itself, whatever the identifier.
    VxAppUtils::setDataDirOverride([d = dir_](std::string_view) { return d; });
    VxSudPuzzleFactory::initSharedFactory();
    // Another command that holds the directory finishes within moments: wait for it.
    VxGenPuzzle::setLockWaitSeconds(lockWaitSeconds());
    auto params = VxGenPuzzleParams::create("", caf, dir_ + "/save.xml", "", 0, 0);
    params->setReadingOnly(readingOnly);
    readingOnly_ = readingOnly;
    size_t before = log_.size();
    opening_ = true;
    puzzle_ = VxGenPuzzle::loadPuzzle(params.get());
    opening_ = false;
    board_ = puzzle_ ? dynamic_cast<VxSudModelBoard*>(puzzle_->getBoard()) : nullptr;
    // An error the core logged (a file it could not read at all) refuses the directory;
    // warnings were said as they came and the puzzle opens.
    for (size_t i = before; i < log_.size(); ++i)
        if (log_[i].priority == engine::LogPriority::Error)
            detail += (detail.empty() ? "" : "\n") + cliPlainReason(log_[i].text);
    if (!board_ || board_->getCellsCount() == 0 || !detail.empty()) {
        error = (board_ && board_->getCellsCount() > 0 ? "The puzzle in " + dir_ + " cannot be opened."
                                                       : caf + " is not a valid puzzle file.");
        return false;
    }
    loadSelection();
    noteSelection();
    return true;
}

namespace {

// The view's state file; its Cursor element is the selected cell (row and column from 0).
constexpr const char* kGuiFile = "/gui.xml";

}  // namespace

void CliSession::loadSelection() {
    // As the view opens it: a readable file whose cursor lies on the grid selects that cell
    // (its missing coordinates taken as the view's defaults); anything else selects none.
    auto text = engine::FileUtils::readFile(dir_ + kGuiFile);
    pugi::xml_document doc;
    if (!text || !doc.load_string(text->c_str()) || !doc.document_element()) return;
    pugi::xml_node cursor = doc.document_element().child("Cursor");
    if (!cursor) return;
    const long long row = cursor.attribute("row").as_llong((board_->getRowsCount() - 1) / 2);
    const long long col = cursor.attribute("col").as_llong(board_->getColsCount() / 2 - 1);
    if (row < 0 || row >= board_->getRowsCount() || col < 0 || col >= board_->getColsCount()) return;
    board_->setSelectedCell(int32_t(row), int32_t(col));
}

void CliSession::noteSelection() {
    openedRow_ = board_ ? board_->getSelectedRow() : -1;
    openedCol_ = board_ ? board_->getSelectedCol() : -1;
}

std::string CliSession::saveSelection() {
    // The selected cell goes into the view's cursor, the rest of the view's state stays;
    // without a selection the file is left as it is.
    // A selection that is what the open found needs no writing: a reopen finds it again.
    if (readingOnly_ || !board_ || board_->getSelectedRow() < 0 || board_->getSelectedCol() < 0) return std::string();
    const int32_t row = board_->getSelectedRow(), col = board_->getSelectedCol();
    if (row == openedRow_ && col == openedCol_) return std::string();
    const std::string path = dir_ + kGuiFile;
    pugi::xml_document doc;
    if (auto text = engine::FileUtils::readFile(path); !text || !doc.load_string(text->c_str()) ||
                                                       std::string(doc.document_element().name()) != "gui") {
        doc.reset();
        doc.append_child("gui");
    }
    pugi::xml_node root = doc.document_element();
    while (pugi::xml_node old = root.child("Cursor")) root.remove_child(old);
    pugi::xml_node cursor = root.append_child("Cursor");
    cursor.append_attribute("row").set_value(row);
    cursor.append_attribute("col").set_value(col);
    std::ostringstream out;
    doc.save(out);
    std::string error;
    if (!engine::FileUtils::writeFileAtomically(path, out.str(), &error)) return "gui.xml: " + error;
    return std::string();
}

std::vector<std::string> CliSession::closeAndSave() {
    // The selected cell is kept with the progress, as the view keeps its cursor: the next
    // hint ranks from it after a reopen as it would have without one.
    const std::string selectionError = saveSelection();
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    std::vector<std::string> errors = puzzle_ ? puzzle_->getSaveErrors() : std::vector<std::string>{};
    if (!selectionError.empty()) errors.push_back(selectionError);
    return errors;
}

char cliDigitSymbol(int digit) {
    if (digit >= 1 && digit <= 9) return char('0' + digit);
    if (digit >= 10 && digit < 36) return char('A' + digit - 10);
    return '?';
}

int cliParseDigit(const std::string& text) {
    if (text.empty()) return -1;
    bool allDigits = true;
    for (char c : text) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
    if (allDigits) return text.size() > 3 ? -1 : std::atoi(text.c_str());
    if (text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0])))
        return 10 + (std::toupper(static_cast<unsigned char>(text[0])) - 'A');
    return -1;
}

int cliParseCell(const VxSudModelBoard& board, const std::string& text, std::string& error) {
    const int count = board.getCellsCount();
    if (text.empty()) {
        error = "a cell is missing";
        return -1;
    }
    bool allDigits = true;
    for (char c : text) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
    if (allDigits) {
        long v = text.size() > 9 ? -1 : std::atol(text.c_str());
        if (v < 0 || v >= count) {
            error = "cell " + text + " is outside the board (cells 0 to " + std::to_string(count - 1) + ")";
            return -1;
        }
        return int(v);
    }
    unsigned char letter = static_cast<unsigned char>(text[0]);
    std::string rowText = text.substr(1);
    bool rowDigits = !rowText.empty() && rowText.size() <= 4;
    for (char c : rowText) rowDigits = rowDigits && std::isdigit(static_cast<unsigned char>(c));
    if (!std::isalpha(letter) || !rowDigits) {
        error = "'" + text + "' is not a cell (an index, or a column letter and a row from 1, like C4)";
        return -1;
    }
    int col = std::toupper(letter) - 'A';
    int row = std::atoi(rowText.c_str()) - 1;
    if (row < 0 || row >= board.getRowsCount() || col >= board.getColsCount()) {
        error = "cell " + text + " is outside the board";
        return -1;
    }
    int index = board.getCellIndex(row, col);
    if (index < 0 || index >= count) {
        error = "there is no cell at " + text;
        return -1;
    }
    return index;
}

std::string cliCellName(const VxSudModelBoard& board, int cell) {
    int row = 0, col = 0;
    if (!board.getCellRowCol(cell, row, col)) return std::to_string(cell);
    return std::string(1, char('A' + col)) + std::to_string(row + 1);
}

std::vector<std::string> cliReadPuzzleProblems(const std::string& file) {
    std::string readError;
    auto content = engine::FileUtils::readFile(file, &readError);
    if (!content) return {"cannot be read: " + readError};
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = VxGenPuzzle::parseDocument(*content, doc);
    if (!parsed) return {std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " + parsed.description()};
    // The application's own judgement of a puzzle file.
    VxSudPuzzleFactory::initSharedFactory();
    std::string error;
    if (!VxGenPuzzleFactory::getSharedFactory()->checkPuzzleDocument(doc.document_element(), &error))
        return {cliPlainReason(error)};
    return {};
}
