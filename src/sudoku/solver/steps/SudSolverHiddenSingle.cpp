// Hidden Single: no other vacant cell of a complete block of the cell can take the digit.
#include <algorithm>
#include <bit>

#include "sudoku/solver/core/SudSolver.h"

const SudSolverBlock* SudSolver::hiddenSingleBlock(int32_t cell, int32_t candidates, int32_t& value) {
    refreshCandidateMasks();
    // The largest hidden digit is reported, in the first complete block where it is hidden.
    for (uint32_t bits = uint32_t(candidates); bits;) {
        const int32_t digit = 31 - std::countl_zero(bits);
        bits &= ~(uint32_t(1) << digit);
        for (const SudSolverBlock* block : wholeBlocksForCell(cell)) {
            if (!block->onlyCellWithCandidate(cell, digit)) continue;
            value = digit;
            return block;
        }
    }
    return nullptr;
}

bool SudSolver::hasHiddenSingle(int32_t cell, int32_t candidates) {
    refreshCandidateMasks();
    // All digits at once: the block's once mask holds the digits only one of its vacant
    // cells may take (for a block without the cell: those none may take).
    for (const SudSolverBlock* block : wholeBlocksForCell(cell)) {
        const uint32_t alone = block->containsCell(cell) ? block->onceMask : ~block->anyMask;
        if (uint32_t(candidates) & alone) return true;
    }
    return false;
}

SudHintPtr SudSolver::isHiddenSingle(int32_t cell, int32_t candidates) {
    int32_t value = 0;
    const SudSolverBlock* hintBlock = hiddenSingleBlock(cell, candidates, value);
    if (!hintBlock) return nullptr;
    SudHintPtr hint = makeSimpleHint(cell, value, hintBlock->uniqueId, SudSolutionTechniqueHiddenSingle);

    // For each other vacant cell, the block holding the digit that shares most cells
    // with the hint's block (the earlier one on a tie) rules it out.
    openReasons(*hint);
    hint->reasonCells->reserve(hintBlock->vacantCells.size());
    for (int32_t other : hintBlock->vacantCells) {
        if (other == cell) continue;
        const SudSolverBlock* best = nullptr;
        int32_t bestHolder = -1;
        int32_t bestShared = -1;
        for (const SudSolverBlock* block : blocksForCell(other)) {
            if (block == hintBlock || (value <= kSudMaxMaskDigit && !block->holdsDigit(value))) continue;
            const int32_t holder = holderInBlock(*block, value);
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
