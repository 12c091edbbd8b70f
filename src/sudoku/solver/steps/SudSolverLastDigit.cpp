// Last Digit: the cell is the only vacant cell of one of its blocks.
#include "sudoku/solver/core/SudSolver.h"

SudHintPtr SudSolver::isLastDigit(int32_t cell, int32_t value) {
    SudHintPtr hint;
    // Every block counts (cages too); when several qualify the last one is reported.
    for (const SudSolverBlock* block : blocksForCell(cell)) {
        int32_t filled = 0;
        for (int32_t c : block->cells) filled += isVacant(c) ? 0 : 1;
        if (filled + 1 == int32_t(block->cells.size()))
            hint = makeSimpleHint(cell, value, block->uniqueId, SudSolutionTechniqueLastDigit);
    }
    return hint;
}
