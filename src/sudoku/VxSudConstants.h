#pragma once

// Names the Sudoku puzzle file uses: the variant codes of "header"/"code" "variant"
// and the block type names of "block" "type", with the block type numbers.

// Variant codes. The rules never look at them: every variant is expressed by the data.
inline constexpr const char* SUD_VARIANT_CLASSIC = "0";
inline constexpr const char* SUD_VARIANT_MINI = "1";
inline constexpr const char* SUD_VARIANT_MEGA = "2";
inline constexpr const char* SUD_VARIANT_IRREGULAR = "3";
inline constexpr const char* SUD_VARIANT_DIAGONAL = "4";
inline constexpr const char* SUD_VARIANT_MULTI = "5";
inline constexpr const char* SUD_VARIANT_SUM = "6";
inline constexpr const char* SUD_VARIANT_ODDEVEN = "7";
inline constexpr const char* SUD_VARIANT_PICTURE = "8";
inline constexpr const char* SUD_VARIANT_CHAIN = "9";

// Block type names.
inline constexpr const char* SUD_BLOCK_ROW = "row";
inline constexpr const char* SUD_BLOCK_COL = "column";
inline constexpr const char* SUD_BLOCK_BOX = "box";
inline constexpr const char* SUD_BLOCK_SUM = "sum";
inline constexpr const char* SUD_BLOCK_DIAGONAL = "diagonal";
inline constexpr const char* SUD_BLOCK_CHAIN = "chain";

// Special cell types of "specialCell" "type".
inline constexpr const char* SUD_SPECIAL_CELL_ODD = "odd";
inline constexpr const char* SUD_SPECIAL_CELL_EVEN = "even";

// Block type numbers; an unknown type name counts as a box.
enum SudBlockType {
    SudBlockTypeBox = 0,
    SudBlockTypeRow = 1,
    SudBlockTypeColumn = 2,
    SudBlockTypeChain = 3,
    SudBlockTypeSum = 4,
    SudBlockTypeDiagonal = 5,
};

// The number of a block type name (SudBlockTypeBox for a name not listed).
int SudBlockTypeFromName(const char* name);
