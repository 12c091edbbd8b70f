#pragma once

#include "sudoku/exact/VxSudExactSolver.h"

// The exact solver's path for the plain 9 x 9 grid (rows, columns and boxes, nothing
// else). Each digit has a bit board per band of three rows (27 bits); placing a digit
// clears its row, box and column in those boards; within a band the digit must take one
// mini-row (a row's three cells inside one box) per row and per box, a table of the
// allowed mini-row patterns gives the locked candidates; hidden singles come from rows,
// boxes and columns of the boards, naked singles from bit-sliced counts across digits.
// It branches on a cell with the fewest candidates, digits in ascending order.
class VxSudExactClassic {
public:
    // 81 cells in rows of nine, 9 digits, no parity, no sums, and the blocks exactly the
    // nine rows, nine columns and nine boxes of that layout (in any order).
    static bool matches(const VxSudExactPuzzle& puzzle);
    // The same answer as the general search for the count, and for the solution of a
    // puzzle with one; the guesses are this path's own.
    static VxSudExactResult solve(const VxSudExactPuzzle& puzzle, const VxSudExactOptions& options);
};
