/*
 * Answers questions about a puzzle's blocks by index or type name from tables that addBlock fills
 * together. The lookups treat an unknown index or name as an ordinary case with an empty result,
 * so callers need no range check first.
 */
#include "generic/model/VxGenModelBlocksMap.h"

#include "generic/model/VxGenModelUtils.h"

engine::RefPtr<VxGenModelIntSet> VxGenModelBlocksMap::blocksByType(const char* typeName) const {
    auto set = VxGenModelIntSet::create();
    if (!typeName) return set;
    auto it = blocksByTypeName_.find(typeName);
    if (it != blocksByTypeName_.end())
        for (int32_t i : it->second) set->addValue(i);
    return set;
}

const VxGenFormatTokens::List* VxGenModelBlocksMap::blockCellsByIndex(int32_t index) const {
    VxGenFormatBlock* block = recordAt(index);
    // The pointer leads into the record itself, so it must not outlive the map's hold on the
    // block.
    return block ? &block->getCells() : nullptr;
}

int32_t VxGenModelBlocksMap::blockLenghtByIndex(int32_t index) const {
    VxGenFormatBlock* block = recordAt(index);
    return block ? int32_t(block->getCells().size()) : 0;
}

int32_t VxGenModelBlocksMap::blockSumByIndex(int32_t index) const {
    VxGenFormatBlock* block = recordAt(index);
    return block ? block->getSum() : 0;
}

std::string VxGenModelBlocksMap::blockKeyByIndex(int32_t index) const {
    auto it = blockKeys_.find(index);
    return it == blockKeys_.end() ? std::string() : it->second;
}

int32_t VxGenModelMutableBlocksMap::addBlock(VxGenFormatBlock* block) {
    if (!block) return -1;
    // Taken before the append, so the first block gets 0. The type and key tables store this
    // number, so records must not be reordered or removed.
    int32_t index = int32_t(blocks_.size());
    blocks_.emplace_back(block);
    blocksByTypeName_[block->getType()].push_back(index);
    blockKeys_[index] = VxGenModelUtils::generateMapKey(block->getX(), block->getY()) + "," + block->getType();
    longestBlock_ = std::max(longestBlock_, int32_t(block->getCells().size()));
    return index;
}
