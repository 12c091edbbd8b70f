#pragma once

// What the entry points do with a board that was built from outside input: read every
// cell, play and take back a few moves, and check that the progress record the board
// writes passes the data limits of its own puzzle.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "generic/format/VxGenFormatSave.h"
#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatLimits.h"
#include "sudoku/VxSudFormatSave.h"
#include "sudoku/model/VxSudModelBoard.h"

namespace fuzzing {

// Cells played per run: enough to reach every kind of history entry, few enough to keep
// large boards fast.
constexpr int32_t kPlayedCells = 12;

inline void checkHistory(const VxSudModelBoard& board) {
    VxGenModelHistory* history = board.getHistory();
    FUZZ_CHECK(history, "the board has a history");
    FUZZ_CHECK(history->getPosition() >= 0 && history->getPosition() <= history->getLength(),
               "the history position lies within its entries");
}

// Reads what the view and the solver read of every cell.
inline void readCells(const VxSudModelBoard& board) {
    const int32_t n = board.getCellsCount();
    int32_t filled = 0;
    for (int32_t i = 0; i < n; ++i) {
        filled += board.getIsCellFilled(i);
        (void)board.getCellDigit(i);
        (void)board.conflictsForCell(i);
        (void)board.possibleCellValuesWithoutExcluded(i);
        (void)board.pencilMarksForCell(i);
        (void)board.specialCellType(i);
        int32_t row = 0, col = 0;
        board.getCellRowCol(i, row, col);
        (void)board.getCellPosition(i);
        if (const auto* blocks = board.blocksForCell(i))
            for (const auto& block : *blocks) FUZZ_CHECK(block->containsValue(i), "a block of a cell holds the cell");
    }
    FUZZ_CHECK(board.getFilledCount() == filled, "the filled count matches the cells");
    FUZZ_CHECK(board.getSolvedCount() <= n, "no more solved cells than cells");
    (void)board.getErrorsInPuzzle();
    (void)board.hasIrregularBlocks();
    checkHistory(board);
}

// Plays a few cells (a digit, a mark, an exclusion each) in one group, then undoes and
// redoes everything the history holds, including entries loaded from a file.
inline void play(VxSudModelBoard& board) {
    const int32_t n = board.getCellsCount();
    const int32_t digits = std::max(board.getValuesCount() - 1, 0);
    board.startHistoryGroup();
    for (int32_t k = 0, i = 0; i < n && k < kPlayedCells; ++i) {
        if (board.getCellInitial(i) != board.emptyValue()) continue;
        ++k;
        int32_t digit = digits > 0 ? 1 + (i % digits) : 1;
        board.addPencilMark(digit, i, true);
        board.userExcludedPencilMark(digits > 0 ? 1 + ((i + 1) % digits) : 1, i, true);
        board.setCellCurrent(i, digit, true, nullptr);
    }
    board.endHistoryGroup();
    checkHistory(board);
    while (board.hasUndo()) board.undo();
    checkHistory(board);
    while (board.hasRedo()) board.redo();
    checkHistory(board);
    readCells(board);
}

// The board's own progress record, written and read back, must pass the limits of the
// puzzle the board was built from.
inline void checkOwnSave(VxSudModelBoard& board, const VxSudFormatData& data) {
    auto save = VxSudFormatSave::create();
    board.update(save.get());
    pugi::xml_document doc;
    VxGenFormatSave::writeDocument(*save, doc);
    std::string text = VxGenFormatSave::documentText(doc);
    pugi::xml_document reread;
    FUZZ_CHECK(parse(reread, text), "the written progress document parses");
    auto back = VxSudFormatSave::create();
    std::string error;
    FUZZ_CHECK(back->fromXML(reread.document_element(), &error), "the written progress record reads back");
    bool valid = VxSudFormatLimits::checkSave(data, *back, &error);
    if (!valid) std::fprintf(stderr, "%s\n", error.c_str());
    FUZZ_CHECK(valid, "the board's own progress record passes the data limits");
}

// What a save and reopen must reproduce: values, marks, exclusions and the history.
struct BoardState {
    std::vector<int32_t> values;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> marks;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> excluded;
    int32_t historyLength = -1;
    int32_t historyPosition = -1;

    static BoardState of(const VxSudModelBoard& board) {
        BoardState s;
        for (int32_t i = 0; i < board.getCellsCount(); ++i) s.values.push_back(board.getCellCurrent(i));
        auto sets = [](const VxSudModelBoard::CellSets& cells) {
            std::vector<std::pair<int32_t, std::vector<int32_t>>> out;
            for (const auto& [cell, set] : cells)
                if (!set->empty()) out.emplace_back(cell, set->values());
            std::sort(out.begin(), out.end());
            return out;
        };
        s.marks = sets(board.allPencilMarks());
        s.excluded = sets(board.allExcludedPencilmarks());
        // A history without a file (an identifier that names no directory) is not kept.
        VxGenModelHistory* history = board.getHistory();
        if (history && !history->getFilePath().empty()) {
            s.historyLength = history->getLength();
            s.historyPosition = history->getPosition();
        }
        return s;
    }
    bool operator==(const BoardState&) const = default;
};

}  // namespace fuzzing
