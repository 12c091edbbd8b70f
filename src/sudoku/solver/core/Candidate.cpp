/*
 * Compares candidates by content and renders them as text for diagnostics.
 */
#include "sudoku/solver/core/Candidate.h"

bool Candidate::isEqual(const Candidate* other) const {
    if (!other) return false;
    if (other == this) return true;
    if (cell != other->cell || value != other->value || isGroup != other->isGroup) return false;
    // The flags already agree here, so group cells matter only between two groups.
    return !isGroup || groupCells.isEqualToSet(&other->groupCells);
}

std::string Candidate::description() const {
    return std::to_string(value) + "[" + std::to_string(cell) + "]";
}
