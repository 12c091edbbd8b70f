#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "generic/model/VxGenModelIntSet.h"
#include "sudoku/solver/AdvancedTechnique.h"
#include "sudoku/solver/AlternatingInferenceChainCell.h"
#include "sudoku/solver/Candidate.h"
#include "sudoku/solver/SudSolverTechnique.h"

// An alternating inference chain: nodes linked so that each implies the next. A loop
// (rule 1) removes what sees both ends of each of its weak links; a chain that comes
// back to its first candidate with the opposite sign proves it (rule 2, the first node
// off arriving on) or disproves it (rule 3, on arriving off).
class AlternatingInferenceChain : public AdvancedTechnique {
public:
    engine::RefPtr<AlternatingInferenceChain> clone() const {
        return engine::makeRef<AlternatingInferenceChain>(*this);
    }
    // Some node holds an equal candidate, whatever its sign.
    bool containsCandidate(const Candidate* candidate) const;
    // Same dynamic class, rule and sizes; rules 2 and 3 need equal first nodes, a loop
    // must be this one read from another node, forwards or backwards.
    bool isEqual(const AdvancedTechnique* other) const override;
    // "<AIChain rule %d chain:" nodes "removed:" candidates ">".
    std::string description() const override;

    // 1 loop, 2 proves the first candidate, 3 disproves it.
    int32_t rule = 0;
    std::vector<engine::RefPtr<AlternatingInferenceChainCell>> nodes;
    // Every cell the nodes cover.
    VxGenModelIntSet cells;
    VxGenModelIntSet nodeIds;
    std::vector<engine::RefPtr<Candidate>> removed;
};

// Alternating Inference Chains (type 25): the shortest chains (up to the solver's
// maxChainLength nodes) over single candidates and groups of one digit in the
// intersection of two complete blocks. Reductions carry the chain as their record and as
// their details text ("+5[A1]-5[C1]+3[C1]-3[D4]").
class AlternatingInferenceChainTechnique : public SudSolverTechnique {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};

const SudSolverTechnique& sudAlternatingInferenceChainTechnique();
