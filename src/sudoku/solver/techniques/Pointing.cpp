/*
 * Turns a digit confined to two or three cells of a block into removals from the other blocks that
 * hold those same cells. The solver supplies the confined pairs or triples, collectRecord checks
 * each for a real removal and queues a reduction, and applyReduction later carries out the listed
 * removals. The records inherit comparison by exact class, cells and digits, so a pattern met from
 * a box and again from a line compares equal although the block ids differ.
 */
#include "sudoku/solver/techniques/Pointing.h"

// Passing true prints digits as it stands, so digit 5 reads "mask(5)"; false would unpack the
// number as a set of digits, which it is not here.
std::string PointingPair::description() const { return describe("PointingPair", 2, true); }
std::string PointingTriple::description() const { return describe("PointingTriple", 3, true); }

void PointingSearch::collectInBlock(SudSolver& solver, const SudSolverBlock& block) const {
    // A buffer kept by the thread (the search runs for every complete block).
    thread_local std::vector<BlockPairOrTripleValues> records;
    records.clear();
    // Only the list for this search's size is passed, so a pair search gets no triples and the
    // reverse.
    solver.isBlockContainsPairsOfTriplesVales(block, size_ == 2 ? &records : nullptr,
                                              size_ == 3 ? &records : nullptr);
    for (const BlockPairOrTripleValues& record : records) collectRecord(solver, block, record);
}

bool PointingSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                    SudRemovedCandidates& removed) const {
    bool any = false;
    for (const auto& entry : reduction.targets) {
        for (const auto& [cell, digit] : entry.second) any |= solver.removeCandidate(cell, digit, changed, removed);
    }
    return any;
}

void PointingSearch::collectRecord(SudSolver& solver, const SudSolverBlock& block, const BlockPairOrTripleValues& record) const {
    auto crossIds = solver.crossWholeBlockForCells(record, block);
    if (!crossIds) return;
    // All three cells are copied, but every loop stops at size_, so the third entry is ignored for
    // a pair.
    const int32_t recordCells[3] = {record.cell1, record.cell2, record.cell3};
    auto isRecordCell = [&](int32_t cell) {
        for (int32_t i = 0; i < size_; ++i) {
            if (recordCells[i] == cell) return true;
        }
        return false;
    };

    // Nothing to remove, no record: a cross block's cell outside the pattern must still have
    // the digit (looked for before anything is made).
    bool removes = false;
    for (int32_t crossId : *crossIds) {
        const SudSolverBlock* cross = solver.blockById(crossId);
        if (!cross) continue;
        for (int32_t cell : cross->vacantCells) {
            if (!isRecordCell(cell) && solver.hasCandidate(cell, record.digit)) {
                removes = true;
                break;
            }
        }
        if (removes) break;
    }
    if (!removes) return;

    auto reduction = Reduction::create();
    // Cells already targeted under an earlier cross block. If a cell lies in two cross blocks, it
    // is listed under the first alone, and the second gets no entry when nothing else remains in
    // it.
    VxGenModelIntSet listed;
    for (int32_t crossId : *crossIds) {
        const SudSolverBlock* cross = solver.blockById(crossId);
        if (!cross) continue;
        SudCellIntMap cells;
        for (int32_t cell : cross->cells) {
            if (isRecordCell(cell) || listed.containsValue(cell)) continue;
            if (!solver.isVacant(cell) || !solver.hasCandidate(cell, record.digit)) continue;
            cells[cell] = record.digit;
            listed.addValue(cell);
        }
        if (cells.empty()) continue;
        reduction->targets[crossId] = std::move(cells);
        // The pattern takes the record's mask while the targets take the plain digit. A further
        // cross block writes the same values again, which changes nothing.
        for (int32_t i = 0; i < size_; ++i) reduction->patternCandidates[recordCells[i]] = record.mask;
    }
    if (reduction->targets.empty()) return;

    reduction->type = type_;
    reduction->blocks.addValue(block.uniqueId);
    reduction->technique =
        createSubsetRecord<PointingPair, PointingTriple>(size_, recordCells, block.uniqueId, record.digit);
    solver.addReduction(reduction);
}
