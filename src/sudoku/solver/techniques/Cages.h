#pragma once

#include "sudoku/solver/core/SudSolverSearch.h"

// The cage steps (Innies and Outies, Locked Set in cage, Hard Combinations) hold their
// places and groups on the ladder without a search. A cage reduction carries its removed
// candidates in its record; the application removes those still present and adds no
// common blocks to the hint.
class CageSearch : public SudSolverBlockSearch {
public:
    void collectInBlock(SudSolver&, const SudSolverBlock&) const override {}

    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;

    bool addsCommonBlocks() const override { return false; }
};
