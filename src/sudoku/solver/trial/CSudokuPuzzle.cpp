/*
 * Builds the puzzle state the trial search works on and hands out copies of it. createWithBoard
 * reads the board into per-cell values and a Shape of blocks, excluded digits and peers, addressed
 * by index. copy() duplicates the values but shares the Shape, so a trial can fix digits without
 * touching its source or rebuilding the tables.
 */
#include "sudoku/solver/trial/CSudokuPuzzle.h"

#include "engine/base/OrderedMap.h"
#include "sudoku/model/VxSudModelBoard.h"

int32_t CSudokuPuzzle::Shape::commonBlock(int32_t a, int32_t b) const {
    // Both lists are short and ascending.
    const auto& blocksA = cellBlocks[size_t(a)];
    const auto& blocksB = cellBlocks[size_t(b)];
    // Advances whichever list has the smaller index until both meet: {0, 4, 9} and {2, 4} pass 0
    // and 2, then stop at 4. The ascending order is what makes this find a match.
    for (auto i = blocksA.begin(), j = blocksB.begin(); i != blocksA.end() && j != blocksB.end();) {
        if (*i == *j) return blocks[size_t(*i)].uniqueId;
        if (*i < *j)
            ++i;
        else
            ++j;
    }
    return -1;
}

engine::RefPtr<CSudokuPuzzle> CSudokuPuzzle::createWithBoard(VxSudModelBoard* board, const CandidateMasks* candidates) {
    if (!board) return nullptr;
    auto puzzle = engine::makeRef<CSudokuPuzzle>();
    puzzle->board_ = board;
    puzzle->candidates_ = candidates;
    // The board's count is one above the highest digit: 10 gives digits 1 to 9.
    puzzle->valuesCount_ = board->getValuesCount() - 1;
    int32_t cellCount = board->getCellsCount();
    puzzle->values_.resize(size_t(cellCount));
    for (int32_t cell = 0; cell < cellCount; ++cell) puzzle->values_[size_t(cell)] = board->getCellDigit(cell);

    auto specials = board->getSpecialCells();
    for (int32_t cell : *specials) {
        if (cell < 0 || cell >= cellCount) continue;
        if (board->isSpecialOddCell(cell))
            puzzle->specialCells_.push_back(CSpecialCell::createWithIndexAnType(cell, CSpecialCell::kOdd));
        else if (board->isSpecialEvenCell(cell))
            puzzle->specialCells_.push_back(CSpecialCell::createWithIndexAnType(cell, CSpecialCell::kEven));
    }

    auto shape = std::make_shared<Shape>();
    shape->cellCount = cellCount;
    shape->cellBlocks.resize(size_t(cellCount));
    // Translates the board's unique ids into positions in shape->blocks, which is what cellBlocks
    // stores.
    engine::OrderedMap<int32_t, int32_t> blockIndexById;
    for (const auto& [id, block] : board->allBlocksByUniqueId()) {
        Shape::Block b;
        b.uniqueId = id;
        b.type = block->getType();
        b.holdsAllValues = block->getHoldsAllValues();
        for (int32_t cell : *block)
            if (cell >= 0 && cell < cellCount) b.cells.push_back(cell);
        blockIndexById[id] = int32_t(shape->blocks.size());
        shape->blocks.push_back(std::move(b));
    }
    for (int32_t cell = 0; cell < cellCount; ++cell) {
        const auto* blocks = board->blocksForCell(cell);
        if (!blocks) continue;
        for (const auto& block : *blocks) {
            auto it = blockIndexById.find(block->getUniqueId());
            if (it != blockIndexById.end()) shape->cellBlocks[size_t(cell)].push_back(it->second);
        }
    }
    shape->excludedMasks.assign(size_t(cellCount), 0);
    for (const auto& [cell, digits] : board->allExcludedPencilmarks()) {
        if (cell < 0 || cell >= cellCount || !digits) continue;
        // Digit d sets bit d, so marks 2 and 5 give 0x24; digits outside 1 ... 31 are dropped.
        for (int32_t d : *digits)
            if (d >= 1 && d <= 31) shape->excludedMasks[size_t(cell)] |= int32_t(uint32_t(1) << d);
    }
    shape->peers.resize(size_t(cellCount));
    // Marks the cells already taken for the current cell, itself included, so a cell sharing both
    // a row and a box is listed once. Only the marks just set are cleared afterwards, which avoids
    // wiping the whole array per cell.
    std::vector<char> listed(size_t(cellCount), 0);
    for (int32_t cell = 0; cell < cellCount; ++cell) {
        auto& peers = shape->peers[size_t(cell)];
        listed[size_t(cell)] = 1;
        for (int32_t b : shape->cellBlocks[size_t(cell)])
            for (int32_t other : shape->blocks[size_t(b)].cells)
                if (!listed[size_t(other)]) {
                    listed[size_t(other)] = 1;
                    peers.push_back(other);
                }
        for (int32_t other : peers) listed[size_t(other)] = 0;
        listed[size_t(cell)] = 0;
    }
    for (int32_t cell = 0; cell < cellCount; ++cell)
        if (shape->excludedMasks[size_t(cell)]) shape->excludedCells.push_back(cell);
    puzzle->shape_ = std::move(shape);
    return puzzle;
}

// stepDifficulty_ is not carried over: a copy starts at 0 until the caller sets it.
engine::RefPtr<CSudokuPuzzle> CSudokuPuzzle::copy() const {
    auto puzzle = engine::makeRef<CSudokuPuzzle>();
    puzzle->specialCells_ = specialCells_;
    puzzle->values_ = values_;
    puzzle->valuesCount_ = valuesCount_;
    puzzle->board_ = board_;
    puzzle->candidates_ = candidates_;
    puzzle->shape_ = shape_;
    // These three belong together: tracking with an incomplete list would make a trial's check
    // overlook cells that differ from the base.
    puzzle->base_ = base_;
    puzzle->tracksBase_ = tracksBase_;
    puzzle->fixedSinceBase_ = fixedSinceBase_;
    return puzzle;
}

bool CSudokuPuzzle::isAssistantCandidate(int32_t cell, int32_t digit) const {
    return digit >= 1 && digit <= 31 && (uint32_t(assistantCandidateMask(cell)) >> digit & 1u);
}

int32_t CSudokuPuzzle::assistantCandidateMask(int32_t cell) const {
    // -1 has every bit set, so isAssistantCandidate accepts any digit from 1 to 31; a cell outside
    // the list gets 0, which accepts none.
    if (!candidates_) return -1;
    return cell >= 0 && size_t(cell) < candidates_->size() ? (*candidates_)[size_t(cell)] : 0;
}
