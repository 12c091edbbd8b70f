#include <bit>

#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudSolver.h"

const SudSolverBlock* SudSolver::blockById(int32_t uniqueId) const {
    auto it = t_.blockIndexById.find(int64_t(uniqueId) - t_.firstBlockId);
    return it == t_.blockIndexById.end() ? nullptr : &t_.blocks[size_t(it->second)];
}

SudBlockSpan SudSolver::blocksForCell(int32_t cell) const {
    if (cell < 0 || cell >= cellsCount()) return {};
    const uint32_t start = t_.cellBlocksStart[size_t(cell)];
    return {t_.cellBlocks.data() + start, t_.cellBlocksStart[size_t(cell) + 1] - start};
}

SudBlockSpan SudSolver::wholeBlocksForCell(int32_t cell) const {
    if (cell < 0 || cell >= cellsCount()) return {};
    const uint32_t start = t_.cellWholeBlocksStart[size_t(cell)];
    return {t_.cellWholeBlocks.data() + start, t_.cellWholeBlocksStart[size_t(cell) + 1] - start};
}

std::vector<int32_t> SudSolver::vacantCellsInBlockIgnoreCell(const SudSolverBlock& block, int32_t cell) const {
    std::vector<int32_t> cells;
    for (int32_t c : block.cells) {
        if (c != cell && isVacant(c)) cells.push_back(c);
    }
    return cells;
}

std::vector<int32_t> SudSolver::vacantCellsInBlockIgnoreCells(const SudSolverBlock& block,
                                                              const VxGenModelIntSet& cells) const {
    std::vector<int32_t> result;
    for (int32_t c : block.cells) {
        if (isVacant(c) && !cells.containsValue(c)) result.push_back(c);
    }
    return result;
}

std::vector<int32_t> SudSolver::vacantCellsInBlockSharedWithCells(const SudSolverBlock& block,
                                                                  const VxGenModelIntSet& cells) const {
    std::vector<int32_t> result;
    for (int32_t c : block.cells) {
        if (isVacant(c) && cells.containsValue(c)) result.push_back(c);
    }
    return result;
}

int32_t SudSolver::isBlockContainsValue(const std::vector<int32_t>& cells, int32_t digit) const {
    return isBlockContainsValueExceptIndex(cells, digit, -1);
}

int32_t SudSolver::isBlockContainsValueExceptIndex(const std::vector<int32_t>& cells, int32_t digit,
                                                   int32_t cell) const {
    if (digit <= 0) return -1;
    for (int32_t c : cells) {
        if (c != cell && cellDigit(c) == digit) return c;
    }
    return -1;
}

int32_t SudSolver::holderInBlock(const SudSolverBlock& block, int32_t digit, int32_t exceptCell) const {
    if (digit > 0 && digit <= kSudMaxMaskDigit && !block.holdsDigit(digit)) return -1;
    return isBlockContainsValueExceptIndex(block.cells, digit, exceptCell);
}

int32_t SudSolver::intersectionSizeOfBlock1(const SudSolverBlock& a, const SudSolverBlock& b) const {
    int32_t count = 0;
    for (int32_t c : a.cells) count += b.containsCell(c) ? 1 : 0;
    return count;
}

SudBlockRefs SudSolver::commonBlocksForCells(const SudCellIntMap& cells, int32_t exceptId) const {
    SudBlockRefs result;
    if (cells.empty()) return result;
    for (const SudSolverBlock* block : blocksForCell(cells.begin()->first)) {
        if (block->uniqueId == exceptId) continue;
        bool all = true;
        for (const auto& entry : cells) {
            if (!block->containsCell(entry.first)) {
                all = false;
                break;
            }
        }
        if (all) result.push_back(block);
    }
    return result;
}

void SudSolver::collectVacantCellsValuesInfo() {
    if (t_.digitTablesFresh) return;
    for (SudSolverBlock& block : t_.blocks) {
        for (int32_t digit : block.digitOrder) block.digitCells[size_t(digit)].clear();
        block.digitOrder.clear();
        for (int32_t cell : block.vacantCells) {
            for (uint32_t bits = uint32_t(possibleCellValuesMask(cell)); bits; bits &= bits - 1) {
                auto& cells = block.digitCells[size_t(std::countr_zero(bits))];
                if (cells.empty()) block.digitOrder.push_back(std::countr_zero(bits));
                cells.push_back(cell);
            }
        }
    }
    t_.digitTablesFresh = true;
}

