/*
 * Finds a pivot cell {x,y} flanked by wing cells {x,z} and {y,z}, and removes z from cells that
 * see both wings. Each block first yields halves, a pivot with its first wing, and each half is
 * then completed from the pivot's other blocks. The finished wing becomes the reduction's record,
 * which supplies the cells and the digit when the reduction is applied. makeWingReduction and
 * applyWingReduction also serve the XYZ-Wing, which passes its own type and sets pivotSeen.
 */
#include "sudoku/solver/XYWing.h"

#include <bit>
#include <cstdio>
#include <typeinfo>

#include "sudoku/solver/SudSolver.h"

bool XYWing::isEqual(const AdvancedTechnique* other) const {
    if (!other || typeid(*other) != typeid(*this)) return false;
    const auto& wing = static_cast<const XYWing&>(*other);
    // The blocks are left out of the comparison: the same three cells reached through a row or
    // through a box count as one wing, whichever wing comes first.
    if (wing.apex != apex || wing.wingsValue != wingsValue) return false;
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
        // x is the pivot's lower digit, and the first wing has to hold it. This loses nothing, as
        // exactly one of the two wings holds x: for pivot {2,5} and z = 8, {2,8} is the first wing
        // and {5,8} is left for the second stage.
        const int32_t x = lowestDigit(pivotMask);
        const int32_t y = highestDigit(pivotMask);
        for (int32_t wing : cells) {
            if (wing == pivot) continue;
            const int32_t wingMask = solver.possibleCellValuesMask(wing);
            if (!(wingMask & SudSolver::maskFromCellValue(x))) continue;
            const int32_t z = lowestDigit(wingMask & ~SudSolver::maskFromCellValue(x));
            // Here the wing has the same pair as the pivot, which leaves no third digit to remove.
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

engine::RefPtr<Reduction> makeWingReduction(engine::RefPtr<XYWing> wing, SudSolutionTechniqueType type) {
    auto reduction = Reduction::create();
    reduction->type = type;
    for (int32_t cell : {wing->wing1, wing->wing2, wing->apex}) reduction->patternCells.addValue(cell);
    reduction->blocks.addValue(wing->block1);
    reduction->blocks.addValue(wing->block2);
    // This makes an entry without cells, since the removals are worked out from the record. The
    // block is read before the record is moved away.
    reduction->targets[wing->block1];
    reduction->technique = std::move(wing);
    return reduction;
}

bool applyWingReduction(SudSolver& solver, const Reduction& reduction, bool pivotSeen, SudChangedCells& changed,
                        SudRemovedCandidates& removed) {
    const auto* wing = dynamic_cast<const XYWing*>(reduction.technique.get());
    if (!wing) return false;
    bool any = false;
    for (const SudSolverBlock* first : solver.blocksForCell(wing->wing1)) {
        // A cell of first shares that block with the first wing. When the pivot lies in it too, a
        // cell that is also in second sees all three pattern cells.
        if (pivotSeen && !first->containsCell(wing->apex)) continue;
        for (const SudSolverBlock* second : solver.blocksForCell(wing->wing2)) {
            for (int32_t cell : second->vacantCells) {
                if (!first->containsCell(cell) || reduction.patternCells.containsValue(cell)) continue;
                any = solver.removeCandidate(cell, wing->wingsValue, changed, removed) || any;
            }
        }
    }
    return any;
}

void XYWingTechnique::collectReductions(SudSolver& solver) const {
    std::vector<engine::RefPtr<XYWing>> halves;
    for (const SudSolverBlock& block : solver.blocks()) collectHalfXYWings(solver, halves, block);

    std::vector<engine::RefPtr<XYWing>> wings;
    for (const auto& half : halves) {
        const int32_t z = half->wingsValue;
        const int32_t y = half->apexValue2;
        for (const SudSolverBlock* block : solver.blocksForCell(half->apex)) {
            if (block->uniqueId == half->block1) continue;
            for (int32_t cell : block->cells) {
                if (cell == half->apex || cell == half->wing1 || !solver.isVacant(cell)) continue;
                const int32_t mask = solver.possibleCellValuesMask(cell);
                // The masks must be equal, not merely overlap: a further candidate would let the
                // cell avoid z.
                if (mask != (SudSolver::maskFromCellValue(y) | SudSolver::maskFromCellValue(z))) continue;
                // Each second wing gets its own copy, as several cells may complete the same half.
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
        // The reference is copied into the call, so wing stays usable for the masks below.
        auto reduction = makeWingReduction(wing, SudSolutionTechniqueXYWing);
        reduction->patternCandidates[wing->wing1] = SudSolver::maskFromCellValue(x) | SudSolver::maskFromCellValue(z);
        reduction->patternCandidates[wing->apex] = SudSolver::maskFromCellValue(x) | SudSolver::maskFromCellValue(y);
        reduction->patternCandidates[wing->wing2] = SudSolver::maskFromCellValue(y) | SudSolver::maskFromCellValue(z);
        solver.appendReduction(std::move(reduction));
    }
}

bool XYWingTechnique::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                     SudRemovedCandidates& removed) const {
    // The pivot cannot be z itself: as x it forces the first wing to z, as y the second. A cell
    // therefore need not see the pivot to lose z.
    return applyWingReduction(solver, reduction, false, changed, removed);
}

const SudSolverTechnique& sudXYWingTechnique() {
    static const XYWingTechnique technique;
    return technique;
}
