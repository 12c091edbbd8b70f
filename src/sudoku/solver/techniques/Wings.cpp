/*
 * Finds a pivot cell with two wing cells that between them force a digit z into one of the
 * pattern's cells, and removes z from cells that share blocks with them. Both searches work in two
 * stages: a half wing joins the pivot to a first wing within one block, then collectReductions
 * looks for the second wing in the pivot's other blocks. Finished wings are gathered through
 * addWingOnce and turned into reductions by makeWingReduction. A reduction's targets name no
 * cells, so applyWingReduction works them out from the record when it is applied.
 */
#include "sudoku/solver/techniques/Wings.h"

#include <bit>
#include <cstdio>
#include <typeinfo>

#include "sudoku/solver/core/SudSolver.h"

bool XYWing::isEqual(const AdvancedTechnique* other) const {
    // The type test must precede the cast, and it also keeps an XYZ wing from equalling an XY
    // wing.
    if (!other || typeid(*other) != typeid(*this)) return false;
    const auto& wing = static_cast<const XYWing&>(*other);
    if (wing.apex != apex || wing.wingsValue != wingsValue) return false;
    // The wings may be swapped, since the removal is the same whichever was found first. The
    // blocks are left out of the comparison.
    return (wing.wing1 == wing1 && wing.wing2 == wing2) || (wing.wing1 == wing2 && wing.wing2 == wing1);
}

std::string XYWing::describe(const char* name) const {
    char text[160];
    std::snprintf(text, sizeof text, "<%s block1(%d) block2(%d) wing1(%d) wing2(%d) apex(%d) wingsValue(%d)>", name,
                  block1, block2, wing1, wing2, apex, wingsValue);
    return text;
}

std::string XYWing::description() const { return describe("XYWing"); }

namespace {

int32_t bitCount(int32_t mask) { return std::popcount(uint32_t(mask)); }
// Bit d is digit d, so the mask for {2,5}, 36, gives 2 here and 5 from highestDigit. The mask must
// not be empty: zero would give 32 here and -1 there.
int32_t lowestDigit(int32_t mask) { return std::countr_zero(uint32_t(mask)); }
int32_t highestDigit(int32_t mask) { return 31 - std::countl_zero(uint32_t(mask)); }

}  // namespace

void collectHalfXYWings(SudSolver& solver, std::vector<engine::RefPtr<XYWing>>& out, const SudSolverBlock& block) {
    std::vector<int32_t> cells;
    for (int32_t cell : block.vacantCells)
        if (std::popcount(uint32_t(solver.possibleCellValuesMask(cell))) == 2) cells.push_back(cell);
    if (cells.size() < 2) return;
    for (int32_t pivot : cells) {
        const int32_t pivotMask = solver.possibleCellValuesMask(pivot);
        // The pivot has exactly two candidates, so its lowest and highest digits are both of them.
        // The first wing must hold x, the lower one; the second wing then has to hold y, which
        // fixes the roles of the two wings.
        const int32_t x = lowestDigit(pivotMask);
        const int32_t y = highestDigit(pivotMask);
        for (int32_t wing : cells) {
            if (wing == pivot) continue;
            const int32_t wingMask = solver.possibleCellValuesMask(wing);
            if (!(wingMask & SudSolver::maskFromCellValue(x))) continue;
            const int32_t z = lowestDigit(wingMask & ~SudSolver::maskFromCellValue(x));
            // A wing with z equal to y has the same two candidates as the pivot, which makes a
            // naked pair and not a wing.
            if (z == y) continue;
            auto half = engine::makeRef<XYWing>();
            half->apex = pivot;
            half->apexValue1 = x;
            half->apexValue2 = y;
            half->wing1 = wing;
            half->wingsValue = z;
            half->wing1OtherValue = x;
            half->block1 = block.uniqueId;
            out.push_back(std::move(half));
        }
    }
}

// The wing comes in by value, so a caller that passes a copy of its reference can go on using the
// record after the move below.
engine::RefPtr<Reduction> makeWingReduction(engine::RefPtr<XYWing> wing, SudSolutionTechniqueType type) {
    auto reduction = Reduction::create();
    reduction->type = type;
    for (int32_t cell : {wing->wing1, wing->wing2, wing->apex}) reduction->patternCells.addValue(cell);
    reduction->blocks.addValue(wing->block1);
    reduction->blocks.addValue(wing->block2);
    // Creates only an empty entry under the first wing's block. It has to come before the move,
    // which empties the local reference.
    reduction->targets[wing->block1];
    reduction->technique = std::move(wing);
    return reduction;
}

