#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/SudSolverSearch.h"

// Locked candidates of any size: a digit of a complete block confined to the cells it
// shares with another block (a row, a column, a box or region, a diagonal, a cage, a
// chain) must go into that other block there, so the rest of the other block loses it.
// Pointing pairs and triples (Pointing.h) are the cases of two or three cells between
// complete blocks; this record holds every other one (four or more cells, as a jigsaw
// region and a row share, or an other block that is not complete, as a cage).
class LockedCandidates : public AdvancedTechnique {
public:
    // Same class, digit and cells: the same confinement seen from two blocks is one
    // pattern.
    bool isEqual(const AdvancedTechnique* other) const override;
    // "<LockedCandidates 3 in 0 1 2 3 block(5) cross(12)>".
    std::string description() const override;

    int32_t digit = 0;
    // The complete block whose digit is confined, and the first block it is confined to.
    int32_t blockId = -1;
    int32_t crossId = -1;
    // The block's cells that still have the digit, ascending.
    std::vector<int32_t> cells;
};

// Locked candidates (type 29): in each complete block, a digit the block does not hold
// yet whose candidate cells all lie in another block; the other block's remaining cells
// lose the digit. One reduction per block and digit, covering every such other block.
class LockedCandidatesSearch : public SudSolverBlockSearch {
public:
    void collectInBlock(SudSolver& solver, const SudSolverBlock& block) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};
