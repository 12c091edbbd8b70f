#include "sudoku/solver/techniques/Subsets.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

#include "generic/model/VxGenModelIntSet.h"

namespace {

template <class T>
const T* sameClass(const AdvancedTechnique* self, const AdvancedTechnique* other) {
    // Comparing the dynamic types keeps a hidden pair apart from a naked pair with the same cells
    // and digits, which a dynamic_cast to the shared base would not. The static_cast is valid
    // because self is already a T or derived from it.
    if (!other || typeid(*other) != typeid(*self)) return nullptr;
    return static_cast<const T*>(other);
}

// Whether the naked subset of the cells (k of them) with the digits of mask removes a
// candidate: some vacant cell of the block, or of another block holding every cell of the
// subset, outside the subset has one of the digits (the blocks applyReduction clears).
bool nakedSubsetRemoves(SudSolver& solver, const SudSolverBlock& block, const int32_t* cells, int32_t k,
                        int32_t mask) {
    auto inSubset = [&](int32_t cell) {
        for (int32_t i = 0; i < k; ++i)
            if (cells[i] == cell) return true;
        return false;
    };
    auto clears = [&](const SudSolverBlock& target) {
        for (int32_t cell : target.vacantCells)
            if ((solver.possibleCellValuesMask(cell) & mask) && !inSubset(cell)) return true;
        return false;
    };
    if (clears(block)) return true;
    for (const SudSolverBlock* other : solver.blocksForCell(cells[0])) {
        if (other->uniqueId == block.uniqueId) continue;
        bool all = true;
        for (int32_t i = 1; i < k && all; ++i) all = other->containsCell(cells[i]);
        if (all && clears(*other)) return true;
    }
    return false;
}

}  // namespace

bool NakedPair::isEqual(const AdvancedTechnique* other) const {
    auto* o = sameClass<NakedPair>(this, other);
    // Cells compare by position, so both records must list them in the same order to be equal.
    return o && cell1 == o->cell1 && cell2 == o->cell2 && digits == o->digits;
}

bool NakedTriple::isEqual(const AdvancedTechnique* other) const {
    auto* o = sameClass<NakedTriple>(this, other);
    return o && NakedPair::isEqual(other) && cell3 == o->cell3;
}

bool NakedQuad::isEqual(const AdvancedTechnique* other) const {
    auto* o = sameClass<NakedQuad>(this, other);
    return o && NakedTriple::isEqual(other) && cell4 == o->cell4;
}

std::string NakedPair::describe(const char* name, int32_t cellCount, bool digitAsMask) const {
    std::string text = std::string("<") + name;
    for (int32_t i = 0; i < cellCount; ++i) text += " " + std::to_string(cellAt(i));
    // The pointing records ask for this form, and as their field holds the digit itself, digit 5
    // prints as mask(5).
    if (digitAsMask) {
        text += " mask(" + std::to_string(digits) + ")";
    } else {
        // Bit d stands for digit d, so mask 18 (2 + 16) prints as (1 4). The loop reads one digit
        // per cell, which relies on the mask having at least cellCount bits set.
        auto set = VxGenModelIntSet::createFromIntegerMask(digits);
        text += " (";
        for (int32_t i = 0; i < cellCount; ++i) {
            if (i > 0) text += " ";
            text += std::to_string(set->valueAtIndex(i));
        }
        text += ")";
    }
    return text + " block(" + std::to_string(blockId) + ")>";
}

std::string NakedPair::description() const { return describe("NakedPair", 2, false); }
std::string HiddenPair::description() const { return describe("HiddenPair", 2, false); }
std::string NakedTriple::description() const { return describe("NakedTriple", 3, false); }
std::string HiddenTriple::description() const { return describe("HiddenTriple", 3, false); }
std::string NakedQuad::description() const { return describe("NakedQuad", 4, false); }
std::string HiddenQuad::description() const { return describe("HiddenQuad", 4, false); }

void NakedSubsetSearch::collectInBlock(SudSolver& solver, const SudSolverBlock& block) const {
    // Buffers kept by the thread: the search runs for every complete block of every request
    // that reaches it.
    thread_local std::vector<int32_t> cells, masks;
    cells.clear();
    masks.clear();
    // A cell of more than k digits is in no combination of k cells with k digits: the
    // others alone are combined (in the same order, so the first combination met stays).
    for (int32_t cell : block.vacantCells) {
        const int32_t mask = solver.possibleCellValuesMask(cell);
        if (std::popcount(uint32_t(mask)) > size_) continue;
        cells.push_back(cell);
        masks.push_back(mask);
    }
    const int32_t count = int32_t(cells.size());
    if (count <= size_ - 1) return;

    // Each mask of exactly k digits met by a combination of k cells: how often, and
    // the first combination, in the order first met.
    struct Subset {
        int32_t mask;
        int32_t times;
        int32_t cells[4];
    };
    thread_local std::vector<Subset> subsets;
    subsets.clear();
    sudForEachCombination(count, size_, [&](const int32_t* index) {
        int32_t mask = 0;
        for (int32_t i = 0; i < size_; ++i) mask |= masks[size_t(index[i])];
        if (std::popcount(uint32_t(mask)) != size_) return;
        auto it = std::find_if(subsets.begin(), subsets.end(), [&](const Subset& s) { return s.mask == mask; });
        if (it != subsets.end()) {
            ++it->times;
            return;
        }
        Subset subset{mask, 1, {-1, -1, -1, -1}};
        for (int32_t i = 0; i < size_; ++i) subset.cells[i] = cells[size_t(index[i])];
        subsets.push_back(subset);
    });

    for (const Subset& subset : subsets) {
        // More than one combination confined to the digits: more than k cells share them.
        if (subset.times != 1) continue;
        // The ladder keeps only the subsets that remove something (the others give no hint).
        if (solver.removingOnly() && !nakedSubsetRemoves(solver, block, subset.cells, size_, subset.mask)) continue;
        SudCellIntMap pattern;
        for (int32_t i = 0; i < size_; ++i) pattern[subset.cells[i]] = subset.mask;
        auto reduction = Reduction::create();
        reduction->type = type_;
        reduction->blocks.addValue(block.uniqueId);
        reduction->targets[block.uniqueId] = pattern;
        reduction->patternCandidates = pattern;
        reduction->technique =
            createSubsetRecord<NakedPair, NakedTriple, NakedQuad>(size_, subset.cells, block.uniqueId, subset.mask);
        solver.addReduction(reduction);
    }
}

