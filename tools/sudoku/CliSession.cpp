/*
 * Opens a puzzle's data directory without a view and translates between typed text and the digits
 * and cells of its board. Opening checks the directory, points the application's data directory at
 * it, loads the puzzle and refuses it if errors were logged on the way. Saving is a separate step,
 * done by posting the closing notification while the puzzle is still loaded. The log sink and the
 * directory override are process-wide state that a session installs and its destructor clears, so
 * sessions should not overlap.
 */
#include "CliSession.h"

#include <cctype>
#include <cstdlib>

#include "engine/base/FileUtils.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/app/VxGenPuzzleParams.h"
#include "sudoku/VxSudPuzzleFactory.h"
#include "sudoku/model/VxSudModelBoard.h"

// The sink is installed before anything is loaded, so problems logged during loading are caught.
// It captures this session's address, which is why the destructor must remove it.
CliSession::CliSession() {
    engine::setLogSink([this](engine::LogPriority p, const std::string& tag, const std::string& text) {
        if (p >= engine::LogPriority::Warning) log_.push_back({p, tag, text});
    });
}

// The board pointer is borrowed from the puzzle and is dropped first. The sink goes last, so
// messages logged while the puzzle closes still reach the log, which is alive until this body
// ends.
CliSession::~CliSession() {
    board_ = nullptr;
    puzzle_.reset();
    VxGenPuzzle::closeMainPuzzle();
    VxAppUtils::setDataDirOverride(nullptr);
    engine::setLogSink(nullptr);
}

bool CliSession::open(const std::string& dir, std::string& error) {
    // Trailing slashes are cut so that joined paths stay clean: "a/b//" becomes "a/b", while "/"
    // alone is kept.
    dir_ = dir;
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    if (!engine::FileUtils::isDirectory(dir_)) {
        error = dir_ + ": not a directory";
        return false;
    }
    const std::string caf = dir_ + "/caf.xml";
    if (!engine::FileUtils::exists(caf)) {
        error = dir_ + ": no caf.xml in this directory";
        return false;
    }
    // The history finds its file through the data directory of the open puzzle: here it
    // is DIR itself, whatever the identifier.
    VxAppUtils::setDataDirOverride([d = dir_](std::string_view) { return d; });
    VxSudPuzzleFactory::initSharedFactory();
    auto params = VxGenPuzzleParams::create("", caf, dir_ + "/save.xml", "", 0, 0);
    // Only errors logged from here on count against this load; earlier entries stay in the log but
    // cannot fail it.
    size_t before = log_.size();
    puzzle_ = VxGenPuzzle::loadPuzzle(params.get());
    // The cast gives null for a board of another kind, which is then refused below like a failed
    // load.
    board_ = puzzle_ ? dynamic_cast<VxSudModelBoard*>(puzzle_->getBoard()) : nullptr;
    std::string problems;
    for (size_t i = before; i < log_.size(); ++i)
        if (log_[i].priority == engine::LogPriority::Error) problems += (problems.empty() ? "" : "; ") + log_[i].text;
    // A board that was built while errors were logged is refused too. The puzzle and board members
    // are not reset on failure, so callers must go by the return value.
    if (!board_ || board_->getCellsCount() == 0 || !problems.empty()) {
        error = caf + ": " + (problems.empty() ? std::string("not a valid puzzle") : problems);
        return false;
    }
    return true;
}

// The errors are read after the notification, since they are the outcome of the saving it sets
// off.
std::vector<std::string> CliSession::closeAndSave() {
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    return puzzle_ ? puzzle_->getSaveErrors() : std::vector<std::string>{};
}

char cliDigitSymbol(int digit) {
    if (digit >= 1 && digit <= 9) return char('0' + digit);
    if (digit >= 10 && digit < 36) return char('A' + digit - 10);
    return '?';
}

// Numbers and letters meet at ten: "12" and "c" both give 12. No board size is checked here, so
// "0" gives 0 and the caller must test the range. Four or more digits give -1.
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
        // At most nine digits are converted, so the value fits even a 32-bit long.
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
    // "C4" becomes column 2 and row 3, both counted from 0. Row "0" becomes -1 and is refused by
    // the next check.
    int col = std::toupper(letter) - 'A';
    int row = std::atoi(rowText.c_str()) - 1;
    if (row < 0 || row >= board.getRowsCount() || col >= board.getColsCount()) {
        error = "cell " + text + " is outside the board";
        return -1;
    }
    // A position inside the rows and columns may still have no cell, so the index is checked as
    // well.
    int index = board.getCellIndex(row, col);
    if (index < 0 || index >= count) {
        error = "there is no cell at " + text;
        return -1;
    }
    return index;
}

// The reverse of cliParseCell: row 3, column 2 gives "C4". A cell without a position gets its
// plain index, which cliParseCell also accepts.
std::string cliCellName(const VxSudModelBoard& board, int cell) {
    int row = 0, col = 0;
    if (!board.getCellRowCol(cell, row, col)) return std::to_string(cell);
    return std::string(1, char('A' + col)) + std::to_string(row + 1);
}
