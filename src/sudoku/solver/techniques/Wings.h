#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/SudSolverSearch.h"

// The wings: XY-Wing and XYZ-Wing, their records and searches.

// An XY-Wing: a pivot {x, y} (x < y) whose first wing {x, z} shares block1 with it and
// whose second wing {y, z} shares block2; every cell seeing both wings loses z.
class XYWing : public AdvancedTechnique {
public:
    // Same dynamic class, apex and wings digit, and the same two wings in either order.
    bool isEqual(const AdvancedTechnique* other) const override;
    std::string description() const override;

    int32_t block1 = -1;
    int32_t block2 = -2;
    int32_t apexValue1 = -1;
    int32_t apexValue2 = -1;
    // The pivot's candidate mask (XYZ-Wing only).
    int32_t apexMask = 0;
    int32_t wing1OtherValue = -1;
    int32_t wing2OtherValue = -1;
    // The digit both wings hold: the one eliminated.
    int32_t wingsValue = -1;
    int32_t wing1 = -1;
    int32_t wing2 = -1;
    int32_t apex = -1;

protected:
    std::string describe(const char* name) const;
};

// Appends the half-wings of one block: a bi-value pivot {x, y} with a bi-value first wing
// {x, z}, z other than y (block1 is the block).
void collectHalfXYWings(SudSolver& solver, std::vector<engine::RefPtr<XYWing>>& out, const SudSolverBlock& block);
// A reduction of the wing: its three cells, its two blocks, one dummy target and the
// record; the caller adds the pattern candidates.
engine::RefPtr<Reduction> makeWingReduction(engine::RefPtr<XYWing> wing, SudSolutionTechniqueType type);
// Appends the wing unless an equal one is listed already.
template <class Wing>
void addWingOnce(std::vector<engine::RefPtr<Wing>>& wings, engine::RefPtr<Wing> wing) {
    for (const auto& known : wings)
        if (known->isEqual(wing.get())) return;
    wings.push_back(std::move(wing));
}
// Removes the wings digit from every vacant non-pattern cell lying in a block of the
// first wing and a block of the second; with pivotSeen the first wing's block must also
// hold the pivot.
bool applyWingReduction(SudSolver& solver, const Reduction& reduction, bool pivotSeen, SudChangedCells& changed,
                        SudRemovedCandidates& removed);

// XY-Wing (type 20): whatever the pivot holds, one of the wings is z.
class XYWingSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};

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
class XYZWingSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};
