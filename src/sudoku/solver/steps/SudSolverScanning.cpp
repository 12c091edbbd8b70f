// Scanning: a digit of the cell is ruled out of every other vacant cell of its box by
// the same digit on lines through those cells (in one direction, or in two).
#include <algorithm>
#include <bit>

#include "sudoku/solver/core/SudSolver.h"

namespace {

// Holder -> line: a holder met again takes the later line, in its first place.
void noteReason(SudLineReasons& reasons, int32_t holder, int32_t line) {
    for (auto& entry : reasons) {
        if (entry.first == holder) {
            entry.second = line;
            return;
        }
    }
    reasons.emplace_back(holder, line);
}

}  // namespace

void SudSolver::prepareScanningLines() {
    // The lines of isImpossibleToPlaceCell for each cell x of a box: of x's complete blocks
    // W, the first line is W[0] and the second W[1], either replaced by W[2] (or none) when
    // it is the box itself; none when x has fewer than two complete blocks.
    const uint32_t none = uint32_t(t_.blocks.size());
    auto indexOf = [&](const SudSolverBlock* block) { return block ? uint32_t(block - t_.blocks.data()) : none; };
    t_.wholeBoxes.clear();
    for (size_t b = 0; b < t_.blocks.size(); ++b) {
        if (t_.blocks[b].complete && t_.blocks[b].type == SudBlockTypeBox) t_.wholeBoxes.push_back(uint32_t(b));
    }
    const int32_t count = int32_t(t_.cellWholeBoxesStart.size()) - 1;
    t_.oneBoxPerCell = true;
    for (int32_t x = 0; x < count; ++x) t_.oneBoxPerCell = t_.oneBoxPerCell && wholeBoxesForCell(x).size() <= 1;
    t_.boxLines.assign(t_.oneBoxPerCell ? size_t(std::max(count, 0)) : t_.cellWholeBoxes.size(), {none, none});
    for (int32_t x = 0; x < count; ++x) {
        const SudBlockSpan boxes = wholeBoxesForCell(x);
        const SudBlockSpan whole = wholeBlocksForCell(x);
        if (whole.size() < 2) continue;
        for (size_t k = 0; k < boxes.size(); ++k) {
            const int64_t box = boxes[k]->relativeId;
            const SudSolverBlock* third = whole.size() > 2 ? whole[2] : nullptr;
            auto& lines = t_.boxLines[t_.oneBoxPerCell ? size_t(x) : t_.cellWholeBoxesStart[size_t(x)] + k];
            lines[0] = indexOf(whole[0]->relativeId == box ? third : whole[0]);
            lines[1] = indexOf(whole[1]->relativeId == box ? third : whole[1]);
        }
    }
    t_.lineBoxes.assign(t_.blocks.size() + 1, {});
    auto note = [&](uint32_t block, uint32_t box) {
        auto& boxes = t_.lineBoxes[block];
        if (std::find(boxes.begin(), boxes.end(), box) == boxes.end()) boxes.push_back(box);
    };
    for (uint32_t index : t_.wholeBoxes) {
        const SudSolverBlock& box = t_.blocks[index];
        for (int32_t x : box.cells) {
            for (uint32_t line : boxLinesOf(x, box)) note(line, index);
            // A change in any block of the cell may change the cell's candidates.
            for (uint32_t k = t_.cellBlocksStart[size_t(x)]; k < t_.cellBlocksStart[size_t(x) + 1]; ++k)
                note(t_.cellBlockIndex[k], index);
        }
    }
    t_.boxScans.assign(t_.blocks.size(), {});
    t_.boxDirty.assign(t_.blocks.size(), 1);
}

void SudSolver::markChangedScanBoxes() {
    // A changed block's digits and vacant cells reach the boxes of its cells (their
    // candidates) and the boxes it is a line of; a changed cell's blocks are all changed.
    uint8_t* dirty = t_.boxDirty.data();
    for (uint32_t b : t_.changedBlocks) {
        for (uint32_t box : t_.lineBoxes[b]) dirty[box] = 1;
    }
}

uint32_t SudSolver::boxPlace(int32_t cell, const SudSolverBlock& box) const {
    const SudBlockSpan boxes = wholeBoxesForCell(cell);
    return uint32_t(std::find(boxes.begin(), boxes.end(), &box) - boxes.begin());
}

