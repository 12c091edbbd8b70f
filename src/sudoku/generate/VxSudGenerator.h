#pragma once

#include <cstdint>
#include <string>

#include "sudoku/import/VxSudImport.h"

struct VxSudGeneratorOptions {
    // The one-character variant code, "0" … "9".
    std::string variant = "0";
    uint64_t seed = 1;
    // The grade to aim for, 1 … 7; 0 takes whatever the first puzzle grades.
    int32_t difficulty = 0;
    // Puzzles made when aiming for a grade; the closest one is kept.
    int32_t tries = 6;
    // Givens come and go in pairs of cells half a turn apart (not for cages, chains and
    // irregular regions, whose shapes have no such symmetry; pictures are symmetric anyway).
    bool symmetry = false;
    // Multi-grid layout: 2 (two grids sharing a box) or 5 (a centre grid and four corners).
    int32_t grids = 2;
    // Grades a puzzle; empty uses VxSudImport::estimateDifficulty.
    VxSudImportDifficulty grade;
    std::string family = "sudoku";
    // Empty derives one from the puzzle's content.
    std::string serial;
    // Empty names it after the variant and the serial.
    std::string name;
};

// Makes puzzles of every variant: lays out the grid (sizes, random irregular regions,
// diagonals, multi-grid layouts, chains), fills a random solution with the exact solver,
// adds what the solution decides (cages and their totals, odd and even cells), then takes
// givens away while the exact solver still proves the solution unique. The grade comes
// from options.grade; aiming for a difficulty keeps fewer givens of an over-hard puzzle
// and tries again on an over-easy one.
class VxSudGenerator {
public:
    // The variants' default box shapes and sizes are the importers' own.
    static bool generate(const VxSudGeneratorOptions& options, VxSudImportResult& result, std::string& error);
    // The seed of the index-th puzzle of a run started with seed.
    static uint64_t seedOf(uint64_t seed, int32_t index);
    // Adds solution digits as givens at random empty cells (drawn from seed) until the
    // puzzle's solution is unique, as the generator judges it (cages by their distinct
    // digits alone). The givens must agree with the solution; fails only when they do not
    // settle it even with every cell given.
    static bool completeToUnique(VxSudImportPuzzle& puzzle, const std::vector<int32_t>& solution, uint64_t seed);
};
