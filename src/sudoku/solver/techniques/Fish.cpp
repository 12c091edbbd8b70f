/*
 * Finds and applies two single-digit elimination patterns on boards that may hold several
 * overlapping grids. Both searches ask the solver for lines where a digit is left in two (or, for
 * the larger pattern, three) cells, combine such records of one digit into base lines, and append
 * a reduction when the cells line up on cover lines of the other direction. Collecting leaves
 * candidates untouched: it stores pattern cells, base block ids and targets in the reduction. The
 * apply step later finds the cover lines from those targets and strips the digit from their cells
 * outside the pattern, so the two steps must agree on what targets hold.
 */
#include "sudoku/solver/techniques/Fish.h"

#include <algorithm>
#include <array>

#include "sudoku/model/VxSudModelBoard.h"

// Blocks of any type count, so a shared row, column or other block is enough. Walking the blocks
// of one cell suffices, since a common block must be among them.
bool cellsSharesBlock(const SudSolver& solver, int32_t a, int32_t b) {
    for (const SudSolverBlock* block : solver.blocksForCell(a))
        if (block->containsCell(b)) return true;
    return false;
}

bool removeFromLineOutsidePattern(SudSolver& solver, const SudSolverBlock& line, const Reduction& reduction,
                                  int32_t digit, SudChangedCells& changed, SudRemovedCandidates& removed) {
    // Tells the caller whether at least one removal took effect.
    bool any = false;
    // The removal call stands left of the || so that it runs for each cell; with the operands
    // swapped, the first success would short-circuit the remaining removals.
    for (int32_t cell : line.vacantCells)
        if (!reduction.patternCells.containsValue(cell)) any = solver.removeCandidate(cell, digit, changed, removed) || any;
    return any;
}

namespace {

// Whether some block of the type holds both cells. On a multi-grid board a cell of an
// overlap lies in two rows and two columns; only a line holding both pattern cells is a
// cover line.
bool lineHoldsBoth(const SudSolver& solver, int32_t a, int32_t b, int32_t lineType) {
    for (const SudSolverBlock* block : solver.blocksForCell(a))
        if (block->type == lineType && block->containsCell(b)) return true;
    return false;
}

// Base lines are rows unless baseColumns; the pattern cells lined up across the two base
// lines must then share a column (a row) block.
void collectXWings(SudSolver& solver, const std::vector<BlockPairOrTripleValues>& records, bool baseColumns) {
    // A pattern needs two base lines, so fewer than two records cannot form one.
    if (records.size() <= 1) return;
    const int32_t coverType = baseColumns ? SudBlockTypeRow : SudBlockTypeColumn;
    for (size_t i = 0; i < records.size(); ++i) {
        const BlockPairOrTripleValues& first = records[i];
        // Starting at i + 1 visits each pair of records once and never pairs a record with itself.
        for (size_t j = i + 1; j < records.size(); ++j) {
            const BlockPairOrTripleValues& second = records[j];
            if (second.digit != first.digit) continue;
            // Two base lines of overlapping grids may share cells: the pattern needs four.
            if (first.cell1 == second.cell1 || first.cell1 == second.cell2 || first.cell2 == second.cell1 ||
                first.cell2 == second.cell2)
                continue;
            // Cells are matched by position, first with first and second with second; the crossed
            // pairing is not tried, so both records must list their cells in the same direction
            // along the line. Example: digit 7 at columns 3 and 8 of rows 2 and 6 pairs (2,3) with
            // (6,3) and (2,8) with (6,8).
            if (!lineHoldsBoth(solver, first.cell1, second.cell1, coverType) ||
                !lineHoldsBoth(solver, first.cell2, second.cell2, coverType))
                continue;
            const int32_t d = first.digit;
            auto reduction = Reduction::create();
            reduction->type = SudSolutionTechniqueXWing;
            reduction->alongRows = baseColumns;
            for (int32_t cell : {first.cell1, first.cell2, second.cell1, second.cell2}) {
                reduction->patternCells.addValue(cell);
                reduction->patternCandidates[cell] = SudSolver::maskFromCellValue(d);
            }
            // Blocks keep the base lines; the cover lines go into targets, keyed by block id.
            reduction->blocks.addValue(first.blockId);
            reduction->blocks.addValue(second.blockId);
            // The cover lines by block: every line of the cover type through a lined-up
            // pair (two where the pair lies in an overlap of two grids).
            for (const auto& [a, b] : {std::pair{first.cell1, second.cell1}, std::pair{first.cell2, second.cell2}}) {
                for (const SudSolverBlock* cover : solver.blocksForCell(a)) {
                    if (cover->type != coverType || !cover->containsCell(b)) continue;
                    // Both cells of the pair map to the digit, so the apply step can read it from
                    // whichever entry comes first. In the example of rows 2 and 6, column 3 gets
                    // the entries (2,3) and (6,3), both mapped to 7.
                    SudCellIntMap& target = reduction->targets[cover->uniqueId];
                    target[a] = d;
                    target[b] = d;
                }
            }
            solver.appendReduction(std::move(reduction));
        }
    }
}

}  // namespace