// Walks each pairing of a block of the first wing with a block of the second and removes z from
// the vacant cells in both. Such a cell sees both wings, one of which must be z. With pivotSeen
// the cell must share a block with the pivot as well, because an XYZ pivot can be z itself.
bool applyWingReduction(SudSolver& solver, const Reduction& reduction, bool pivotSeen, SudChangedCells& changed,
                        SudRemovedCandidates& removed) {
    const auto* wing = dynamic_cast<const XYWing*>(reduction.technique.get());
    if (!wing) return false;
    bool any = false;
    for (const SudSolverBlock* first : solver.blocksForCell(wing->wing1)) {
        if (pivotSeen && !first->containsCell(wing->apex)) continue;
        for (const SudSolverBlock* second : solver.blocksForCell(wing->wing2)) {
            for (int32_t cell : second->vacantCells) {
                // The pattern's own cells keep z: the wings, and in an XYZ wing the pivot too,
                // have it as a candidate and may be where it goes.
                if (!first->containsCell(cell) || reduction.patternCells.containsValue(cell)) continue;
                // The removal stands to the left of ||, so it runs even after an earlier one has
                // succeeded.
                any = solver.removeCandidate(cell, wing->wingsValue, changed, removed) || any;
            }
        }
    }
    return any;
}

void XYWingSearch::collectReductions(SudSolver& solver) const {
    std::vector<engine::RefPtr<XYWing>> halves;
    for (const SudSolverBlock& block : solver.blocks()) collectHalfXYWings(solver, halves, block);

    std::vector<engine::RefPtr<XYWing>> wings;
    for (const auto& half : halves) {
        const int32_t z = half->wingsValue;
        const int32_t y = half->apexValue2;
        for (const SudSolverBlock* block : solver.blocksForCell(half->apex)) {
            // The second wing must meet the pivot in a block other than the first wing's.
            if (block->uniqueId == half->block1) continue;
            for (int32_t cell : block->cells) {
                if (cell == half->apex || cell == half->wing1 || !solver.isVacant(cell)) continue;
                const int32_t mask = solver.possibleCellValuesMask(cell);
                // An exact match is needed. With pivot {2,5} and first wing {2,8}, y is 5 and z is
                // 8, so only {5,8} will do: a pivot of 2 makes the first wing 8, and a pivot of 5
                // makes the second wing 8.
                if (mask != (SudSolver::maskFromCellValue(y) | SudSolver::maskFromCellValue(z))) continue;
                // Each match gets its own copy, since one half can pair with several second wings.
                // Two halves can also lead to the same wing, when the pivot and first wing share
                // two blocks.
                auto wing = engine::makeRef<XYWing>(*half);
                wing->wing2 = cell;
                wing->block2 = block->uniqueId;
                wing->wing2OtherValue = y;
                addWingOnce(wings, std::move(wing));
            }
        }
    }

    for (const auto& wing : wings) {
        const int32_t x = wing->apexValue1;
        const int32_t y = wing->apexValue2;
        const int32_t z = wing->wingsValue;
        auto reduction = makeWingReduction(wing, SudSolutionTechniqueXYWing);
        reduction->patternCandidates[wing->wing1] = SudSolver::maskFromCellValue(x) | SudSolver::maskFromCellValue(z);
        reduction->patternCandidates[wing->apex] = SudSolver::maskFromCellValue(x) | SudSolver::maskFromCellValue(y);
        reduction->patternCandidates[wing->wing2] = SudSolver::maskFromCellValue(y) | SudSolver::maskFromCellValue(z);
        solver.appendReduction(std::move(reduction));
    }
}

bool XYWingSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                  SudRemovedCandidates& removed) const {
    return applyWingReduction(solver, reduction, false, changed, removed);
}

std::string XYZWing::description() const { return describe("XYZWing"); }

