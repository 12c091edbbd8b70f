// Hidden Single: no other vacant cell of a complete block of the cell can take the digit.
#include <algorithm>
#include <bit>

#include "sudoku/solver/core/SudSolver.h"

SudHintPtr SudSolver::isHiddenSingle(int32_t cell, int32_t candidates) {
    SudHintPtr hint;
    const SudSolverBlock* hintBlock = nullptr;
    // A later candidate replaces an earlier one: the largest hidden digit is reported,
    // in the first complete block where it is hidden.
    for (uint32_t bits = uint32_t(candidates); bits; bits &= bits - 1) {
        const int32_t value = std::countr_zero(bits);
        for (const SudSolverBlock* block : wholeBlocksForCell(cell)) {
            bool hidden = true;
            for (int32_t other : block->vacantCells) {
                if (other != cell && hasCandidate(other, value)) {
                    hidden = false;
                    break;
                }
            }
            if (!hidden) continue;
            hint = makeSimpleHint(cell, value, block->uniqueId, SudSolutionTechniqueHiddenSingle);
            hintBlock = block;
            break;
        }
    }
    if (!hint) return nullptr;

    // For each other vacant cell, the block holding the digit that shares most cells
    // with the hint's block (the earlier one on a tie) rules it out.
    const int32_t value = hint->value;
    hint->reasonCells.emplace();
    hint->reasonBlocks = VxGenModelIntSet::create();
    for (int32_t other : hintBlock->vacantCells) {
        if (other == cell) continue;
        const SudSolverBlock* best = nullptr;
        int32_t bestHolder = -1;
        int32_t bestShared = -1;
        for (const SudSolverBlock* block : blocksForCell(other)) {
            if (block == hintBlock) continue;
            const int32_t holder = isBlockContainsValue(block->cells, value);
            if (holder < 0) continue;
            const int32_t shared = intersectionSizeOfBlock1(*block, *hintBlock);
            if (shared > bestShared) {
                best = block;
                bestHolder = holder;
                bestShared = shared;
            }
        }
        if (!best) continue;
        std::vector<int32_t>& reasons = *hint->reasonCells;
        if (std::find(reasons.begin(), reasons.end(), bestHolder) == reasons.end()) reasons.push_back(bestHolder);
        hint->reasonBlocks->addValue(best->uniqueId);
    }
    return hint;
}
