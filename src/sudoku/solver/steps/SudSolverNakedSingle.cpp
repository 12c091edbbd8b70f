// Naked Single: the cell has one candidate; the digits of its blocks explain it.
#include "sudoku/solver/core/SudSolver.h"

SudHintPtr SudSolver::createNakedSingle(int32_t cell, int32_t value) {
    // The first box leads, the other blocks keep their order behind it (in the tables'
    // buffer).
    SudBlockRefs& ordered = t_.orderedBlocks;
    ordered.clear();
    const SudSolverBlock* cage = nullptr;
    for (const SudSolverBlock* block : blocksForCell(cell)) {
        if (block->type == SudBlockTypeBox && ordered.empty()) ordered.push_back(block);
        if (block->type == SudBlockTypeSum) cage = block;
    }
    for (const SudSolverBlock* block : blocksForCell(cell)) {
        if (ordered.empty() || block != ordered.front()) ordered.push_back(block);
    }
    const SudSolverBlock* explaining = cage ? cage : ordered.empty() ? nullptr : ordered.front();

    SudHintPtr hint =
        makeSimpleHint(cell, value, explaining ? explaining->uniqueId : -1, SudSolutionTechniqueNakedSingle);
    hint->reasonCells.emplace();
    hint->reasonBlocks = VxGenModelIntSet::create();
    // In a cage the sum explains the digit, not the peers.
    if (cage) return hint;
    for (int32_t digit = 1; digit <= digitsCount(); ++digit) {
        if (digit == value) continue;
        for (const SudSolverBlock* block : ordered) {
            const int32_t holder = holderInBlock(*block, digit, cell);
            if (holder < 0) continue;
            hint->reasonCells->push_back(holder);
            hint->reasonBlocks->addValue(block->uniqueId);
        }
    }
    return hint;
}