// ---- Queries of the subset and intersection techniques.

int32_t SudSolver::collectVacantCellsAndValuesMaskInBlock(const SudSolverBlock& block, std::vector<int32_t>& cells,
                                                          std::vector<int32_t>& masks) {
    cells.clear();
    masks.clear();
    for (int32_t cell : block.vacantCells) {
        cells.push_back(cell);
        masks.push_back(possibleCellValuesMask(cell));
    }
    return int32_t(cells.size());
}

bool SudSolver::isBlockContainsPairsOfTriplesVales(const SudSolverBlock& block,
                                                   std::vector<BlockPairOrTripleValues>* pairs,
                                                   std::vector<BlockPairOrTripleValues>* triples) {
    if (block.vacantCells.size() < 2) return false;
    bool appended = false;
    for (int32_t digit = 1; digit <= 16; ++digit) {
        int32_t found[3] = {-1, -1, -1};
        int32_t count = 0;
        for (int32_t cell : block.vacantCells) {
            if (!hasCandidate(cell, digit)) continue;
            if (count < 3) found[count] = cell;
            ++count;
        }
        std::vector<BlockPairOrTripleValues>* list = count == 2 ? pairs : count == 3 ? triples : nullptr;
        if (!list) continue;
        BlockPairOrTripleValues values(block.uniqueId, SudBlockType(block.type), digit, maskFromCellValue(digit));
        values.cell1 = found[0];
        values.cell2 = found[1];
        values.cell3 = found[2];
        list->push_back(values);
        appended = true;
    }
    return appended;
}

engine::RefPtr<VxGenModelIntSet> SudSolver::crossWholeBlockForCells(const BlockPairOrTripleValues& values,
                                                                   const SudSolverBlock& block) const {
    const int32_t cells[3] = {values.cell1, values.cell2, values.cell3};
    const int32_t count = values.isTriple() ? 3 : 2;
    engine::OrderedMap<int32_t, int32_t> counts;
    for (int32_t i = 0; i < count; ++i) {
        const SudBlockSpan whole = wholeBlocksForCell(cells[i]);
        if (whole.size() < 2) return nullptr;
        for (const SudSolverBlock* other : whole) {
            if (other->uniqueId != block.uniqueId) ++counts[other->uniqueId];
        }
    }
    auto result = VxGenModelIntSet::create();
    for (const auto& [uniqueId, n] : counts) {
        if (n == count) result->addValue(uniqueId);
    }
    return result->empty() ? nullptr : result;
}

std::optional<std::vector<int32_t>> SudSolver::isBlockContainsPossibleValueExcept2Indexes(
    const VxGenModelIntSet& cells, int32_t digit, int32_t cellA, int32_t cellB) {
    return isBlockContainsPossibleValueExcept3Indexes(cells, digit, cellA, cellB, cellB);
}

std::optional<std::vector<int32_t>> SudSolver::isBlockContainsPossibleValueExcept3Indexes(
    const VxGenModelIntSet& cells, int32_t digit, int32_t cellA, int32_t cellB, int32_t cellC) {
    std::vector<int32_t> result;
    for (int32_t cell : cells) {
        if (cell == cellA || cell == cellB || cell == cellC) continue;
        if (isVacant(cell) && hasCandidate(cell, digit)) result.push_back(cell);
    }
    if (result.empty()) return std::nullopt;
    return result;
}

bool SudSolver::removePossibleValues(const SudCellIntMap& pattern, const SudSolverBlock& block,
                                     SudChangedCells& changed, SudRemovedCandidates& removed) {
    if (pattern.empty()) return false;
    const int32_t subset = pattern.begin()->second;
    bool any = false;
    for (int32_t cell : block.vacantCells) {
        if (pattern.find(cell) != pattern.end()) continue;
        if (!(possibleCellValuesMask(cell) & subset)) continue;
        for (uint32_t bits = uint32_t(subset); bits; bits &= bits - 1)
            any |= removeCandidate(cell, std::countr_zero(bits), changed, removed);
    }
    return any;
}
