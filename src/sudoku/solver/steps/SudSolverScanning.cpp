// Scanning: a digit of the cell is ruled out of every other vacant cell of its box by
// the same digit on lines through those cells (in one direction, or in two).
#include <algorithm>
#include <bit>

#include "sudoku/solver/core/SudSolver.h"

SudSolutionTechniqueType SudSolver::findScanning(int32_t cell, int32_t candidates, int32_t& value,
                                                 const SudSolverBlock*& box) {
    if (t_.scanFindsFresh && candidates == possibleCellValuesMask(cell)) {
        // Every cell's step is known already: the cell's first find.
        const auto& finds = t_.scanFinds;
        auto it = std::lower_bound(finds.begin(), finds.end(), cell,
                                   [](const SudSolverTables::ScanFind& find, int32_t c) { return find.cell < c; });
        if (it == finds.end() || it->cell != cell) return SudSolutionTechniqueNotFound;
        value = int32_t(it->key & 31);
        box = wholeBoxesForCell(cell)[it->key >> 5];
        return it->type;
    }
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

void SudSolver::scanningKinds(std::vector<SudSimpleStepKind>& one, std::vector<SudSimpleStepKind>& two) {
    // A digit of a box's once mask has one vacant cell of the box as its only place; it is
    // scanned in when the lines through each other vacant cell hold it. A line holding the
    // digit never passes through that cell (the cell would not have it as a candidate), so
    // the lines are the same for all the box's digits, which are decided together: a bit of
    // the "every other cell" masks stays set when each other cell's line holds the digit,
    // and the digit's own cell keeps it set through its candidates (the other cells lack
    // it). The boxes' any and once masks are made on the way (the other blocks' wait until
    // asked for).
    std::vector<SudSolverTables::ScanFind>& finds = t_.scanFinds;
    finds.clear();
    for (SudSolverBlock& box : t_.blocks) {
        if (!box.complete || box.type != SudBlockTypeBox) continue;
        uint32_t first = ~uint32_t(0), second = ~uint32_t(0), either = ~uint32_t(0);
        uint32_t any = 0, twice = 0;
        for (int32_t x : box.vacantCells) {
            const uint32_t own = uint32_t(t_.candidateMasks[size_t(x)]);
            twice |= any & own;
            any |= own;
            uint32_t held1 = 0, held2 = 0;
            const SudBlockSpan whole = wholeBlocksForCell(x);
            if (whole.size() >= 2) {
                // The lines of isImpossibleToPlaceCell.
                const SudSolverBlock* third = whole.size() > 2 ? whole[2] : nullptr;
                const SudSolverBlock* line1 = whole[0]->uniqueId == box.uniqueId ? third : whole[0];
                const SudSolverBlock* line2 = whole[1]->uniqueId == box.uniqueId ? third : whole[1];
                held1 = line1 ? line1->placedMask : 0;
                held2 = line2 ? line2->placedMask : 0;
            }
            first &= held1 | own;
            second &= held2 | own;
            either &= held1 | held2 | own;
        }
        const uint32_t once = any & ~twice;
        box.anyMask = any;
        box.onceMask = once;
        const uint32_t oneDirection = (first | second) & once;
        const uint32_t twoDirections = either & once & ~oneDirection;
        for (uint32_t bits = oneDirection | twoDirections; bits; bits &= bits - 1) {
            const int32_t digit = std::countr_zero(bits);
            int32_t cell = -1;
            for (int32_t x : box.vacantCells) {
                if (t_.candidateMasks[size_t(x)] >> digit & 1) {
                    cell = x;
                    break;
                }
            }
            // The cell tries its boxes in its order, each box's digits ascending.
            const SudBlockSpan boxes = wholeBoxesForCell(cell);
            const uint32_t place = uint32_t(std::find(boxes.begin(), boxes.end(), &box) - boxes.begin());
            finds.push_back({cell, place << 5 | uint32_t(digit),
                             oneDirection >> digit & 1 ? SudSolutionTechniqueScanningOneDirection
                                                       : SudSolutionTechniqueScanningTwoDirections});
        }
    }
    std::sort(finds.begin(), finds.end(), [](const auto& a, const auto& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.key < b.key;
    });
    t_.scanFindsFresh = true;
    for (size_t i = 0; i < finds.size(); ++i) {
        if (i > 0 && finds[i].cell == finds[i - 1].cell) continue;
        (finds[i].type == SudSolutionTechniqueScanningOneDirection ? one : two).push_back({finds[i].cell, finds[i].type});
    }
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
