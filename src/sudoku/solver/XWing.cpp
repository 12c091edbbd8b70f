/*
 * Finds two parallel lines that each confine a digit to two cells facing each other, and clears
 * the digit from the two crossing lines. Rows and columns are gathered in separate lists of pairs,
 * so a row is never matched with a column, and each list is then compared pair by pair. The
 * reduction stores cells rather than crossing lines; applying it finds those lines again through
 * the blocks of the two target cells.
 */
#include "sudoku/solver/XWing.h"

#include "sudoku/model/VxSudModelBoard.h"

bool cellsSharesBlock(const SudSolver& solver, int32_t a, int32_t b) {
    for (const SudSolverBlock* block : solver.blocksForCell(a))
        if (block->containsCell(b)) return true;
    return false;
}

bool removeFromLineOutsidePattern(SudSolver& solver, const SudSolverBlock& line, const Reduction& reduction,
                                  int32_t digit, SudChangedCells& changed, SudRemovedCandidates& removed) {
    bool any = false;
    // removeCandidate stands before || so that it runs for each cell; with any in front, the
    // removals would stop after the first success.
    for (int32_t cell : line.vacantCells)
        if (!reduction.patternCells.containsValue(cell)) any = solver.removeCandidate(cell, digit, changed, removed) || any;
    return any;
}

namespace {

// Row (column when byRow is false) of a placed cell, or INT32_MIN.
int32_t lineOfCell(const VxSudModelBoard* board, int32_t cell, bool byRow) {
    int32_t row = 0;
    int32_t col = 0;
    if (!board->getCellRowCol(cell, row, col)) return INT32_MIN;
    return byRow ? row : col;
}

// Base lines are rows unless baseColumns; the lined-up cells then share a column (a row).
void collectXWings(SudSolver& solver, const std::vector<BlockPairOrTripleValues>& records, bool baseColumns) {
    if (records.size() <= 1) return;
    const VxSudModelBoard* board = solver.getBoard();
    // baseColumns doubles as the byRow argument: cells of two base rows must agree in column,
    // cells of two base columns in row. A shared block is required too, because equal column
    // numbers alone do not show that one block covers both cells.
    auto linedUp = [&](int32_t a, int32_t b) {
        return cellsSharesBlock(solver, a, b) && lineOfCell(board, a, baseColumns) == lineOfCell(board, b, baseColumns);
    };
    for (size_t i = 0; i < records.size(); ++i) {
        const BlockPairOrTripleValues& first = records[i];
        for (size_t j = i + 1; j < records.size(); ++j) {
            const BlockPairOrTripleValues& second = records[j];
            if (second.digit != first.digit || second.cell1 == first.cell1 || second.cell2 == first.cell2) continue;
            // With the digit in columns 3 and 8 of both rows, the first cells agree on 3 and the
            // second cells on 8, so the pair passes; columns 3 and 8 against 3 and 9 fail on the
            // second test.
            if (!linedUp(first.cell1, second.cell1) || !linedUp(first.cell2, second.cell2)) continue;
            const int32_t d = first.digit;
            auto reduction = Reduction::create();
            reduction->type = SudSolutionTechniqueXWing;
            reduction->alongRows = baseColumns;
            for (int32_t cell : {first.cell1, first.cell2, second.cell1, second.cell2}) {
                reduction->patternCells.addValue(cell);
                reduction->patternCandidates[cell] = SudSolver::maskFromCellValue(d);
            }
            reduction->blocks.addValue(first.blockId);
            reduction->blocks.addValue(second.blockId);
            // One base line's cells are enough, since each of them already lies on one of the two
            // crossing lines.
            SudCellIntMap& target = reduction->targets[first.blockId];
            target[first.cell1] = d;
            target[first.cell2] = d;
            solver.appendReduction(std::move(reduction));
        }
    }
}

}  // namespace

void XWingTechnique::collectReductions(SudSolver& solver) const {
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

bool XWingTechnique::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                    SudRemovedCandidates& removed) const {
    const int32_t lineType = reduction.alongRows ? SudBlockTypeRow : SudBlockTypeColumn;
    bool any = false;
    for (const auto& [blockId, cells] : reduction.targets) {
        for (const auto& [cell, digit] : cells) {
            // The cell stands for its crossing line. Should several blocks of that type hold it,
            // the last one is taken; with none, the cell is skipped.
            const SudSolverBlock* line = nullptr;
            for (const SudSolverBlock* block : solver.blocksForCell(cell))
                if (block->type == lineType) line = block;
            if (line) any = removeFromLineOutsidePattern(solver, *line, reduction, digit, changed, removed) || any;
        }
    }
    return any;
}

const SudSolverTechnique& sudXWingTechnique() {
    static const XWingTechnique technique;
    return technique;
}
