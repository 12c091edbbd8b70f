#include "sudoku/solver/techniques/Cages.h"

bool CageSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                SudRemovedCandidates& removed) const {
    if (!reduction.technique) return false;
    bool any = false;
    for (const auto& candidate : reduction.technique->candidates)
        any |= solver.removeCandidate(candidate->cell, candidate->value, changed, removed);
    return any;
}
