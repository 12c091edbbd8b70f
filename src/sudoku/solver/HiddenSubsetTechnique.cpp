// Hidden Pair, Triple and Quad: k digits of a block whose candidate cells together are
// exactly k cells; those cells lose every other candidate.
#include "sudoku/solver/NakedPair.h"
#include "sudoku/solver/SudSolverTechnique.h"

namespace {

// The object holds nothing but its size and type, both fixed at construction, so one instance can
// serve any number of solvers and blocks.
class HiddenSubsetTechnique : public SudSolverBlockTechnique {
public:
    HiddenSubsetTechnique(int32_t size, SudSolutionTechniqueType type) : size_(size), type_(type) {}

    void collectInBlock(SudSolver& solver, const SudSolverBlock& block) const override {
        // The digits with at most k candidate cells, in the order of the block's table.
        std::vector<int32_t> digits;
        for (int32_t digit : block.digitOrder) {
            // A digit with more than k cells can never fit into k cells, so dropping it here loses
            // no pattern and keeps the number of combinations small.
            if (int32_t(block.digitCells[size_t(digit)].size()) <= size_) digits.push_back(digit);
        }
        const int32_t count = int32_t(digits.size());
        if (count <= size_ - 1) return;

        // The index array holds positions in the digits list, not digits, hence the extra lookup
        // inside.
        sudForEachCombination(count, size_, [&](const int32_t* index) {
            VxGenModelIntSet cells;
            int32_t mask = 0;
            for (int32_t i = 0; i < size_; ++i) {
                const int32_t digit = digits[size_t(index[i])];
                mask |= SudSolver::maskFromCellValue(digit);
                for (int32_t cell : block.digitCells[size_t(digit)]) cells.addValue(cell);
            }
            // Cells shared by several digits count once. For a pair, digits 3 and 7 both in cells
            // 10 and 14 give two cells and match; with 7 in cells 10 and 15 instead, the union has
            // three cells and is passed over.
            if (cells.count() == size_) collectPattern(solver, block, cells, mask);
        });
    }

    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override {
        // The result is gathered with |=, which evaluates its right side each time, so every cell
        // of the pattern is restricted even after an earlier one has already changed.
        bool any = false;
        for (const auto& entry : reduction.targets) {
            for (const auto& [cell, mask] : entry.second) any |= solver.restrictCandidates(cell, mask, changed, removed);
        }
        return any;
    }

private:
    void collectPattern(SudSolver& solver, const SudSolverBlock& block, const VxGenModelIntSet& cells,
                        int32_t mask) const {
        // Only a pattern with something to remove counts.
        bool extra = false;
        // With digits 3 and 7 as the pattern, a cell holding 3, 7 and 9 has 9 to lose; one such
        // cell is enough.
        for (int32_t cell : cells) extra |= (solver.possibleCellValuesMask(cell) & ~mask) != 0;
        if (!extra) return;
        SudCellIntMap pattern;
        // Every cell gets the full pattern mask, even if it lacks some of the digits, as can
        // happen in a triple. The mask says what may stay, not what is present.
        for (int32_t cell : cells) pattern[cell] = mask;
        auto reduction = Reduction::create();
        reduction->type = type_;
        reduction->blocks.addValue(block.uniqueId);
        reduction->targets[block.uniqueId] = pattern;
        reduction->patternCandidates = pattern;
        // The caller has checked that there are exactly size_ cells, so the record can take that
        // many from this array.
        const std::vector<int32_t> members = cells.values();
        // The hidden records name no block.
        reduction->technique =
            createSubsetRecord<HiddenPair, HiddenTriple, HiddenQuad>(size_, members.data(), -1, mask);
        solver.addReduction(reduction);
    }

    int32_t size_;
    SudSolutionTechniqueType type_;
};

}  // namespace

const SudSolverBlockTechnique& sudHiddenSubsetTechnique(int32_t size) {
    static const HiddenSubsetTechnique pair(2, SudSolutionTechniqueHiddenPair);
    static const HiddenSubsetTechnique triple(3, SudSolutionTechniqueHiddenTriple);
    static const HiddenSubsetTechnique quad(4, SudSolutionTechniqueHiddenQuad);
    // Any size other than 2 or 3 yields the quad technique.
    return size == 2 ? pair : size == 3 ? triple : quad;
}
