/*
 * Numbers the links between pairs of cells in the order they are added and answers lookups by cell
 * pair, by grid position and by cell. addBridge fills all the indexes at once and works out
 * crossings as it walks the new link's positions, so the getters only read. Links without a
 * straight, placed course are still found by their cells, but take part in no position or crossing
 * lookup.
 */
#include "generic/model/VxGenModelBridgesMap.h"

#include <algorithm>
#include <limits>

#include "generic/model/VxGenModelUtils.h"

namespace {

engine::RefPtr<VxGenModelIntSet> setOrEmpty(const std::vector<engine::RefPtr<VxGenModelIntSet>>& sets,
                                            int32_t index) {
    // Callers get either the stored set itself, shared with the map, or a fresh empty one that the
    // map does not know.
    auto set = VxGenModelUtils::safeArrayObjectAtIndex(sets, index);
    return set ? set : VxGenModelIntSet::create();
}

// The set at index, created (padding the array) when missing.
VxGenModelIntSet& setAt(std::vector<engine::RefPtr<VxGenModelIntSet>>& sets, int32_t index) {
    if (!VxGenModelUtils::safeArrayObjectAtIndex(sets, index))
        VxGenModelUtils::safeArrayInsertObject(sets, VxGenModelIntSet::create(), index);
    return *sets[size_t(index)];
}

}  // namespace

int32_t VxGenModelBridgesMap::getBridgeIndex(int32_t a, int32_t b) const {
    // The smaller cell goes first, as in addBridge, so asking for (7, 3) or (3, 7) finds the same
    // link.
    auto it = bridgeByCells_.find(VxGenModelUtils::generateMapKey(std::min(a, b), std::max(a, b)));
    return it == bridgeByCells_.end() ? -1 : it->second;
}

int32_t VxGenModelBridgesMap::getBridgeIndex(int32_t cell, const VxGenModelPosition* position) const {
    if (!position) return -1;
    auto it = bridgesAtPosition_.find(position->mapKey());
    if (it == bridgesAtPosition_.end()) return -1;
    // A position on an island lists each straight link ending there, so the cell decides which one
    // is meant; the first match in set order is returned.
    for (int32_t k : *it->second)
        if (getBridgeStart(k) == cell || getBridgeEnd(k) == cell) return k;
    return -1;
}

engine::RefPtr<VxGenModelIntSet> VxGenModelBridgesMap::getBridgesAt(int32_t row, int32_t col) const {
    auto it = bridgesAtPosition_.find(VxGenModelPosition::mapKey(row, col));
    return it == bridgesAtPosition_.end() ? VxGenModelIntSet::create() : it->second;
}

engine::RefPtr<VxGenModelIntSet> VxGenModelBridgesMap::getBridgesAt(const VxGenModelPosition* position) const {
    return position ? getBridgesAt(position->getRow(), position->getCol()) : VxGenModelIntSet::create();
}

int32_t VxGenModelBridgesMap::getBridgeStart(int32_t k) const {
    return k >= 0 && k < bridgesCount_ ? bridgeStart_[size_t(k)] : -1;
}

int32_t VxGenModelBridgesMap::getBridgeEnd(int32_t k) const {
    return k >= 0 && k < bridgesCount_ ? bridgeEnd_[size_t(k)] : -1;
}

engine::RefPtr<VxGenModelIntSet> VxGenModelBridgesMap::getIslandBridges(int32_t cell) const {
    return setOrEmpty(cellBridges_, cell);
}

engine::RefPtr<VxGenModelIntSet> VxGenModelBridgesMap::getBridgeCrossings(int32_t k) const {
    return setOrEmpty(crossings_, k);
}

int32_t VxGenModelMutableBridgesMap::addBridge(int32_t a, int32_t b, const VxGenModelPosition& positionA,
                                               const VxGenModelPosition& positionB) {
    // The new number equals the present count and so indexes bridgeStart_ and bridgeEnd_, which
    // grow by one per call.
    const int32_t k = bridgesCount_;
    // Adding the same pair again makes this lookup answer with the newer number.
    bridgeByCells_[VxGenModelUtils::generateMapKey(std::min(a, b), std::max(a, b))] = k;
    bridgeStart_.push_back(std::min(a, b));
    bridgeEnd_.push_back(std::max(a, b));
    if (a >= 0) setAt(cellBridges_, a).addValue(k);
    if (b >= 0) setAt(cellBridges_, b).addValue(k);

    constexpr int32_t unplaced = std::numeric_limits<int32_t>::min();
    const int32_t ra = positionA.getRow(), ca = positionA.getCol();
    const int32_t rb = positionB.getRow(), cb = positionB.getCol();
    // The minimum integer marks a coordinate that is not set, and walking from it would run
    // through billions of positions.
    const bool placed = ra != unplaced && ca != unplaced && rb != unplaced && cb != unplaced;
    if (placed && (ra == rb || ca == cb)) {
        const bool sameRow = ra == rb;
        const int64_t from = sameRow ? std::min(ca, cb) : std::min(ra, rb);
        const int64_t to = sameRow ? std::max(ca, cb) : std::max(ra, rb);
        // The 64-bit counter can step past the largest 32-bit coordinate without overflowing. Both
        // ends are included, so islands are found by position too.
        for (int64_t step = from; step <= to; ++step) {
            const int32_t row = sameRow ? ra : int32_t(step);
            const int32_t col = sameRow ? int32_t(step) : ca;
            auto& at = bridgesAtPosition_[VxGenModelPosition::mapKey(row, col)];
            if (!at) at = VxGenModelIntSet::create();
            at->addValue(k);
            // Two links over one inner position of the new link cross there.
            if (step > from && step < to && at->count() == 2) {
                // Say link 0 runs from (2, 1) to (2, 5) and link 1 from (0, 3) to (4, 3). Link 1
                // reaches (2, 3) at step 2, inside 0 to 4, finds link 0 there, and each is entered
                // in the other's set. At its own ends nothing is entered, so links meeting at a
                // shared island do not cross.
                const int32_t x = at->valueAtIndex(0), y = at->valueAtIndex(1);
                setAt(crossings_, x).addValue(y);
                setAt(crossings_, y).addValue(x);
            }
        }
    }
    bridgesCount_ += 1;
    return k;
}
