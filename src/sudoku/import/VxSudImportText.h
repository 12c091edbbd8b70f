#pragma once

#include <string>
#include <string_view>

#include "sudoku/import/VxSudImportPuzzle.h"

// The project's own readable puzzle format, covering every variant: "key: value" lines and
// maps drawn one grid row per line (the grid with its givens and gaps, irregular regions,
// cages, odd and even cells, chains), with sums, diagonals, several overlapping grids and
// chain links. docs/import-formats.md describes it.
class VxSudImportText {
public:
    // Fills puzzle; on failure returns false with the reason (and its line) in error.
    static bool parse(std::string_view input, VxSudImportPuzzle& puzzle, std::string& error);
    // The variant code for a variant name ("classic" … "chain") or code ("0" … "9");
    // empty when the text is neither.
    static std::string variantCode(std::string_view nameOrCode);
    // The text of a puzzle with regular boxes (or irregular regions, or none for chains),
    // as parse() reads it back: variant, name, grids, diagonals, the grid, regions, cages
    // with their sums, parity and chains with their links.
    static std::string write(const VxSudImportPuzzle& puzzle);
    // The variant name of a code, "" for an unknown code.
    static std::string variantName(std::string_view code);
};
