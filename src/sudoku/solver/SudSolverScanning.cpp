// Scanning: a digit of the cell is ruled out of every other vacant cell of its box by
// the same digit on lines through those cells (in one direction, or in two).
#include <bit>

#include "sudoku/solver/SudSolver.h"

SudHintPtr SudSolver::isScanningTechinque(int32_t cell, int32_t candidates) {
    for (const SudSolverBlock* box : blocksForCell(cell)) {
        if (box->type != SudBlockTypeBox || !box->complete) continue;
        const std::vector<int32_t> others = vacantCellsInBlockIgnoreCell(*box, cell);
        for (uint32_t bits = uint32_t(candidates); bits; bits &= bits - 1) {
            const int32_t value = std::countr_zero(bits);
            SudCellIntMap reasons;
            const int32_t type = isImpossibleToPlaceCell(cell, value, box->uniqueId, others, reasons);
            if (type == 0) continue;
            SudHintPtr hint = makeSimpleHint(cell, value, box->uniqueId, SudSolutionTechniqueType(type));
            hint->reasonCells.emplace();
            hint->reasonBlocks = VxGenModelIntSet::create();
            for (const auto& [holder, line] : reasons) {
                hint->reasonCells->push_back(holder);
                hint->reasonBlocks->addValue(line);
            }
            return hint;
        }
    }
    return nullptr;
}

int32_t SudSolver::isImpossibleToPlaceCell(int32_t cell, int32_t value, int32_t boxId,
                                           const std::vector<int32_t>& otherCells, SudCellIntMap& reasons) {
    // Cells still open after the first-direction lines, the second-direction lines, and both.
    VxGenModelIntSet open1, open2, open3;
    for (int32_t c : otherCells) {
        open1.addValue(c);
        open2.addValue(c);
        open3.addValue(c);
    }
    SudCellIntMap reasons1, reasons2;

    // A line (none for null) rules x out when some cell of it holds the digit.
    auto ruleOut = [&](const SudSolverBlock* line, int32_t x, VxGenModelIntSet& open, SudCellIntMap& lineReasons) {
        if (!line || line->containsCell(cell)) return;
        const int32_t holder = isBlockContainsValue(line->cells, value);
        if (holder < 0) return;
        open.removeValue(x);
        open3.removeValue(x);
        lineReasons[holder] = line->uniqueId;
    };

    for (int32_t x : otherCells) {
        if (open1.empty() || open2.empty() || open3.empty()) break;
        if (hasCandidate(x, value)) continue;
        const SudBlockRefs& whole = wholeBlocksForCell(x);
        if (whole.size() < 2) continue;
        const SudSolverBlock* third = whole.size() > 2 ? whole[2] : nullptr;
        const SudSolverBlock* line1 = whole[0]->uniqueId == boxId ? third : whole[0];
        const SudSolverBlock* line2 = whole[1]->uniqueId == boxId ? third : whole[1];
        ruleOut(line1, x, open1, reasons1);
        ruleOut(line2, x, open2, reasons2);
    }

    if (open1.empty()) {
        for (const auto& [holder, line] : reasons1) reasons[holder] = line;
        return SudSolutionTechniqueScanningOneDirection;
    }
    if (open2.empty()) {
        for (const auto& [holder, line] : reasons2) reasons[holder] = line;
        return SudSolutionTechniqueScanningOneDirection;
    }
    if (open3.empty()) {
        for (const auto& [holder, line] : reasons1) reasons[holder] = line;
        for (const auto& [holder, line] : reasons2) reasons[holder] = line;
        return SudSolutionTechniqueScanningTwoDirections;
    }
    return 0;
}
