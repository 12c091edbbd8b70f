#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sudoku/VxSudConstants.h"
#include "sudoku/exact/VxSudExactSolver.h"

// One block of an imported puzzle: a group of cells that hold distinct digits.
struct VxSudImportBlock {
    // A block type name (SUD_BLOCK_ROW ... SUD_BLOCK_CHAIN).
    std::string type;
    std::vector<int32_t> cells;
    // The cage total of a "sum" block, else -1.
    int32_t sum = -1;
    // The links of a "chain" block, pairs of cell indexes.
    std::vector<std::pair<int32_t, int32_t>> edges;
};

// An odd or even cell.
struct VxSudImportSpecialCell {
    int32_t index = 0;
    // SUD_SPECIAL_CELL_ODD or SUD_SPECIAL_CELL_EVEN.
    std::string type;
};

// A puzzle as the importers read it, before it becomes a puzzle file: the grid placement
// with its gaps, the givens, the blocks by type and the special cells. Cells are numbered
// in reading order of the grid positions that hold one.
struct VxSudImportPuzzle {
    // The one-character variant code (SUD_VARIANT_CLASSIC ... SUD_VARIANT_CHAIN).
    std::string variant = SUD_VARIANT_CLASSIC;
    std::string name;
    int32_t digitCount = 9;
    int32_t width = 0;
    int32_t height = 0;
    // Row by row, width × height entries: the cell index at that position, -1 in a gap.
    std::vector<int32_t> placement;
    // One entry per cell: 0 for an empty cell, else the given digit.
    std::vector<int32_t> givens;
    std::vector<VxSudImportBlock> blocks;
    std::vector<VxSudImportSpecialCell> specialCells;

    int32_t cellCount() const { return int32_t(givens.size()); }
    // The cell at a grid position, or -1 for a gap or a position off the grid.
    int32_t cellAt(int32_t row, int32_t col) const;
    // The grid position of a cell (row, column).
    std::pair<int32_t, int32_t> positionOf(int32_t cell) const;

    // Lays out a grid: present[row × width + col] tells where cells lie; numbers them in
    // reading order and leaves every cell empty.
    void layOut(int32_t gridWidth, int32_t gridHeight, const std::vector<bool>& present);
    // Appends a block unless one of the same type and cells is there already.
    void addBlock(VxSudImportBlock block);
    // Adds the rows and columns of the side × side square whose top left corner is at
    // (top, left), and its boxes of boxWidth × boxHeight cells when boxWidth > 0. Fails
    // (with the reason in error) when a position of the square holds no cell.
    bool addSquare(int32_t top, int32_t left, int32_t side, int32_t boxWidth, int32_t boxHeight, std::string& error);
    // Adds the main (top left to bottom right) and anti diagonals of such a square.
    void addDiagonals(int32_t top, int32_t left, int32_t side, bool mainDiagonal, bool antiDiagonal);

    // Empty when the description is consistent (indexes, block sizes, links, variant),
    // else the reason.
    std::string validate() const;
    // The description the exact solver works on.
    VxSudExactPuzzle toExact(bool withSums = true) const;
};

// Box sizes of the regular grids: width × height of a box for a side of 4, 6, 9, 12 or 16;
// {0, 0} for other sides.
std::pair<int32_t, int32_t> vxSudImportDefaultBox(int32_t side);
