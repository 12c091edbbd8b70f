/*
 * Variant codes and names are looked up by a linear scan of one table, so an entry added there is
 * known in both directions; block type names go through a chain of string comparisons.
 */
#include "sudoku/VxSudConstants.h"

#include <cstring>

const char* SudVariantNameOfCode(std::string_view code) {
    for (const SudVariantName& v : SUD_VARIANT_NAMES)
        if (code == v.code) return v.name;
    return nullptr;
}

const char* SudVariantCodeOfName(std::string_view name) {
    if (name == "odd-even") return SUD_VARIANT_ODDEVEN;
    for (const SudVariantName& v : SUD_VARIANT_NAMES)
        if (name == v.name) return v.code;
    return nullptr;
}

int SudBlockTypeFromName(const char* name) {
    if (!name) return SudBlockTypeBox;
    if (!std::strcmp(name, SUD_BLOCK_ROW)) return SudBlockTypeRow;
    if (!std::strcmp(name, SUD_BLOCK_COL)) return SudBlockTypeColumn;
    if (!std::strcmp(name, SUD_BLOCK_CHAIN)) return SudBlockTypeChain;
    if (!std::strcmp(name, SUD_BLOCK_SUM)) return SudBlockTypeSum;
    if (!std::strcmp(name, SUD_BLOCK_DIAGONAL)) return SudBlockTypeDiagonal;
    // The name "box" also ends up here, so a caller cannot tell a real box from an unlisted name.
    return SudBlockTypeBox;
}
