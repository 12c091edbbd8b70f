/*
 * Answers questions about the blocks of a Sudoku grid: which cells are vacant, where a digit is
 * held or still possible, and which blocks share cells. The queries work on the state in t_. Two
 * sets of tables there are filled on demand: holderInBlock stamps its holder tables with the
 * current request, and collectVacantCellsValuesInfo guards the candidate tables with a freshness
 * flag. The pair and triple search reads the candidate tables, and its records can go to
 * crossWholeBlockForCells to find other blocks sharing their cells. removePossibleValues is the
 * one function here that takes candidates away.
 */
#include <algorithm>
#include <bit>
#include <iterator>

#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudSolver.h"

// Index keys are offsets from firstBlockId: with a first id of 100, block 103 is found under key
// 3. Widening to 64 bits before subtracting keeps extreme ids from overflowing. The result points
// into t_.blocks, so it is good only until that vector reallocates.
const SudSolverBlock* SudSolver::blockById(int32_t uniqueId) const {
    auto it = t_.blockIndexById.find(int64_t(uniqueId) - t_.firstBlockId);
    return it == t_.blockIndexById.end() ? nullptr : &t_.blocks[size_t(it->second)];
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

// Returns the first matching cell in list order, or -1. Cell 0 is a valid answer, so the result
// must not be tested as a boolean.
int32_t SudSolver::isBlockContainsValueExceptIndex(const std::vector<int32_t>& cells, int32_t digit,
                                                   int32_t cell) const {
    if (digit <= 0) return -1;
    for (int32_t c : cells) {
        if (c != cell && cellDigit(c) == digit) return c;
    }
    return -1;
}

int32_t SudSolver::holderInBlock(const SudSolverBlock& block, int32_t digit, int32_t exceptCell) const {
    // This test also protects the table below, which is not cleared between requests: a digit the
    // block lacks leaves here, before an entry left from an earlier request could be read.
    if (digit > 0 && digit <= kSudMaxMaskDigit && !block.holdsDigit(digit)) return -1;
    // A vacant cell holds no digit, so leaving it out changes nothing: from the second
    // question of a request on, the block's table answers (made from its cells descending,
    // so the first holder stays).
    const size_t index = size_t(&block - t_.blocks.data());
    // The table keeps one holder per digit, so it cannot leave out a filled cell. If cells 4 and 9
    // both hold 7 and exceptCell is 4, the scan gives 9 while the table would give 4.
    if (digit > 0 && digit <= kSudMaxMaskDigit && block.cellsInRange && index < t_.blocks.size() &&
        (exceptCell < 0 || isVacant(exceptCell))) {
        auto& holders = t_.blockHolders[index];
        if (t_.holderRequests[index] != t_.request) {
            // The first question of a request only leaves its mark and scans, so a block asked
            // about once does not pay for building a table.
            if (t_.holderAsked[index] != t_.request) {
                t_.holderAsked[index] = t_.request;
                return isBlockContainsValueExceptIndex(block.cells, digit, exceptCell);
            }
            for (size_t i = block.cells.size(); i-- > 0;) {
                const int32_t cell = block.cells[i];
                if (t_.cellWords[size_t(cell)] & ~uint32_t(1)) holders[size_t(t_.digits[size_t(cell)])] = cell;
            }
            t_.holderRequests[index] = t_.request;
        }
        return holders[size_t(digit)];
    }
    return isBlockContainsValueExceptIndex(block.cells, digit, exceptCell);
}

int32_t SudSolver::intersectionSizeOfBlock1(const SudSolverBlock& a, const SudSolverBlock& b) const {
    // A block's cells are distinct, so the cells of a in b are the bits both hold.
    int32_t count = 0;
    // Words past the end of the shorter set count as zero. Cells {0,1,2} and {2,3} give 0b0111 &
    // 0b1100 = 0b0100, a size of 1.
    const size_t words = std::min(a.cellBits.size(), b.cellBits.size());
    for (size_t w = 0; w < words; ++w) count += std::popcount(a.cellBits[w] & b.cellBits[w]);
    return count;
}

// A block common to the cells must also hold the first one, so only that cell's blocks are tested.
// An empty map gives no blocks rather than all of them.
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

// Rebuilds the tables only when the flag is down, so a change of candidates or vacancies has to
// lower it before the next call.
void SudSolver::collectVacantCellsValuesInfo() {
    if (t_.digitTablesFresh) return;
    for (SudSolverBlock& block : t_.blocks) {
        // Only the digits listed in digitOrder are emptied, which suffices because a digit enters
        // that list together with its first cell.
        for (int32_t digit : block.digitOrder) block.digitCells[size_t(digit)].clear();
        block.digitOrder.clear();
        for (int32_t cell : block.vacantCells) {
            // Bit n stands for digit n, and bits &= bits - 1 drops the lowest one: 0b100100 yields
            // digit 2, then 0b100000 yields digit 5.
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

// Appends to the lists without clearing them; a null list skips its kind. The block must be an
// element of t_.blocks, because the refresh writes there and a copy would keep its old tables.
bool SudSolver::isBlockContainsPairsOfTriplesVales(const SudSolverBlock& block,
                                                   std::vector<BlockPairOrTripleValues>* pairs,
                                                   std::vector<BlockPairOrTripleValues>* triples) {
    if (block.vacantCells.size() < 2) return false;
    // The digit tables list each digit's candidate cells, ascending.
    collectVacantCellsValuesInfo();
    bool appended = false;
    for (int32_t digit = 1; digit <= 16; ++digit) {
        const std::vector<int32_t>& found = block.digitCells[size_t(digit)];
        std::vector<BlockPairOrTripleValues>* list =
            found.size() == 2 ? pairs : found.size() == 3 ? triples : nullptr;
        if (!list) continue;
        BlockPairOrTripleValues values(block.uniqueId, SudBlockType(block.type), digit, maskFromCellValue(digit));
        values.cell1 = found[0];
        values.cell2 = found[1];
        // A pair is marked by -1 here: digit 5 possible only in cells 10 and 12 gives 10, 12, -1.
        values.cell3 = found.size() > 2 ? found[2] : -1;
        list->push_back(values);
        appended = true;
    }
    return appended;
}

// Returns the ids of the other complete blocks that contain every cell of the pair or triple, or
// null, not an empty set, when there are none.
engine::RefPtr<VxGenModelIntSet> SudSolver::crossWholeBlockForCells(const BlockPairOrTripleValues& values,
                                                                   const SudSolverBlock& block) const {
    const int32_t cells[3] = {values.cell1, values.cell2, values.cell3};
    const int32_t count = values.isTriple() ? 3 : 2;
    // Per other complete block of the cells: how many of the cells list it (a few blocks
    // at the most, so a short list does).
    struct Tally {
        const SudSolverBlock* block;
        int32_t times;
    };
    Tally tallies[16];
    size_t tallied = 0;
    bool overflow = false;
    for (int32_t i = 0; i < count; ++i) {
        const SudBlockSpan whole = wholeBlocksForCell(cells[i]);
        if (whole.size() < 2) return nullptr;
        for (const SudSolverBlock* other : whole) {
            if (other->uniqueId == block.uniqueId) continue;
            size_t t = 0;
            while (t < tallied && tallies[t].block != other) ++t;
            if (t < tallied) ++tallies[t].times;
            else if (tallied < std::size(tallies)) tallies[tallied++] = {other, 1};
            else overflow = true;
        }
    }
    // The short tally is incomplete once a 17th distinct block turns up, so its counts are dropped
    // and taken afresh.
    if (overflow) {
        // More blocks than the list holds: count by unique id.
        engine::OrderedMap<int32_t, int32_t> counts;
        for (int32_t i = 0; i < count; ++i)
            for (const SudSolverBlock* other : wholeBlocksForCell(cells[i]))
                if (other->uniqueId != block.uniqueId) ++counts[other->uniqueId];
        auto result = VxGenModelIntSet::create();
        for (const auto& [uniqueId, n] : counts)
            if (n == count) result->addValue(uniqueId);
        return result->empty() ? nullptr : result;
    }
    engine::RefPtr<VxGenModelIntSet> result;
    for (size_t t = 0; t < tallied; ++t) {
        // For a triple, a block tallied 3 times passes and one tallied twice misses a cell. This
        // relies on a cell listing a block at most once.
        if (tallies[t].times != count) continue;
        if (!result) result = VxGenModelIntSet::create();
        result->addValue(tallies[t].block->uniqueId);
    }
    return result;
}

std::optional<std::vector<int32_t>> SudSolver::isBlockContainsPossibleValueExcept2Indexes(
    const VxGenModelIntSet& cells, int32_t digit, int32_t cellA, int32_t cellB) {
    // Passing cellB twice merely repeats a comparison, so no third cell is left out.
    return isBlockContainsPossibleValueExcept3Indexes(cells, digit, cellA, cellB, cellB);
}

std::optional<std::vector<int32_t>> SudSolver::isBlockContainsPossibleValueExcept3Indexes(
    const VxGenModelIntSet& cells, int32_t digit, int32_t cellA, int32_t cellB, int32_t cellC) {
    std::vector<int32_t> result;
    for (int32_t cell : cells) {
        if (cell == cellA || cell == cellB || cell == cellC) continue;
        if (isVacant(cell) && hasCandidate(cell, digit)) result.push_back(cell);
    }
    // No match gives nullopt, so a returned list has at least one cell.
    if (result.empty()) return std::nullopt;
    return result;
}

bool SudSolver::removePossibleValues(const SudCellIntMap& pattern, const SudSolverBlock& block,
                                     SudChangedCells& changed, SudRemovedCandidates& removed) {
    if (pattern.empty()) return false;
    // The digits to remove come from the first entry alone; the masks of the other entries play no
    // part.
    const int32_t subset = pattern.begin()->second;
    bool any = false;
    // The loop walks vacantCells while candidates are removed, so removeCandidate must not alter
    // that list.
    for (int32_t cell : block.vacantCells) {
        if (pattern.find(cell) != pattern.end()) continue;
        if (!(possibleCellValuesMask(cell) & subset)) continue;
        // One shared digit is enough to get here, and then the whole subset is tried: with subset
        // 0b0110 and candidates 0b1010, removal is asked for digits 1 and 2. The |= does not
        // short-circuit, so later digits are still handled after a success.
        for (uint32_t bits = uint32_t(subset); bits; bits &= bits - 1)
            any |= removeCandidate(cell, std::countr_zero(bits), changed, removed);
    }
    return any;
}
