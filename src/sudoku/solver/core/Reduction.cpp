/*
 * Decides when two found patterns count as the same one, which SudSolver::addReduction uses to
 * drop duplicates, and describes a reduction as text.
 */
#include "sudoku/solver/core/Reduction.h"

#include <cstdio>

bool Reduction::isEqual(const Reduction* other) const {
    if (!other || other->type != type) return false;
    // Only this side's record is checked; the other's may be null and is passed on as null.
    if (!technique) return other == this;
    return technique->isEqual(other->technique.get());
}

std::string Reduction::description() const {
    char buffer[160];
    if (technique) {
        // Joined outside the buffer, so a long record text is not cut at 160 bytes.
        std::string record = technique->description();
        std::snprintf(buffer, sizeof buffer, " changed cells %p>", static_cast<const void*>(&changedCells));
        return "<Reduction " + record + buffer;
    }
    std::snprintf(buffer, sizeof buffer, ") cells %p changed cells %p>", static_cast<const void*>(&targets),
                  static_cast<const void*>(&changedCells));
    return std::string("<Reduction type(") + sudSolutionTechniqueInfo(type).englishName + buffer;
}
