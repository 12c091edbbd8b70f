#pragma once

#include <string>
#include <vector>

#include "CliPuzzleSource.h"

// Draws the puzzles (data directories, puzzle lines or game ids) with cairo onto A4 pages
// of the PDF file out, perPage (1, 2, 4 or 6) a page, as the board shows them: boxes and
// irregular regions, cages with their totals, diagonals, chain links, odd and even cells,
// the givens; with solutions, pages with the solutions after them. pages gets the number
// of pages. False with the reason in error, and failed the index of the puzzle that could
// not be read (else -1).
bool cliPrint(const std::vector<std::string>& puzzles, const std::string& out, int perPage, bool solutions, int& pages,
              int& failed, CliPuzzleError& error);
// Frees the caches of cairo and fontconfig that printing filled (for a program about to end
// that checks for leaks).
void cliPrintRelease();
