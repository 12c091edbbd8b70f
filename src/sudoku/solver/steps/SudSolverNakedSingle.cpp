// Naked Single: the cell has one candidate; the digits of its blocks explain it.
#include <bit>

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
    openReasons(*hint);
    // In a cage the sum explains the digit, not the peers.
    if (cage) return hint;

    // Digit by digit, one holder names it: the first block's that holds the digit (the
    // box first), so every other digit is shown once. For the digits up to
    // kSudMaxMaskDigit each block's holders are tabled once here (its cells descending, so
    // the first holder stays); larger ones are asked for one by one.
    const int32_t top = std::min(digitsCount(), kSudMaxMaskDigit);
    const uint32_t others = (top > 0 ? (uint32_t(2) << top) - 2 : 0) & ~uint32_t(SudSolver::maskFromCellValue(value));
    auto& holders = t_.orderedHolders;
    if (holders.size() < ordered.size()) holders.resize(ordered.size());
    for (size_t b = 0; b < ordered.size(); ++b) {
        const SudSolverBlock& block = *ordered[b];
        SudBlockHolders& table = holders[b];
        table.held = 0;
        for (size_t i = block.cells.size(); i-- > 0;) {
            const int32_t c = block.cells[i];
            const int32_t digit = c == cell ? 0 : cellDigit(c);
            if (digit <= 0 || digit > kSudMaxMaskDigit) continue;
            table.cells[size_t(digit)] = c;
            table.held |= uint32_t(1) << digit;
        }
        table.held &= others;
    }
    std::vector<int32_t>& cells = *hint->reasonCells;
    cells.reserve(size_t(std::popcount(others)));
    for (uint32_t bits = others; bits; bits &= bits - 1) {
        const int32_t digit = std::countr_zero(bits);
        for (size_t b = 0; b < ordered.size(); ++b) {
            if (!(holders[b].held >> digit & 1)) continue;
            cells.push_back(holders[b].cells[size_t(digit)]);
            hint->reasonBlocks->addValue(ordered[b]->uniqueId);
            break;
        }
    }
    for (int32_t digit = kSudMaxMaskDigit + 1; digit <= digitsCount(); ++digit) {
        if (digit == value) continue;
        for (const SudSolverBlock* block : ordered) {
            const int32_t holder = holderInBlock(*block, digit, cell);
            if (holder < 0) continue;
            cells.push_back(holder);
            hint->reasonBlocks->addValue(block->uniqueId);
            break;
        }
    }
    return hint;
}
