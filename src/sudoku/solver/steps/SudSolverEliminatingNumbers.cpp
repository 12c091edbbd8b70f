// Eliminating numbers: the other vacant cells of a block of the cell all lie in a cross
// block D, and a third block shows that D's digit must lie outside them; so the digit
// goes into the cell.
#include <bit>
#include <iterator>

#include "sudoku/solver/core/SudSolver.h"

bool SudSolver::findEliminatingNumbers(int32_t cell, int32_t candidates, EliminatingNumbersFind& found) {
    // Per complete block of the cell: its cross block and the places left there. They do
    // not depend on the digit, so they are found once.
    t_.crosses.clear();
    t_.places.clear();
    for (const SudSolverBlock* block : wholeBlocksForCell(cell)) {
        if (!mayShareCrossBlock(*block, cell)) continue;
        const std::vector<int32_t>& others = otherVacantCells(*block, cell);
        const SudSolverBlock* cross = sharedCrossBlockForCells(others, cell);
        if (!cross) continue;
        markCells(others);
        const uint32_t first = uint32_t(t_.places.size());
        for (int32_t c : cross->cells) {
            if (isVacant(c) && !isMarked(c)) t_.places.push_back(c);
        }
        t_.crosses.push_back({block, cross, first, uint32_t(t_.places.size()) - first});
    }
    if (t_.crosses.empty()) return false;
    for (uint32_t bits = uint32_t(candidates); bits; bits &= bits - 1) {
        const int32_t value = std::countr_zero(bits);
        for (const SudCrossPlaces& entry : t_.crosses) {
            const std::span<const int32_t> places(t_.places.data() + entry.first, entry.count);
            if (!isBlockMustContainValueInVacantPlacesInvolvedBlocksIds(*entry.cross, value, places, t_.reasons,
                                                                        found.blockIds))
                continue;
            found.value = value;
            found.block = entry.block;
            return true;
        }
    }
    return false;
}

SudHintPtr SudSolver::isEliminatingNumbers(int32_t cell, int32_t candidates) {
    EliminatingNumbersFind found;
    if (!findEliminatingNumbers(cell, candidates, found)) return nullptr;
    SudHintPtr hint = makeSimpleHint(cell, found.value, found.block->uniqueId, SudSolutionTechniqueEliminatingNumbers);
    openReasons(*hint);
    hint->reasonCells->assign(t_.reasons.begin(), t_.reasons.end());
    for (int32_t id : found.blockIds) hint->reasonBlocks->addValue(id);
    hint->explainBlocks.assign(found.blockIds, found.blockIds + 3);
    return hint;
}

bool SudSolver::mayShareCrossBlock(const SudSolverBlock& block, int32_t cell) const {
    // The cross block is one of the last other cell's complete blocks, without cell and with
    // the first other cell: without such a block there is none.
    const std::span<const int32_t> vacant = block.vacantCells;
    size_t begin = 0, end = vacant.size();
    if (begin < end && vacant[begin] == cell) ++begin;
    if (begin < end && vacant[end - 1] == cell) --end;
    if (begin >= end) return false;
    const size_t index = size_t(&block - t_.blocks.data());
    if (begin == 0 && end == vacant.size() && index < t_.blocks.size()) {
        // A cell between the first and the last vacant cell: the last one's complete blocks
        // holding the first are the same for every such cell of the request (the vacant
        // cells stay as read), so they are listed once.
        SudSolverTables::CrossCandidates& listed = t_.crossCandidates[index];
        if (listed.request != t_.request) {
            listed.request = t_.request;
            listed.count = 0;
            for (const SudSolverBlock* cross : wholeBlocksForCell(vacant.back())) {
                if (!cross->containsCell(vacant.front())) continue;
                if (listed.count == std::size(listed.blocks)) {
                    listed.count = UINT32_MAX;
                    break;
                }
                listed.blocks[listed.count++] = cross;
            }
        }
        if (listed.count != UINT32_MAX) {
            for (uint32_t i = 0; i < listed.count; ++i)
                if (!listed.blocks[i]->containsCell(cell)) return true;
            return false;
        }
    }
    for (const SudSolverBlock* cross : wholeBlocksForCell(vacant[end - 1])) {
        if (!cross->containsCell(cell) && cross->containsCell(vacant[begin])) return true;
    }
    return false;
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

bool SudSolver::isBlockMustContainValueInVacantPlacesInvolvedBlocksIds(const SudSolverBlock& crossBlock,
                                                                       int32_t value,
                                                                       std::span<const int32_t> places,
                                                                       std::vector<int32_t>& reasons,
                                                                       int32_t blockIds[3]) {
    markCells(places);
    std::vector<int32_t>& shared = t_.shared;
    std::vector<int32_t>& rest = t_.rest;
    for (int32_t place : places) {
        // A block meeting the places in two or more cells (the last such), and another one.
        const SudSolverBlock* third = nullptr;
        const SudSolverBlock* other = nullptr;
        for (const SudSolverBlock* block : wholeBlocksForCell(place)) {
            if (block->type == SudBlockTypeSum || block == &crossBlock) continue;
            int32_t inPlaces = 0;
            for (int32_t c : block->vacantCells) inPlaces += isMarked(c) ? 1 : 0;
            if (inPlaces < 2) {
                other = block;
                continue;
            }
            third = block;
            shared.clear();
            rest.clear();
            for (int32_t c : block->vacantCells) (isMarked(c) ? shared : rest).push_back(c);
        }
        if (!third || !other) continue;
        for (int32_t c : rest) {
            if (hasCandidate(c, value)) return false;
        }
        std::vector<int32_t>& keep = t_.keep;
        std::vector<int32_t>& blocked = t_.blocked;
        keep.clear();
        blocked.clear();
        for (int32_t c : shared) (hasCandidate(c, value) ? keep : blocked).push_back(c);
        if (keep.size() < 2 || blocked.empty()) continue;

        // Each blocked cell is ruled out by a holder of the digit in its first complete
        // block other than the cross block.
        std::vector<int32_t>& holders = t_.holders;
        holders.clear();
        const SudSolverBlock* lastBlocking = nullptr;
        for (int32_t c : blocked) {
            const SudSolverBlock* blocking = nullptr;
            for (const SudSolverBlock* block : wholeBlocksForCell(c)) {
                if (block->type != SudBlockTypeSum && block != &crossBlock) {
                    blocking = block;
                    break;
                }
            }
            const int32_t holder = blocking ? holderInBlock(*blocking, value) : -1;
            if (holder < 0) break;
            holders.push_back(holder);
            lastBlocking = blocking;
        }
        if (holders.size() != blocked.size()) continue;
        reasons.assign(keep.begin(), keep.end());
        reasons.insert(reasons.end(), holders.begin(), holders.end());
        blockIds[0] = crossBlock.uniqueId;
        blockIds[1] = third->uniqueId;
        blockIds[2] = lastBlocking->uniqueId;
        return true;
    }
    return false;
}
