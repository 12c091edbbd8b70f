#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/model/VxGenModelIntSet.h"
#include "sudoku/VxSudConstants.h"

class VxSudFormatBlock;

// One block of a Sudoku board: the cells that must hold distinct digits (ascending cell
// indexes), with its unique id, type and, for a cage, its sum.
class VxSudBlockCellsSet : public VxGenModelIntSet {
public:
    VxSudBlockCellsSet() = default;
    VxSudBlockCellsSet(const VxSudBlockCellsSet&) = default;

    // A block made from a block record, with the next unique id.
    static engine::RefPtr<VxSudBlockCellsSet> createWithFormatBlock(const VxSudFormatBlock* block);

    // A new block with the same id, type, sum, flag and cells.
    engine::RefPtr<VxGenModelIntSet> copy() const override;
    engine::RefPtr<VxSudBlockCellsSet> copyBlock() const;
    // Adds this block's cells to set.
    void copyIndexesToSet(VxGenModelIntSet* set) const;
    // Box, row or column.
    bool isRectangular() const { return type_ <= SudBlockTypeColumn; }
    // The cells, ascending.
    std::vector<int32_t> asArray() const { return values(); }
    // "<VxSudBlockCellsSet type:%d sum:%d indexes:%s>".
    std::string description() const override;

    int32_t getUniqueId() const { return uniqueId_; }
    int32_t getType() const { return type_; }
    int32_t getSum() const { return sum_; }
    // The block has exactly as many cells as the puzzle has digits.
    bool getHoldsAllValues() const { return holdsAllValues_; }
    void setHoldsAllValues(bool holds) { holdsAllValues_ = holds; }

private:
    int32_t uniqueId_ = -1;
    int32_t type_ = SudBlockTypeBox;
    int32_t sum_ = 0;
    bool holdsAllValues_ = false;
};
