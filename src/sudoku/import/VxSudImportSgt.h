#pragma once

#include <string>
#include <string_view>

#include "sudoku/import/VxSudImportPuzzle.h"

// Game descriptions of the portable puzzle collection's Sudoku game,
// "PARAMS:GIVENS[,REGIONS][,CAGES,SUMS]": sizes CxR, jigsaw regions (Nj), X diagonals
// (x) and killer cages with their sums (k).
class VxSudImportSgt {
public:
    // Fills puzzle; on failure returns false with the reason in error.
    static bool parse(std::string_view input, VxSudImportPuzzle& puzzle, std::string& error);
};