// Rows and columns are gathered in separate lists because a pattern needs two base lines of the
// same direction. Passing null for the triples leaves lines with three places for a digit out of
// this search.
void XWingSearch::collectReductions(SudSolver& solver) const {
    std::vector<BlockPairOrTripleValues> rows;
    std::vector<BlockPairOrTripleValues> columns;
    for (const SudSolverBlock& block : solver.blocks()) {
        if (block.type == SudBlockTypeRow)
            solver.isBlockContainsPairsOfTriplesVales(block, &rows, nullptr);
        else if (block.type == SudBlockTypeColumn)
            solver.isBlockContainsPairsOfTriplesVales(block, &columns, nullptr);
    }
    collectXWings(solver, rows, false);
    collectXWings(solver, columns, true);
}

bool XWingSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                 SudRemovedCandidates& removed) const {
    bool any = false;
    // Each target key is the unique id of a cover line, so no geometry has to be worked out again
    // here. An id without a block, or an entry without cells, is skipped.
    for (const auto& [coverId, cells] : reduction.targets) {
        const SudSolverBlock* cover = solver.blockById(coverId);
        if (!cover || cells.empty()) continue;
        any = removeFromLineOutsidePattern(solver, *cover, reduction, cells.begin()->second, changed, removed) || any;
    }
    return any;
}

bool tripleCellsSharesBlock(const SudSolver& solver, const int32_t* cells, int32_t count, bool rows) {
    const int32_t type = rows ? SudBlockTypeRow : SudBlockTypeColumn;
    // Starting from the blocks of the first cell is enough, as a line holding all the cells must
    // hold that one. Sharing a board row or column number is not sufficient: on a multi-grid board
    // two such cells can lie in lines of different grids.
    for (const SudSolverBlock* block : solver.blocksForCell(cells[0])) {
        if (block->type != type || !block->containsCell(cells[1])) continue;
        if (count < 3 || block->containsCell(cells[2])) return true;
    }
    return false;
}

bool isBlockBelongsToSwordfishReduction(const SudSolverBlock& block, const SudSolver& solver,
                                        const Reduction& reduction) {
    // Counts pairs of cell and base line, so a cell lying in two base lines adds two. A column
    // crossing base rows 1, 4 and 7 scores 3, while a column of an overlapping grid that reaches
    // just two of them scores 2 and is rejected.
    int32_t count = 0;
    for (int32_t cell : block.cells)
        for (int32_t baseId : reduction.blocks)
            if (const SudSolverBlock* base = solver.blockById(baseId); base && base->containsCell(cell)) ++count;
    return count == 3;
}

namespace {

// The INT32_MIN defaults mark a cell without a position.
struct Position {
    int32_t row = INT32_MIN;
    int32_t col = INT32_MIN;
};

// Sorts the first count values and keeps each once; returns how many are left.
size_t distinct(int32_t* values, size_t count) {
    // Duplicates must be adjacent for std::unique, hence the sort. The array is changed in place:
    // the distinct values end up ascending at the front, and what lies behind them must not be
    // read.
    std::sort(values, values + count);
    return size_t(std::unique(values, values + count) - values);
}

// Looks for triples of same-digit records in one direction per run and appends a reduction for
// each triple that passes the geometric tests. It keeps references to the solver, board and record
// list, so these must outlive it, and the solver must have a board.
class SwordfishScan {
public:
    SwordfishScan(SudSolver& solver, const std::vector<BlockPairOrTripleValues>& records)
        : solver_(solver), board_(*solver.getBoard()), records_(records) {}

