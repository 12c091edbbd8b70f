// Last Digit: the cell is the only vacant cell of one of its blocks.
#include "sudoku/solver/core/SudSolver.h"

const SudSolverBlock* SudSolver::lastDigitBlock(int32_t cell) const {
    // Every block counts (cages too); when several qualify the last one is reported.
    const SudSolverBlock* found = nullptr;
    for (const SudSolverBlock* block : blocksForCell(cell)) {
        if (block->vacantCells.size() == 1) found = block;
    }
    return found;
}

SudHintPtr SudSolver::isLastDigit(int32_t cell, int32_t value) {
    const SudSolverBlock* block = lastDigitBlock(cell);
    return block ? makeSimpleHint(cell, value, block->uniqueId, SudSolutionTechniqueLastDigit) : nullptr;
}
