#pragma once

#include <cstdint>
#include <string>

class VxSudFormatData;
class VxSudFormatSave;

// The limits a puzzle's records must keep before a board is built from them: every
// cell index the board follows lies in 0 ... cellsCount-1 (cellsCount = the number of
// puzzle "source" tokens) and every digit within the puzzle's digits. A record that
// breaks them is rejected with "sudoku/VxSudFormatLimits::<operation>: <item> <problem>".
class VxSudFormatLimits {
public:
    // Digits above 30 do not fit the integer masks of digit sets.
    static constexpr int32_t kMaxDigit = 30;
    // A cell of the richest variant (a multi-grid overlap with diagonals, a cage and a
    // chain) lies in about ten blocks.
    static constexpr int32_t kMaxBlocksPerCell = 16;

    // The puzzle's data: dimensions not negative; source values within -30 ... 30;
    // placement holds at least height rows of at least width tokens, each token among
    // the first width of the first height rows negative (no cell) or a cell index;
    // block cells, chain links (exactly "a-b") and special cells are cell indexes; no
    // cell in more than kMaxBlocksPerCell blocks.
    static bool checkData(const VxSudFormatData& data, std::string* error);
    // A progress record against its puzzle's data: source empty or one token per
    // cell, each of absolute value below valuesCount (the largest absolute puzzle
    // value + 1); pencil and excluded marks on cell indexes, with digits 1 ... valuesCount-1.
    static bool checkSave(const VxSudFormatData& data, const VxSudFormatSave& save, std::string* error);

    // The largest absolute value of the puzzle's source + 1 (0 for an empty source).
    static int32_t valuesCount(const VxSudFormatData& data);
};
