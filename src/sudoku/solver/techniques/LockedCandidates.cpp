/*
 * Finds a digit whose candidate cells in one block all lie in a second block too, and strikes it
 * from the rest of that second block. The collecting step changes no candidates: it gathers one
 * reduction per digit, whose targets map the id of each crossed block to the cells that lose the
 * digit. The applying step works from those targets alone, while the attached record serves
 * comparison and text.
 */
#include "sudoku/solver/techniques/LockedCandidates.h"

#include <typeinfo>

#include "sudoku/solver/core/SudSolver.h"

// The exact class test has to come first, as it makes the static_cast valid. blockId and crossId
// are left out of the comparison on purpose of the rule that only digit and cells identify a
// pattern.
bool LockedCandidates::isEqual(const AdvancedTechnique* other) const {
    if (!other || typeid(*other) != typeid(*this)) return false;
    const auto* o = static_cast<const LockedCandidates*>(other);
    return digit == o->digit && cells == o->cells;
}

std::string LockedCandidates::description() const {
    std::string text = "<LockedCandidates " + std::to_string(digit) + " in";
    for (int32_t cell : cells) text += " " + std::to_string(cell);
    return text + " block(" + std::to_string(blockId) + ") cross(" + std::to_string(crossId) + ")>";
}

void LockedCandidatesSearch::collectInBlock(SudSolver& solver, const SudSolverBlock& block) const {
    for (int32_t digit : block.digitOrder) {
        // The range test guards what follows: digit indexes digitCells and is later turned into a
        // mask.
        if (digit <= 0 || digit > kSudMaxMaskDigit || block.holdsDigit(digit)) continue;
        const std::vector<int32_t>& places = block.digitCells[size_t(digit)];
        // One place is a hidden single, found before any advanced step.
        if (places.size() < 2) continue;

        // Made with the first cross block that has something to remove.
        engine::RefPtr<Reduction> reduction;
        int32_t firstCross = -1;
        // Every other block holding all the places (those of the first place's blocks).
        for (const SudSolverBlock* cross : solver.blocksForCell(places.front())) {
            if (cross->uniqueId == block.uniqueId) continue;
            bool holdsAll = true;
            for (int32_t cell : places) holdsAll = holdsAll && cross->containsCell(cell);
            if (!holdsAll) continue;
            // Two or three places between complete blocks are pointing pairs and triples.
            if (cross->complete && places.size() <= 3) continue;
            // The places are all the block's candidate cells for the digit, so leaving out the
            // block's own cells also leaves out the pattern. With places 0 1 2 3 in a region and a
            // row of cells 0 to 8, a candidate at 7 gives targets[7] = digit.
            SudCellIntMap targets;
            for (int32_t cell : cross->vacantCells) {
                if (block.containsCell(cell) || !solver.hasCandidate(cell, digit)) continue;
                targets[cell] = digit;
            }
            if (targets.empty()) continue;
            if (firstCross < 0) firstCross = cross->uniqueId;
            if (!reduction) reduction = Reduction::create();
            reduction->targets[cross->uniqueId] = std::move(targets);
        }
        if (!reduction) continue;

        auto record = engine::makeRef<LockedCandidates>();
        record->digit = digit;
        record->blockId = block.uniqueId;
        record->crossId = firstCross;
        record->cells = places;
        reduction->type = SudSolutionTechniqueLockedCandidates;
        reduction->blocks.addValue(block.uniqueId);
        // patternCandidates holds masks, whereas targets above holds plain digits; applyReduction
        // relies on the latter.
        for (int32_t cell : places) reduction->patternCandidates[cell] = SudSolver::maskFromCellValue(digit);
        reduction->technique = std::move(record);
        solver.addReduction(std::move(reduction));
    }
}

bool LockedCandidatesSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                            SudRemovedCandidates& removed) const {
    bool any = false;
    for (const auto& entry : reduction.targets) {
        // The |= evaluates its right side even when any is already true, so no removal is skipped;
        // a short-circuit || would stop after the first success.
        for (const auto& [cell, digit] : entry.second) any |= solver.removeCandidate(cell, digit, changed, removed);
    }
    return any;
}
