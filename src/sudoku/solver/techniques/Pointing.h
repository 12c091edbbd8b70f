#pragma once

#include <string>

#include "sudoku/solver/core/SudSolverSearch.h"
#include "sudoku/solver/techniques/Subsets.h"

// The intersections: Pointing pairs and triples, their records and search. The records
// keep the subset layout; digits holds the single digit.

class PointingPair : public NakedPair {
public:
    std::string description() const override;
};

class PointingTriple : public NakedTriple {
public:
    std::string description() const override;
};

// Pointing pairs and triples (types 10, 13): a digit with exactly two or three candidate
// cells in a block, all of them also in another complete block; that other block's
// remaining cells lose the digit. With any complete blocks this covers both a box whose
// digit is confined to one line and a line whose digit is confined to one box.
class PointingSearch : public SudSolverBlockSearch {
public:
    constexpr PointingSearch(int32_t size, SudSolutionTechniqueType type) : size_(size), type_(type) {}

    void collectInBlock(SudSolver& solver, const SudSolverBlock& block) const override;

    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;

private:
    void collectRecord(SudSolver& solver, const SudSolverBlock& block, const BlockPairOrTripleValues& record) const;

    int32_t size_;
    SudSolutionTechniqueType type_;
};
