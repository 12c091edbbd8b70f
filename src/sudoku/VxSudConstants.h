#pragma once

#include <string_view>

// The Sudoku family's vocabulary, defined once: the variant codes of "header"/"code"
// "variant" and their names (the text import format, puzzle names, the command line), the
// block type names of "block" "type" with the block type numbers, and the special cell
// types.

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

// A variant code and its name.
struct SudVariantName {
    const char* code;
    const char* name;
};
// Every variant, by code.
inline constexpr SudVariantName SUD_VARIANT_NAMES[] = {
    {SUD_VARIANT_CLASSIC, "classic"},     {SUD_VARIANT_MINI, "mini"},       {SUD_VARIANT_MEGA, "mega"},
    {SUD_VARIANT_IRREGULAR, "irregular"}, {SUD_VARIANT_DIAGONAL, "diagonal"}, {SUD_VARIANT_MULTI, "multi"},
    {SUD_VARIANT_SUM, "sum"},             {SUD_VARIANT_ODDEVEN, "oddeven"}, {SUD_VARIANT_PICTURE, "picture"},
    {SUD_VARIANT_CHAIN, "chain"},
};
// The name of a variant code ("classic" ... "chain"); null for an unknown code.
const char* SudVariantNameOfCode(std::string_view code);
// The code of a variant name, exactly as listed or "odd-even" (the odd-even variant's
// older spelling); null for an unknown name.
const char* SudVariantCodeOfName(std::string_view name);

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
