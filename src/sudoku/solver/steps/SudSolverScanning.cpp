// Scanning: a digit of the cell is ruled out of every other vacant cell of its box by
// the same digit on lines through those cells (in one direction, or in two).
#include <bit>

#include "sudoku/solver/core/SudSolver.h"

SudSolutionTechniqueType SudSolver::findScanning(int32_t cell, int32_t candidates, int32_t& value,
                                                 const SudSolverBlock*& box) {
    refreshCandidateMasks();
    for (const SudSolverBlock* block : wholeBoxesForCell(cell)) {
        // A digit that another vacant cell of the box may take is never scanned in.
        uint32_t open = 0;
        if (block->containsCell(cell)) {
            open = uint32_t(candidates) & block->onceMask;
        } else {
            open = uint32_t(candidates) & ~block->anyMask;
        }
        if (!open) continue;
        const std::vector<int32_t>& others = otherVacantCells(*block, cell);
        for (uint32_t bits = open; bits; bits &= bits - 1) {
            const int32_t digit = std::countr_zero(bits);
            const int32_t type = isImpossibleToPlaceCell(cell, digit, block->uniqueId, others, nullptr);
            if (type == 0) continue;
            value = digit;
            box = block;
            return SudSolutionTechniqueType(type);
        }
    }
    return SudSolutionTechniqueNotFound;
}

SudHintPtr SudSolver::isScanningTechinque(int32_t cell, int32_t candidates) {
    int32_t value = 0;
    const SudSolverBlock* box = nullptr;
    const SudSolutionTechniqueType type = findScanning(cell, candidates, value, box);
    if (!type) return nullptr;
    SudLineReasons& reasons = t_.lineReasons[2];
    isImpossibleToPlaceCell(cell, value, box->uniqueId, otherVacantCells(*box, cell), &reasons);
    SudHintPtr hint = makeSimpleHint(cell, value, box->uniqueId, type);
    hint->reasonCells.emplace();
    hint->reasonCells->reserve(reasons.size());
    hint->reasonBlocks = VxGenModelIntSet::create();
    for (const auto& [holder, line] : reasons) {
        hint->reasonCells->push_back(holder);
        hint->reasonBlocks->addValue(line);
    }
    return hint;
}

int32_t SudSolver::isImpossibleToPlaceCell(int32_t cell, int32_t value, int32_t boxId,
                                           const std::vector<int32_t>& otherCells, SudLineReasons* reasons) {
    // A cell that may still take the digit is never ruled out, so no set can empty.
    for (int32_t x : otherCells) {
        if (hasCandidate(x, value)) return 0;
    }

    // Cells still open after the first-direction lines, the second-direction lines, and
    // both; and per direction, holder cell -> line (in the order first met), when the
    // reasons are asked for.
    int32_t open1 = int32_t(otherCells.size()), open2 = open1, open3 = open1;
    SudLineReasons& reasons1 = t_.lineReasons[0];
    SudLineReasons& reasons2 = t_.lineReasons[1];
    reasons1.clear();
    reasons2.clear();
    // Holder -> line: a holder met again takes the later line, in its first place.
    auto note = [](SudLineReasons& lineReasons, int32_t holder, int32_t line) {
        for (auto& entry : lineReasons) {
            if (entry.first == holder) {
                entry.second = line;
                return;
            }
        }
        lineReasons.emplace_back(holder, line);
    };
    // Whether a usable line holds the digit (none for null or a line through the cell).
    auto rulesOut = [&](const SudSolverBlock* line) {
        return line && !line->containsCell(cell) && line->holdsDigit(value);
    };

    for (int32_t x : otherCells) {
        if (open1 == 0 || open2 == 0 || open3 == 0) break;
        const SudBlockSpan whole = wholeBlocksForCell(x);
        if (whole.size() < 2) continue;
        const SudSolverBlock* third = whole.size() > 2 ? whole[2] : nullptr;
        const SudSolverBlock* line1 = whole[0]->uniqueId == boxId ? third : whole[0];
        const SudSolverBlock* line2 = whole[1]->uniqueId == boxId ? third : whole[1];
        const bool out1 = rulesOut(line1);
        const bool out2 = rulesOut(line2);
        if (out1) {
            --open1;
            if (reasons) note(reasons1, holderInBlock(*line1, value), line1->uniqueId);
        }
        if (out2) {
            --open2;
            if (reasons) note(reasons2, holderInBlock(*line2, value), line2->uniqueId);
        }
        if (out1 || out2) --open3;
    }

    auto copy = [&](const SudLineReasons& lineReasons) {
        for (const auto& [holder, line] : lineReasons) note(*reasons, holder, line);
    };
    if (reasons) reasons->clear();
    const int32_t type = open1 == 0 || open2 == 0 ? SudSolutionTechniqueScanningOneDirection
                         : open3 == 0            ? SudSolutionTechniqueScanningTwoDirections
                                                 : 0;
    if (!reasons || type == 0) return type;
    if (open1 == 0) {
        copy(reasons1);
    } else if (open2 == 0) {
        copy(reasons2);
    } else {
        copy(reasons1);
        copy(reasons2);
    }
    return type;
}
