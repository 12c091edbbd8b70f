#include "sudoku/VxSudConstants.h"

#include <cstring>

int SudBlockTypeFromName(const char* name) {
    if (!name) return SudBlockTypeBox;
    if (!std::strcmp(name, SUD_BLOCK_ROW)) return SudBlockTypeRow;
    if (!std::strcmp(name, SUD_BLOCK_COL)) return SudBlockTypeColumn;
    if (!std::strcmp(name, SUD_BLOCK_CHAIN)) return SudBlockTypeChain;
    if (!std::strcmp(name, SUD_BLOCK_SUM)) return SudBlockTypeSum;
    if (!std::strcmp(name, SUD_BLOCK_DIAGONAL)) return SudBlockTypeDiagonal;
    return SudBlockTypeBox;
}