SudSolutionTechniqueType SudSolver::findScanning(int32_t cell, int32_t candidates, int32_t& value,
                                                 const SudSolverBlock*& box, uint32_t* lines) {
    if (lines) *lines = 0;
    if (t_.scanFindsFresh && candidates == possibleCellValuesMask(cell)) {
        // Every cell's step is known already: the cell's first find.
        const auto& finds = t_.scanFinds;
        auto it = std::lower_bound(finds.begin(), finds.end(), cell,
                                   [](const SudSolverTables::ScanFind& find, int32_t c) { return find.cell < c; });
        if (it == finds.end() || it->cell != cell) return SudSolutionTechniqueNotFound;
        value = int32_t(it->key & 31);
        box = wholeBoxesForCell(cell)[it->key >> 5];
        if (lines) *lines = it->lines;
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
    const uint32_t* placed = t_.placedMasks.data();
    const int32_t* masks = t_.candidateMasks.data();
    const uint32_t* starts = t_.cellWholeBoxesStart.data();
    const std::array<uint32_t, 2>* boxLines = t_.boxLines.data();
    const bool oneBox = t_.oneBoxPerCell;
    for (uint32_t index : t_.wholeBoxes) {
        SudSolverBlock& box = t_.blocks[index];
        SudSolverTables::BoxScan& scan = t_.boxScans[index];
        if (t_.boxDirty[index]) {
            t_.boxDirty[index] = 0;
            uint32_t first = ~uint32_t(0), second = ~uint32_t(0);
            uint32_t any = 0, twice = 0;
            const int32_t* vacant = box.vacantCells.data();
            const size_t vacantCount = box.vacantCells.size();
            auto linesOf = [&](int32_t x) -> const std::array<uint32_t, 2>& {
                return boxLines[oneBox ? size_t(x) : starts[x] + boxPlace(x, box)];
            };
            for (size_t i = 0; i < vacantCount; ++i) {
                const int32_t x = vacant[i];
                const uint32_t own = uint32_t(masks[x]);
                twice |= any & own;
                any |= own;
                const std::array<uint32_t, 2>& lines = linesOf(x);
                first &= placed[lines[0]] | own;
                second &= placed[lines[1]] | own;
            }
            const uint32_t once = any & ~twice;
            const uint32_t oneDirection = (first | second) & once;
            // Both directions together, for the box's digits left (seldom any).
            const uint32_t open = once & ~oneDirection;
            uint32_t either = 0;
            if (open) {
                either = ~uint32_t(0);
                for (size_t i = 0; i < vacantCount; ++i) {
                    const std::array<uint32_t, 2>& lines = linesOf(vacant[i]);
                    either &= placed[lines[0]] | placed[lines[1]] | uint32_t(masks[vacant[i]]);
                }
            }
            scan = {any, once, first, oneDirection, either & open};
        }
        box.anyMask = scan.any;
        box.onceMask = scan.once;
        const uint32_t first = scan.first;
        const uint32_t oneDirection = scan.oneDirection;
        const uint32_t twoDirections = scan.twoDirections;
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
            const uint32_t place = t_.oneBoxPerCell ? 0 : boxPlace(cell, box);
            // The first lines' reasons when they rule out every other cell, else the second
            // lines' when they do, else both.
            const uint32_t lines = !(oneDirection >> digit & 1) ? 3 : first >> digit & 1 ? 1 : 2;
            finds.push_back({cell, place << 5 | uint32_t(digit),
                             lines == 3 ? SudSolutionTechniqueScanningTwoDirections
                                        : SudSolutionTechniqueScanningOneDirection,
                             lines});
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
    uint32_t lines = 0;
    const SudSolutionTechniqueType type = findScanning(cell, candidates, value, box, &lines);
    if (!type) return nullptr;
    SudLineReasons& reasons = t_.lineReasons[2];
    if (lines)
        scanningReasons(cell, *box, value, lines, reasons);
    else
        isImpossibleToPlaceCell(cell, value, box->uniqueId, otherVacantCells(*box, cell), &reasons);
    SudHintPtr hint = makeSimpleHint(cell, value, box->uniqueId, type);
    openReasons(*hint);
    hint->reasonCells->reserve(reasons.size());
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
            if (reasons) noteReason(reasons1, holderInBlock(*line1, value), line1->uniqueId);
        }
        if (out2) {
            --open2;
            if (reasons) noteReason(reasons2, holderInBlock(*line2, value), line2->uniqueId);
        }
        if (out1 || out2) --open3;
    }

    auto copy = [&](const SudLineReasons& lineReasons) {
        for (const auto& [holder, line] : lineReasons) noteReason(*reasons, holder, line);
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

void SudSolver::scanningReasons(int32_t cell, const SudSolverBlock& box, int32_t value, uint32_t lines,
                                SudLineReasons& reasons) const {
    // The find was made with the lines through every other vacant cell holding the digit or
    // not; the holders are taken in isImpossibleToPlaceCell's order: the other cells
    // ascending, all first lines before the second ones (each holder once, with its last
    // line).
    reasons.clear();
    const uint32_t* placed = t_.placedMasks.data();
    const int32_t* digits = t_.digits.data();
    for (uint32_t direction = 0; direction < 2; ++direction) {
        if (!(lines >> direction & 1)) continue;
        // The line just noted again changes nothing (its holder's entry names it already).
        uint32_t last = UINT32_MAX;
        for (int32_t x : box.vacantCells) {
            if (x == cell) continue;
            const uint32_t line = boxLinesOf(x, box)[direction];
            if (line == last || !(placed[line] >> value & 1)) continue;
            last = line;
            const SudSolverBlock& block = t_.blocks[line];
            for (int32_t c : block.cells) {
                if (digits[c] == value) {
                    noteReason(reasons, c, block.uniqueId);
                    break;
                }
            }
        }
    }
}
