// Scanning: a digit of the cell is ruled out of every other vacant cell of its box by
// the same digit on lines through those cells (in one direction, or in two).
#include <bit>

#include "sudoku/solver/core/SudSolver.h"

SudHintPtr SudSolver::isScanningTechinque(int32_t cell, int32_t candidates) {
    for (const SudSolverBlock* box : blocksForCell(cell)) {
        if (box->type != SudBlockTypeBox || !box->complete) continue;
        std::vector<int32_t>& others = otherCells_;
        others.clear();
        for (int32_t c : box->vacantCells) {
            if (c != cell) others.push_back(c);
        }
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
    // A cell that may still take the digit is never ruled out, so no set can empty.
    for (int32_t x : otherCells) {
        if (hasCandidate(x, value)) return 0;
    }

    // Cells still open after the first-direction lines, the second-direction lines, and
    // both; and per direction, holder cell -> line (in the order first met).
    int32_t open1 = int32_t(otherCells.size()), open2 = open1, open3 = open1;
    std::vector<std::pair<int32_t, int32_t>> reasons1, reasons2;
    auto note = [](std::vector<std::pair<int32_t, int32_t>>& lineReasons, int32_t holder, int32_t line) {
        for (auto& entry : lineReasons) {
            if (entry.first == holder) {
                entry.second = line;
                return;
            }
        }
        lineReasons.emplace_back(holder, line);
    };
    // The holder of the digit on a usable line (none for null or a line through the cell).
    auto holderOn = [&](const SudSolverBlock* line) {
        return !line || line->containsCell(cell) ? -1 : isBlockContainsValue(line->cells, value);
    };

    for (int32_t x : otherCells) {
        if (open1 == 0 || open2 == 0 || open3 == 0) break;
        const SudBlockSpan whole = wholeBlocksForCell(x);
        if (whole.size() < 2) continue;
        const SudSolverBlock* third = whole.size() > 2 ? whole[2] : nullptr;
        const SudSolverBlock* line1 = whole[0]->uniqueId == boxId ? third : whole[0];
        const SudSolverBlock* line2 = whole[1]->uniqueId == boxId ? third : whole[1];
        const int32_t holder1 = holderOn(line1);
        const int32_t holder2 = holderOn(line2);
        if (holder1 >= 0) {
            --open1;
            note(reasons1, holder1, line1->uniqueId);
        }
        if (holder2 >= 0) {
            --open2;
            note(reasons2, holder2, line2->uniqueId);
        }
        if (holder1 >= 0 || holder2 >= 0) --open3;
    }

    if (open1 == 0) {
        for (const auto& [holder, line] : reasons1) reasons[holder] = line;
        return SudSolutionTechniqueScanningOneDirection;
    }
    if (open2 == 0) {
        for (const auto& [holder, line] : reasons2) reasons[holder] = line;
        return SudSolutionTechniqueScanningOneDirection;
    }
    if (open3 == 0) {
        for (const auto& [holder, line] : reasons1) reasons[holder] = line;
        for (const auto& [holder, line] : reasons2) reasons[holder] = line;
        return SudSolutionTechniqueScanningTwoDirections;
    }
    return 0;
}