bool NakedSubsetSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                       SudRemovedCandidates& removed) const {
    bool any = false;
    for (const auto& [blockId, pattern] : reduction.targets) {
        const SudSolverBlock* block = solver.blockById(blockId);
        if (!block) continue;
        // The block where the pattern was found comes first, then the other blocks that hold all
        // its cells: a pair in a row that also lies in one box clears both.
        any |= solver.removePossibleValues(pattern, *block, changed, removed);
        for (const SudSolverBlock* other : solver.commonBlocksForCells(pattern, blockId))
            any |= solver.removePossibleValues(pattern, *other, changed, removed);
    }
    return any;
}

void HiddenSubsetSearch::collectInBlock(SudSolver& solver, const SudSolverBlock& block) const {
    // The digits with at most k candidate cells, in the order of the block's table, each
    // with its cells as bits of their places among the block's vacant cells (ascending, so
    // the bits keep the cells' order).
    // A complete block has a cell per digit, at most 30 (the data limits).
    const std::span<const int32_t> vacant = block.vacantCells;
    // Places are bit numbers in a 64-bit word, and a shift by 64 or more is undefined.
    if (vacant.size() > 64) return;
    int32_t digits[kSudMaxMaskDigit + 1];
    uint64_t places[kSudMaxMaskDigit + 1];
    int32_t count = 0;
    for (int32_t digit : block.digitOrder) {
        const std::vector<int32_t>& cells = block.digitCells[size_t(digit)];
        if (int32_t(cells.size()) > size_) continue;
        uint64_t bits = 0;
        // The lower_bound gives a cell's index only if the cell is in the ascending vacant list.
        // With vacant cells 3, 5, 9, 12, a digit possible in 5 and 12 gets bits 1 and 3, the value
        // 10.
        for (int32_t cell : cells)
            bits |= uint64_t(1) << (std::lower_bound(vacant.begin(), vacant.end(), cell) - vacant.begin());
        digits[count] = digit;
        places[count++] = bits;
    }
    if (count <= size_ - 1) return;

    sudForEachCombination(count, size_, [&](const int32_t* index) {
        uint64_t bits = 0;
        int32_t mask = 0;
        for (int32_t i = 0; i < size_; ++i) {
            mask |= SudSolver::maskFromCellValue(digits[index[i]]);
            bits |= places[index[i]];
        }
        // The k digits must fill exactly k places together. Two digits that both have places 10
        // form a pair; places 10 and 6 join to 14, three cells, and are passed over.
        if (std::popcount(bits) != size_) return;
        VxGenModelIntSet cells;
        // Each round takes the lowest set bit and then clears it, so the loop ends when no bit is
        // left.
        for (; bits; bits &= bits - 1) cells.addValue(vacant[size_t(std::countr_zero(bits))]);
        collectPattern(solver, block, cells, mask);
    });
}

bool HiddenSubsetSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                        SudRemovedCandidates& removed) const {
    bool any = false;
    for (const auto& entry : reduction.targets) {
        for (const auto& [cell, mask] : entry.second) any |= solver.restrictCandidates(cell, mask, changed, removed);
    }
    return any;
}

void HiddenSubsetSearch::collectPattern(SudSolver& solver, const SudSolverBlock& block, const VxGenModelIntSet& cells,
                                        int32_t mask) const {
    // Only a pattern with something to remove counts.
    bool extra = false;
    for (int32_t cell : cells) extra |= (solver.possibleCellValuesMask(cell) & ~mask) != 0;
    if (!extra) return;
    SudCellIntMap pattern;
    for (int32_t cell : cells) pattern[cell] = mask;
    auto reduction = Reduction::create();
    reduction->type = type_;
    reduction->blocks.addValue(block.uniqueId);
    // Another block holding the cells names the subset only where its digits have no
    // place outside them.
    for (const SudSolverBlock* other : solver.commonBlocksForCells(pattern, block.uniqueId)) {
        if (!other->complete || other->type == SudBlockTypeSum) continue;
        bool hidden = true;
        for (int32_t c : other->cells)
            if (!cells.containsValue(c) && solver.isVacant(c) && (solver.possibleCellValuesMask(c) & mask) != 0)
                hidden = false;
        if (hidden) reduction->blocks.addValue(other->uniqueId);
    }
    reduction->targets[block.uniqueId] = pattern;
    reduction->patternCandidates = pattern;
    const std::vector<int32_t> members = cells.values();
    // The hidden records name no block.
    reduction->technique =
        createSubsetRecord<HiddenPair, HiddenTriple, HiddenQuad>(size_, members.data(), -1, mask);
    solver.addReduction(reduction);
}
