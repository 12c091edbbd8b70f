#pragma once

#include "sudoku/exact/VxSudExactSolver.h"

// The exact solver's path for the 9 x 9 grid of rows, columns and boxes, with any further
// blocks without sums (diagonals, cages whose totals are left out). Each digit has a bit
// board per band of three rows (27 bits); placing a digit clears its row, box and column
// in those boards, and the other cells of the further blocks; within a band the digit
// must take one mini-row (a row's three cells inside one box) per row and per box, a
// table of the allowed mini-row patterns gives the locked candidates, and the same rule
// on a stack's mini-columns; hidden singles come from rows, boxes and columns of the
// boards, naked singles from bit-sliced counts across digits. It branches on a cell with
// the fewest candidates that sees the most open cells, digits in ascending order.
class VxSudExactClassic {
public:
    // 81 cells in rows of nine, 9 digits, no parity, no sums, the blocks the nine rows,
    // nine columns and nine boxes of that layout (in any order) and any others of at most
    // nine cells.
    static bool matches(const VxSudExactPuzzle& puzzle);
    // The same answer as the general search for the count, and for the solution of a
    // puzzle with one; the guesses are this path's own.
    static VxSudExactResult solve(const VxSudExactPuzzle& puzzle, const VxSudExactOptions& options);
};
