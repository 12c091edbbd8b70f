// Eliminating numbers: the other vacant cells of a block of the cell all lie in a cross
// block D, and a third block shows that D's digit must lie outside them; so the digit
// goes into the cell.
#include <bit>

#include "sudoku/solver/core/SudSolver.h"

SudHintPtr SudSolver::isEliminatingNumbers(int32_t cell, int32_t candidates) {
    // Per complete block of the cell: its cross block and the places left there. They do
    // not depend on the digit, so they are found once.
    struct Cross {
        const SudSolverBlock* block;
        const SudSolverBlock* cross;
        std::vector<int32_t> places;
    };
    std::vector<Cross> crosses;
    for (const SudSolverBlock* block : wholeBlocksForCell(cell)) {
        std::vector<int32_t>& others = otherCells_;
        others.clear();
        for (int32_t c : block->vacantCells) {
            if (c != cell) others.push_back(c);
        }
        const SudSolverBlock* cross = sharedCrossBlockForCells(others, cell);
        if (!cross) continue;
        VxGenModelIntSet otherSet;
        for (int32_t c : others) otherSet.addValue(c);
        crosses.push_back({block, cross, vacantCellsInBlockIgnoreCells(*cross, otherSet)});
    }
    if (crosses.empty()) return nullptr;
    for (uint32_t bits = uint32_t(candidates); bits; bits &= bits - 1) {
        const int32_t value = std::countr_zero(bits);
        for (const Cross& entry : crosses) {
            auto blockIds = VxGenModelIntSet::create();
            auto reasons = isBlockMustContainValueInVacantPlacesInvolvedBlocksIds(*entry.cross, value, entry.places,
                                                                                   *blockIds);
            if (!reasons || reasons->empty()) continue;
            SudHintPtr hint =
                makeSimpleHint(cell, value, entry.block->uniqueId, SudSolutionTechniqueEliminatingNumbers);
            hint->reasonCells = std::move(*reasons);
            hint->reasonBlocks = blockIds;
            return hint;
        }
    }
    return nullptr;
}

const SudSolverBlock* SudSolver::sharedCrossBlockForCells(const std::vector<int32_t>& cells, int32_t cell) const {
    // Counting, over the cells in order, how many of them each complete block holds, a
    // block first reaches the number of cells with the last cell: it is the first block
    // of the last cell that holds them all (and not the cell itself).
    if (cells.empty()) return nullptr;
    for (const SudSolverBlock* block : wholeBlocksForCell(cells.back())) {
        if (block->containsCell(cell)) continue;
        bool all = true;
        for (int32_t c : cells) {
            if (!block->containsCell(c)) {
                all = false;
                break;
            }
        }
        if (all) return block;
    }
    return nullptr;
}

std::optional<std::vector<int32_t>> SudSolver::isBlockMustContainValueInVacantPlacesInvolvedBlocksIds(
    const SudSolverBlock& crossBlock, int32_t value, const std::vector<int32_t>& places,
    VxGenModelIntSet& blockIds) {
    VxGenModelIntSet placeSet;
    for (int32_t c : places) placeSet.addValue(c);

    for (int32_t place : places) {
        // A block meeting the places in two or more cells (the last such), and another one.
        const SudSolverBlock* third = nullptr;
        const SudSolverBlock* other = nullptr;
        std::vector<int32_t> shared, rest;
        for (const SudSolverBlock* block : wholeBlocksForCell(place)) {
            if (block->type == SudBlockTypeSum || block == &crossBlock) continue;
            std::vector<int32_t> inPlaces = vacantCellsInBlockSharedWithCells(*block, placeSet);
            if (inPlaces.size() >= 2) {
                third = block;
                shared = std::move(inPlaces);
                rest = vacantCellsInBlockIgnoreCells(*block, placeSet);
            } else {
                other = block;
            }
        }
        if (!third || !other) continue;
        for (int32_t c : rest) {
            if (hasCandidate(c, value)) return std::nullopt;
        }
        std::vector<int32_t> keep, blocked;
        for (int32_t c : shared) (hasCandidate(c, value) ? keep : blocked).push_back(c);
        if (keep.size() < 2 || blocked.empty()) continue;

        // Each blocked cell is ruled out by a holder of the digit in its first complete
        // block other than the cross block.
        std::vector<int32_t> holders;
        const SudSolverBlock* lastBlocking = nullptr;
        for (int32_t c : blocked) {
            const SudSolverBlock* blocking = nullptr;
            for (const SudSolverBlock* block : wholeBlocksForCell(c)) {
                if (block->type != SudBlockTypeSum && block != &crossBlock) {
                    blocking = block;
                    break;
                }
            }
            const int32_t holder = blocking ? isBlockContainsValue(blocking->cells, value) : -1;
            if (holder < 0) break;
            holders.push_back(holder);
            lastBlocking = blocking;
        }
        if (holders.size() != blocked.size()) continue;
        std::vector<int32_t> result = keep;
        result.insert(result.end(), holders.begin(), holders.end());
        blockIds.addValue(crossBlock.uniqueId);
        blockIds.addValue(third->uniqueId);
        blockIds.addValue(lastBlocking->uniqueId);
        return result;
    }
    return std::nullopt;
}
