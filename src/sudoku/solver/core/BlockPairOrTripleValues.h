#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "sudoku/VxSudConstants.h"

// In one block, a digit that has exactly two (pair) or three (triple: cell3 set)
// candidate cells. Used by the pointing search and the fish.
class BlockPairOrTripleValues : public engine::Ref {
public:
    BlockPairOrTripleValues() = default;
    BlockPairOrTripleValues(int32_t blockId, SudBlockType blockType, int32_t digit, int32_t mask)
        : blockId(blockId), blockType(blockType), digit(digit), mask(mask) {}

    static engine::RefPtr<BlockPairOrTripleValues> create(int32_t blockId, SudBlockType blockType,
                                                          int32_t digit, int32_t mask) {
        return engine::makeRef<BlockPairOrTripleValues>(blockId, blockType, digit, mask);
    }

    bool isTriple() const { return cell3 >= 0; }

    int32_t blockId = -1;
    SudBlockType blockType = SudBlockTypeBox;
    int32_t digit = 0;
    // 1 shifted left by the digit.
    int32_t mask = 0;
    int32_t cell1 = -1;
    int32_t cell2 = -1;
    int32_t cell3 = -1;
};