    // Base lines are rows unless baseColumns; the cover lines are then columns (rows).
    void run(bool baseColumns) {
        const int32_t baseType = baseColumns ? SudBlockTypeColumn : SudBlockTypeRow;
        // Records of the pass, and for each the next record of the same digit: the
        // triples i < j < k come in the same order as over the whole list.
        thread_local std::vector<size_t> admitted;
        // Holds indices into admitted, not into records_; SIZE_MAX ends a digit's list. Records
        // with digits 5, 3, 5, 5 give 2, end, 3, end, so the loops below try the single triple 0,
        // 2, 3.
        thread_local std::vector<size_t> nextSameDigit;
        // The buffers keep their contents between runs on a thread, so both are reset before use.
        admitted.clear();
        for (size_t i = 0; i < records_.size(); ++i)
            if (records_[i].blockType == baseType) admitted.push_back(i);
        nextSameDigit.assign(admitted.size(), SIZE_MAX);
        for (size_t a = admitted.size(); a-- > 0;) {
            for (size_t b = a + 1; b < admitted.size(); ++b) {
                if (records_[admitted[b]].digit == records_[admitted[a]].digit) {
                    nextSameDigit[a] = b;
                    break;
                }
            }
        }
        for (size_t a = 0; a < admitted.size(); ++a)
            for (size_t b = nextSameDigit[a]; b != SIZE_MAX; b = nextSameDigit[b])
                for (size_t c = nextSameDigit[b]; c != SIZE_MAX; c = nextSameDigit[c])
                    tryFish(records_[admitted[a]], records_[admitted[b]], records_[admitted[c]], baseColumns);
    }

private:
    Position positionOf(int32_t cell) const {
        Position p;
        // Resets both fields after a failed lookup, so a half-written position is never used.
        if (!board_.getCellRowCol(cell, p.row, p.col)) p = Position{};
        return p;
    }
    // Turns a base and cover line pair back into board row and column order, the reverse of the
    // split made when the records' cells are read.
    int32_t cellAt(int32_t baseLine, int32_t coverLine, bool baseColumns) const {
        return baseColumns ? board_.getCellIndex(coverLine, baseLine) : board_.getCellIndex(baseLine, coverLine);
    }

