#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "sudoku/solver/SudSolverTechnique.h"
#include "sudoku/solver/XYWing.h"

// An XYZ-Wing: a pivot {x, y, z} with wings {x, z} and {y, z}; every cell seeing all
// three loses z.
class XYZWing : public XYWing {
public:
    std::string description() const override;

    int32_t apexValue3 = -1;
    int32_t wing1Mask = 0;
    // The pivot's mask without the first wing's digits.
    int32_t apexExtraMask = 0;
};

// Appends the half-wings of one block: a tri-value pivot with a bi-value first wing
// whose two digits are both the pivot's.
void collectHalfXYZWings(SudSolver& solver, std::vector<engine::RefPtr<XYZWing>>& out, const SudSolverBlock& block);

// XYZ-Wing (type 21).
class XYZWingTechnique : public SudSolverTechnique {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};

const SudSolverTechnique& sudXYZWingTechnique();
