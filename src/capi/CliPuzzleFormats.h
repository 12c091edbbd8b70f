#pragma once

#include <string>

#include "sudoku/import/VxSudImportPuzzle.h"

// Writes a puzzle (its layout, givens and blocks; not a player's progress) in one of the
// outside formats `sudoku import` reads: "line", "sgt" or "text". A puzzle the format
// cannot express fails with the reason in error: what is written is read back and must
// give the same layout, givens, blocks and odd/even cells.
bool cliFormatPuzzle(const std::string& format, const VxSudImportPuzzle& puzzle, std::string& text, std::string& error);
