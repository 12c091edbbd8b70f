#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/SudSolverSearch.h"

// The subsets: Naked and Hidden Pair, Triple and Quad, their records and searches.
// digits is a candidate mask for the naked and hidden records and the single digit
// itself for the pointing records (Pointing.h), which share the record layout.

class NakedPair : public AdvancedTechnique {
public:
    // Same dynamic class, cells and digits; the block does not count, so one pair seen
    // from its row and from its box is one pattern.
    bool isEqual(const AdvancedTechnique* other) const override;
    std::string description() const override;

    int32_t cell1 = -1;
    int32_t cell2 = -1;
    int32_t blockId = -1;
    int32_t digits = 0;

protected:
    // The description with the class name and the counts given.
    std::string describe(const char* name, int32_t cellCount, bool digitAsMask) const;
    virtual int32_t cellAt(int32_t i) const { return i == 0 ? cell1 : cell2; }
};

class HiddenPair : public NakedPair {
public:
    std::string description() const override;
};

class NakedTriple : public NakedPair {
public:
    bool isEqual(const AdvancedTechnique* other) const override;
    std::string description() const override;

    int32_t cell3 = -1;

protected:
    int32_t cellAt(int32_t i) const override { return i == 2 ? cell3 : NakedPair::cellAt(i); }
};

class HiddenTriple : public NakedTriple {
public:
    std::string description() const override;
};

class NakedQuad : public NakedTriple {
public:
    bool isEqual(const AdvancedTechnique* other) const override;
    std::string description() const override;

    int32_t cell4 = -1;

protected:
    int32_t cellAt(int32_t i) const override { return i == 3 ? cell4 : NakedTriple::cellAt(i); }
};

class HiddenQuad : public NakedQuad {
public:
    std::string description() const override;
};

// A new record for size (2, 3 or 4) cells: Pair, Triple or Quad (no Quad for the
// pointing records), with its cells, block and digits set.
template <class Pair, class Triple, class Quad = void>
engine::RefPtr<NakedPair> createSubsetRecord(int32_t size, const int32_t* cells, int32_t blockId, int32_t digits) {
    engine::RefPtr<NakedPair> record;
    if constexpr (!std::is_void_v<Quad>) {
        if (size == 4) {
            auto quad = engine::makeRef<Quad>();
            quad->cell3 = cells[2];
            quad->cell4 = cells[3];
            record = quad;
        }
    }
    if (!record && size == 3) {
        auto triple = engine::makeRef<Triple>();
        triple->cell3 = cells[2];
        record = triple;
    }
    if (!record) record = engine::makeRef<Pair>();
    record->cell1 = cells[0];
    record->cell2 = cells[1];
    record->blockId = blockId;
    record->digits = digits;
    return record;
}

// Naked Pair, Triple and Quad (types 8, 11, 12): k vacant cells of a block whose
// candidates together are exactly k digits; the block's other cells (and those of every
// block holding all k cells) lose those digits.
class NakedSubsetSearch : public SudSolverBlockSearch {
public:
    constexpr NakedSubsetSearch(int32_t size, SudSolutionTechniqueType type) : size_(size), type_(type) {}

    void collectInBlock(SudSolver& solver, const SudSolverBlock& block) const override;

    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;

private:
    int32_t size_;
    SudSolutionTechniqueType type_;
};

// Hidden Pair, Triple and Quad (types 9, 14, 15): k digits of a block whose candidate
// cells together are exactly k cells; those cells lose every other candidate.
class HiddenSubsetSearch : public SudSolverBlockSearch {
public:
    constexpr HiddenSubsetSearch(int32_t size, SudSolutionTechniqueType type) : size_(size), type_(type) {}

    void collectInBlock(SudSolver& solver, const SudSolverBlock& block) const override;

    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
    // The pattern names only the blocks in which its digits are hidden (collectPattern).
    bool addsCommonBlocks() const override { return false; }

private:
    void collectPattern(SudSolver& solver, const SudSolverBlock& block, const VxGenModelIntSet& cells,
                        int32_t mask) const;

    int32_t size_;
    SudSolutionTechniqueType type_;
};
