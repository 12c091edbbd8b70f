#pragma once

#include <string>
#include <string_view>

#include "sudoku/import/VxSudImportPuzzle.h"

// The one-line format: 36, 81 or 256 cell characters in reading order ("." or "0" for an
// empty cell; digits 1 to 9, then A to G for 10 to 16). White space is ignored.
class VxSudImportLine {
public:
    // Fills puzzle (a 6×6, 9×9 or 16×16 grid with rows, columns and boxes); on failure
    // returns false with the reason in error.
    static bool parse(std::string_view input, VxSudImportPuzzle& puzzle, std::string& error);
    // The digit a cell character stands for: 1 to 9, A (or a) to Z for 10 to 35; 0 for
    // "." and "0"; -1 for anything else.
    static int32_t digitOf(char c);
};
