#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "sudoku/solver/AdvancedTechnique.h"
#include "sudoku/solver/Candidate.h"
#include "sudoku/solver/SudSolverTechnique.h"

// An XY-chain: bi-value cells from pincer1 to pincer2, each passing one digit to the
// next; both ends hold pincerValue z, so one of them is z and every cell seeing both
// ends loses it.
class XYChain : public AdvancedTechnique {
public:
    // A copy of every field, the arrays element by element.
    engine::RefPtr<XYChain> clone() const { return engine::makeRef<XYChain>(*this); }
    // Same dynamic class, digit and sizes, and the same cells read either way.
    bool isEqual(const AdvancedTechnique* other) const override;
    // "<XYChain pincer1(%d/%d) pincer2(%d/%d) chain:%s removed:%s>".
    std::string description() const override;

    int32_t pincer1 = -1;
    int32_t pincer2 = -1;
    int32_t pincerValue = -1;
    // The digit the last cell passes on.
    int32_t linkValue = -1;
    // In chain order.
    std::vector<int32_t> cells;
    // Cells seeing both ends and holding z; a cell may appear more than once.
    std::vector<int32_t> eliminationCells;
    std::vector<engine::RefPtr<Candidate>> removed;
};

// XY-Chain (type 24): the shortest chains of bi-value cells (up to the solver's
// maxChainLength cells) whose two ends both hold z; every cell seeing both ends loses z.
// Reductions carry the chain as their record and as their details text
// ("7[A1][A3][A5]").
class XYChainTechnique : public SudSolverTechnique {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};

const SudSolverTechnique& sudXYChainTechnique();