void collectHalfXYZWings(SudSolver& solver, std::vector<engine::RefPtr<XYZWing>>& out, const SudSolverBlock& block) {
    std::vector<int32_t> pivots;
    std::vector<int32_t> wings;
    for (int32_t cell : block.vacantCells) {
        const int32_t count = bitCount(solver.possibleCellValuesMask(cell));
        if (count == 3) pivots.push_back(cell);
        if (count == 2) wings.push_back(cell);
    }
    if (pivots.empty() || wings.empty()) return;
    for (int32_t pivot : pivots) {
        const int32_t pivotMask = solver.possibleCellValuesMask(pivot);
        for (int32_t wing : wings) {
            const int32_t wingMask = solver.possibleCellValuesMask(wing);
            // Both candidates of the wing must be among the pivot's three.
            if ((wingMask & ~pivotMask) != 0) continue;
            auto half = engine::makeRef<XYZWing>();
            half->apex = pivot;
            // Clearing the lowest bit after each read gives the pivot's digits in ascending order:
            // 146 yields 1, then 144 yields 4, then 128 yields 7.
            int32_t rest = pivotMask;
            half->apexValue1 = lowestDigit(rest);
            rest &= rest - 1;
            half->apexValue2 = lowestDigit(rest);
            rest &= rest - 1;
            half->apexValue3 = lowestDigit(rest);
            half->apexMask = pivotMask;
            half->wing1 = wing;
            half->wing1Mask = wingMask;
            // As the wing's digits lie within the pivot's, the exclusive or leaves the one digit
            // the wing lacks: 146 ^ 130 = 16, digit 4.
            half->apexExtraMask = pivotMask ^ wingMask;
            half->block1 = block.uniqueId;
            out.push_back(std::move(half));
        }
    }
}

void XYZWingSearch::collectReductions(SudSolver& solver) const {
    std::vector<engine::RefPtr<XYZWing>> halves;
    for (const SudSolverBlock& block : solver.blocks()) collectHalfXYZWings(solver, halves, block);

    std::vector<engine::RefPtr<XYZWing>> wings;
    for (const auto& half : halves) {
        for (const SudSolverBlock* block : solver.blocksForCell(half->apex)) {
            if (block->uniqueId == half->block1) continue;
            for (int32_t cell : block->cells) {
                if (cell == half->apex || cell == half->wing1 || !solver.isVacant(cell)) continue;
                const int32_t mask = solver.possibleCellValuesMask(cell);
                // The second wing has two of the pivot's digits: one shared with the first wing
                // and the one the first wing lacks. For pivot {1,4,7} and first wing {1,7}, both
                // {1,4} and {4,7} fit, while another {1,7} shares two digits and fails.
                if (bitCount(mask) != 2 || bitCount(mask & half->apexMask) != 2 ||
                    bitCount(mask & half->wing1Mask) != 1 || bitCount(mask & half->apexExtraMask) != 1)
                    continue;
                auto wing = engine::makeRef<XYZWing>(*half);
                // The digit common to both wings is the one to remove, and all three cells hold
                // it. With {1,7} and {4,7} it is 7, leaving 1 and 4 as the wings' other digits.
                wing->wingsValue = lowestDigit(mask & half->wing1Mask);
                wing->wing1OtherValue = lowestDigit(half->wing1Mask & ~SudSolver::maskFromCellValue(wing->wingsValue));
                wing->wing2 = cell;
                wing->block2 = block->uniqueId;
                wing->wing2OtherValue = lowestDigit(mask & ~SudSolver::maskFromCellValue(wing->wingsValue));
                addWingOnce(wings, std::move(wing));
            }
        }
    }

    for (const auto& wing : wings) {
        auto reduction = makeWingReduction(wing, SudSolutionTechniqueXYZWing);
        reduction->patternCandidates[wing->wing1] = wing->wing1Mask;
        reduction->patternCandidates[wing->wing2] = solver.possibleCellValuesMask(wing->wing2);
        // The pivot's two smallest digits are circled, not all three.
        reduction->patternCandidates[wing->apex] =
            SudSolver::maskFromCellValue(wing->apexValue1) | SudSolver::maskFromCellValue(wing->apexValue2);
        solver.appendReduction(std::move(reduction));
    }
}

// Passing true limits the removals to cells that also share a block with the pivot; the XY search
// passes false, as its pivot cannot hold z.
bool XYZWingSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                   SudRemovedCandidates& removed) const {
    return applyWingReduction(solver, reduction, true, changed, removed);
}