    void tryFish(const BlockPairOrTripleValues& r1, const BlockPairOrTripleValues& r2,
                 const BlockPairOrTripleValues& r3, bool baseColumns) {
        const BlockPairOrTripleValues* records[3] = {&r1, &r2, &r3};
        // The records' cells in order (at most nine), and the base and cover line of each.
        int32_t cells[9];
        int32_t baseLines[9];
        int32_t coverLines[9];
        size_t count = 0;
        for (const auto* record : records) {
            for (int32_t cell : {record->cell1, record->cell2, record->cell3}) {
                // A record of two cells has a negative third cell, so count ends between six and
                // nine.
                if (cell < 0) continue;
                Position p = positionOf(cell);
                cells[count] = cell;
                baseLines[count] = baseColumns ? p.col : p.row;
                coverLines[count] = baseColumns ? p.row : p.col;
                ++count;
            }
        }
        // Sorting coverLines breaks its match with cells by index; from here on only its first
        // three entries, the distinct cover lines, are used. Cells on columns 1, 4, 4, 7, 1, 7
        // pass with 1, 4, 7, while a fourth column ends the attempt.
        if (distinct(coverLines, count) != 3) return;
        int32_t patternCells[9];
        std::copy(cells, cells + count, patternCells);
        // At least six different cells are required, which drops triples whose base lines share
        // cells in an overlap and fall below that. The test works on a copy because distinct
        // reorders its input.
        if (distinct(patternCells, count) <= 5) return;
        // Records from different grids can lie on the same board row or column; they then count as
        // one base line and the triple is dropped.
        if (distinct(baseLines, count) != 3) return;
        // All nine crossings must be real cells, even those without the digit, since gaps between
        // grids have no cell index. The block test that follows relies on this.
        for (size_t b = 0; b < 3; ++b)
            for (size_t c = 0; c < 3; ++c)
                if (cellAt(baseLines[b], coverLines[c], baseColumns) < 0) return;
        // Each cover line must cross the three base lines as one block.
        for (size_t c = 0; c < 3; ++c) {
            int32_t crossings[3];
            for (size_t i = 0; i < 3; ++i) crossings[i] = cellAt(baseLines[i], coverLines[c], baseColumns);
            if (!tripleCellsSharesBlock(solver_, crossings, 3, baseColumns)) return;
        }
        // Holds the records' own cells, not all nine crossings. A crossing that is absent from the
        // records is therefore not shielded when the digit is removed.
        VxGenModelIntSet pattern;
        for (size_t i = 0; i < count; ++i) pattern.addValue(cells[i]);

        const int32_t d = r1.digit;
        auto reduction = Reduction::create();
        reduction->type = SudSolutionTechniqueSwordfish;
        reduction->alongRows = baseColumns;
        reduction->patternCells = pattern;
        for (const auto* record : records) reduction->blocks.addValue(record->blockId);
        Position third = positionOf(r3.cell1);
        SudCellIntMap& target = reduction->targets[r1.blockId];
        // Stores the three crossings of the third record's base line, one per cover line. The key
        // is the first record's block id, but the apply step ignores it and reads only the cells
        // and digits. A stored crossing need not be a pattern cell; it just has to lie on its
        // cover line.
        for (size_t c = 0; c < 3; ++c)
            target[cellAt(baseColumns ? third.col : third.row, coverLines[c], baseColumns)] = d;
        for (int32_t cell : pattern) reduction->patternCandidates[cell] = SudSolver::maskFromCellValue(d);
        solver_.appendReduction(std::move(reduction));
    }

    SudSolver& solver_;
    const VxSudModelBoard& board_;
    const std::vector<BlockPairOrTripleValues>& records_;
};

}  // namespace

void SwordfishSearch::collectReductions(SudSolver& solver) const {
    thread_local std::vector<BlockPairOrTripleValues> records;
    // The scratch lists are emptied for each block, so that records already copied from earlier
    // blocks are not inserted twice.
    thread_local std::vector<BlockPairOrTripleValues> pairs;
    thread_local std::vector<BlockPairOrTripleValues> triples;
    records.clear();
    for (const SudSolverBlock& block : solver.blocks()) {
        if (block.type != SudBlockTypeRow && block.type != SudBlockTypeColumn) continue;
        pairs.clear();
        triples.clear();
        solver.isBlockContainsPairsOfTriplesVales(block, &pairs, &triples);
        records.insert(records.end(), pairs.begin(), pairs.end());
        records.insert(records.end(), triples.begin(), triples.end());
    }
    // Three base lines are needed, so fewer than three records cannot give a pattern.
    if (records.size() <= 2) return;
    SwordfishScan search(solver, records);
    search.run(false);
    search.run(true);
}

bool SwordfishSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                     SudRemovedCandidates& removed) const {
    // Base columns have rows as cover lines, and base rows have columns.
    const int32_t coverType = reduction.alongRows ? SudBlockTypeRow : SudBlockTypeColumn;
    bool any = false;
    for (const auto& [baseId, cells] : reduction.targets) {
        for (const auto& [cell, digit] : cells) {
            // A target cell in an overlap can lie in two lines of the cover type. The crossing
            // count keeps those that meet the base lines in three cells, so a line of the other
            // grid that misses a base line loses nothing.
            for (const SudSolverBlock* cover : solver.blocksForCell(cell)) {
                if (cover->type == coverType && isBlockBelongsToSwordfishReduction(*cover, solver, reduction))
                    any = removeFromLineOutsidePattern(solver, *cover, reduction, digit, changed, removed) || any;
            }
        }
    }
    return any;
}
