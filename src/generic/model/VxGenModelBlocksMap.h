#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatBlock.h"
#include "generic/model/VxGenModelIntSet.h"

// The block records of a puzzle in the order added (a block's index is its position),
// indexed by type name. Out-of-range indexes give null, an empty list or 0.
class VxGenModelBlocksMap : public engine::Ref {
public:
    // Indexes of the blocks of that type name (a new set; empty when none).
    engine::RefPtr<VxGenModelIntSet> blocksByType(const char* typeName) const;
    // The block's cell tokens, or null out of range.
    const VxGenFormatTokens::List* blockCellsByIndex(int32_t index) const;
    // The block's number of cells, or 0.
    int32_t blockLenghtByIndex(int32_t index) const;
    // The block's sum, or 0.
    int32_t blockSumByIndex(int32_t index) const;
    // The key "%d,%d,%s" of the block's x, y and type name, or "" out of range.
    std::string blockKeyByIndex(int32_t index) const;
    // The largest number of cells of any block added.
    int32_t getLongestBlock() const { return longestBlock_; }
    int32_t getBlocksCount() const { return int32_t(blocks_.size()); }

protected:
    VxGenFormatBlock* recordAt(int32_t index) const {
        return index >= 0 && size_t(index) < blocks_.size() ? blocks_[size_t(index)].get() : nullptr;
    }

    int32_t longestBlock_ = 0;
    engine::OrderedMap<std::string, std::vector<int32_t>> blocksByTypeName_;
    engine::OrderedMap<int32_t, std::string> blockKeys_;
    std::vector<engine::RefPtr<VxGenFormatBlock>> blocks_;
};

// The fillable form, used while the board is built.
class VxGenModelMutableBlocksMap : public VxGenModelBlocksMap {
public:
    static engine::RefPtr<VxGenModelMutableBlocksMap> create() {
        return engine::makeRef<VxGenModelMutableBlocksMap>();
    }
    // Appends the record and returns its block index.
    int32_t addBlock(VxGenFormatBlock* block);
    // The record, or null out of range.
    VxGenFormatBlock* blockByIndex(int32_t index) const { return recordAt(index); }
};
