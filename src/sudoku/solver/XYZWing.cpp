/*
 * Finds a three-digit pivot with two two-digit wings drawn from its digits, and removes the digit
 * common to all three cells. Halves are collected block by block and completed from the pivot's
 * other blocks, as for the XY-Wing. The digit to remove is settled only in the second stage, since
 * the first wing alone leaves two choices.
 */
#include "sudoku/solver/XYZWing.h"

#include <bit>

#include "sudoku/solver/SudSolver.h"

namespace {

int32_t bitCount(int32_t mask) { return std::popcount(uint32_t(mask)); }
int32_t lowestDigit(int32_t mask) { return std::countr_zero(uint32_t(mask)); }

}  // namespace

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
            // A wing with a digit foreign to the pivot could take that digit and force nothing.
            if ((wingMask & ~pivotMask) != 0) continue;
            auto half = engine::makeRef<XYZWing>();
            half->apex = pivot;
            // Clearing the lowest set bit after each read yields the digits in rising order:
            // {2,5,8}, mask 292, gives 2, 5 and 8.
            int32_t rest = pivotMask;
            half->apexValue1 = lowestDigit(rest);
            rest &= rest - 1;
            half->apexValue2 = lowestDigit(rest);
            rest &= rest - 1;
            half->apexValue3 = lowestDigit(rest);
            half->apexMask = pivotMask;
            half->wing1 = wing;
            half->wing1Mask = wingMask;
            // The wing's digits are a subset of the pivot's, so the exclusive or leaves the one
            // digit the wing lacks: {2,5,8} with {2,8} leaves 5.
            half->apexExtraMask = pivotMask ^ wingMask;
            half->block1 = block.uniqueId;
            out.push_back(std::move(half));
        }
    }
}

void XYZWingTechnique::collectReductions(SudSolver& solver) const {
    std::vector<engine::RefPtr<XYZWing>> halves;
    for (const SudSolverBlock& block : solver.blocks()) collectHalfXYZWings(solver, halves, block);

    std::vector<engine::RefPtr<XYZWing>> wings;
    for (const auto& half : halves) {
        for (const SudSolverBlock* block : solver.blocksForCell(half->apex)) {
            if (block->uniqueId == half->block1) continue;
            for (int32_t cell : block->cells) {
                if (cell == half->apex || cell == half->wing1 || !solver.isVacant(cell)) continue;
                const int32_t mask = solver.possibleCellValuesMask(cell);
                // For pivot {2,5,8} and first wing {2,8}, a cell {5,8} passes and makes 8 the
                // digit to remove, {2,5} passes and makes it 2, and {2,8} fails because it shares
                // both digits and lacks 5.
                if (bitCount(mask) != 2 || bitCount(mask & half->apexMask) != 2 ||
                    bitCount(mask & half->wing1Mask) != 1 || bitCount(mask & half->apexExtraMask) != 1)
                    continue;
                auto wing = engine::makeRef<XYZWing>(*half);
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

bool XYZWingTechnique::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                      SudRemovedCandidates& removed) const {
    // The pivot can be the removed digit itself, so a cell must see it as well as both wings. With
    // 8 to remove, pivot 2 forces wing {2,8} to 8, pivot 5 forces wing {5,8} to 8, and otherwise
    // the pivot is 8.
    return applyWingReduction(solver, reduction, true, changed, removed);
}

const SudSolverTechnique& sudXYZWingTechnique() {
    static const XYZWingTechnique technique;
    return technique;
}
