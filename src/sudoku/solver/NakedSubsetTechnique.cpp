// Naked Pair, Triple and Quad: k vacant cells of a block whose candidates together are
// exactly k digits; the block's other cells (and those of every block holding all k
// cells) lose those digits.
#include <algorithm>

#include "generic/model/VxGenModelUtils.h"
#include "sudoku/solver/NakedPair.h"
#include "sudoku/solver/SudSolverTechnique.h"

namespace {

class NakedSubsetTechnique : public SudSolverBlockTechnique {
public:
    NakedSubsetTechnique(int32_t size, SudSolutionTechniqueType type) : size_(size), type_(type) {}

    void collectInBlock(SudSolver& solver, const SudSolverBlock& block) const override {
        std::vector<int32_t> cells, masks;
        const int32_t count = solver.collectVacantCellsAndValuesMaskInBlock(block, cells, masks);
        if (count <= size_ - 1) return;

        // Each mask of exactly k digits met by a combination of k cells: how often, and
        // the first combination, in the order first met.
        struct Subset {
            int32_t mask;
            int32_t times;
            int32_t cells[4];
        };
        std::vector<Subset> subsets;
        sudForEachCombination(count, size_, [&](const int32_t* index) {
            int32_t mask = 0;
            for (int32_t i = 0; i < size_; ++i) mask |= masks[size_t(index[i])];
            if (VxGenModelUtils::countSetBits(mask) != size_) return;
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

    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override {
        bool any = false;
        for (const auto& [blockId, pattern] : reduction.targets) {
            const SudSolverBlock* block = solver.blockById(blockId);
            if (!block) continue;
            any |= solver.removePossibleValues(pattern, *block, changed, removed);
            for (const SudSolverBlock* other : solver.commonBlocksForCells(pattern, blockId))
                any |= solver.removePossibleValues(pattern, *other, changed, removed);
        }
        return any;
    }

private:
    int32_t size_;
    SudSolutionTechniqueType type_;
};

}  // namespace

const SudSolverBlockTechnique& sudNakedSubsetTechnique(int32_t size) {
    static const NakedSubsetTechnique pair(2, SudSolutionTechniqueNakedPair);
    static const NakedSubsetTechnique triple(3, SudSolutionTechniqueNakedTriple);
    static const NakedSubsetTechnique quad(4, SudSolutionTechniqueNakedQuad);
    return size == 2 ? pair : size == 3 ? triple : quad;
}
