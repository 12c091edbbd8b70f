/*
 * Turns block records into cell sets that carry their own identity. Each set made from a record
 * draws a fresh id from one shared counter, even when the record is null, while a copy goes
 * through the copy constructor and keeps its source's id. Two sets with the same id are therefore
 * the same block, though they may be separate objects.
 */
#include "sudoku/model/VxSudBlockCellsSet.h"

#include <atomic>

#include "generic/format/VxGenFormatTokens.h"
#include "sudoku/VxSudFormatBlock.h"

namespace {

// Unique ids are process-wide: a puzzle opened later continues the numbering. Atomic, so
// boards made on two threads never share an id.
int32_t nextUniqueId() {
    static std::atomic<int32_t> lastId{0};
    // fetch_add returns the count before the addition, so the first id is 1.
    return lastId.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

engine::RefPtr<VxSudBlockCellsSet> VxSudBlockCellsSet::createWithFormatBlock(const VxSudFormatBlock* block) {
    auto set = engine::makeRef<VxSudBlockCellsSet>();
    set->uniqueId_ = nextUniqueId();
    if (block) {
        for (const auto& token : block->getCells()) set->addValue(VxGenFormatTokens::intValue(token));
        set->type_ = SudBlockTypeFromName(block->getType().c_str());
        // Blocks of other types keep sum 0, whatever the record holds.
        if (set->type_ == SudBlockTypeSum) set->sum_ = block->getSum();
    }
    return set;
}

engine::RefPtr<VxGenModelIntSet> VxSudBlockCellsSet::copy() const { return copyBlock(); }

engine::RefPtr<VxSudBlockCellsSet> VxSudBlockCellsSet::copyBlock() const {
    return engine::makeRef<VxSudBlockCellsSet>(*this);
}

void VxSudBlockCellsSet::copyIndexesToSet(VxGenModelIntSet* set) const {
    if (set) set->addValues(*this);
}

std::string VxSudBlockCellsSet::description() const {
    std::string indexes;
    for (int32_t v : *this) {
        if (!indexes.empty()) indexes += ",";
        indexes += std::to_string(v);
    }
    return "<VxSudBlockCellsSet type:" + std::to_string(type_) + " sum:" + std::to_string(sum_) +
           " indexes:" + indexes + ">";
}
