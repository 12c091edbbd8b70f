#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "generic/model/VxGenModelIntSet.h"
#include "generic/model/VxGenModelPosition.h"

// The straight links between two cells (the links of chain blocks): which cells each
// link joins, the grid positions it passes over, and which links cross each other.
// Out-of-range queries give -1 or a new empty set.
class VxGenModelBridgesMap : public engine::Ref {
public:
    // The bridge linking the two cells (either order), or -1.
    int32_t getBridgeIndex(int32_t a, int32_t b) const;
    // The first bridge over the position that starts or ends at the cell, or -1.
    int32_t getBridgeIndex(int32_t cell, const VxGenModelPosition* position) const;
    // The bridges passing over the position (a new empty set when none).
    engine::RefPtr<VxGenModelIntSet> getBridgesAt(int32_t row, int32_t col) const;
    engine::RefPtr<VxGenModelIntSet> getBridgesAt(const VxGenModelPosition* position) const;
    // The smaller / larger cell of bridge k, or -1.
    int32_t getBridgeStart(int32_t k) const;
    int32_t getBridgeEnd(int32_t k) const;
    // The bridges that start or end at the cell.
    engine::RefPtr<VxGenModelIntSet> getIslandBridges(int32_t cell) const;
    // The bridges that cross bridge k.
    engine::RefPtr<VxGenModelIntSet> getBridgeCrossings(int32_t k) const;
    int32_t getBridgesCount() const { return bridgesCount_; }

protected:
    int32_t bridgesCount_ = 0;
    std::vector<engine::RefPtr<VxGenModelIntSet>> cellBridges_;  // by cell index
    engine::OrderedMap<std::string, int32_t> bridgeByCells_;     // "min,max" -> bridge
    engine::OrderedMap<std::string, engine::RefPtr<VxGenModelIntSet>> bridgesAtPosition_;  // "row,col"
    std::vector<int32_t> bridgeStart_;
    std::vector<int32_t> bridgeEnd_;
    std::vector<engine::RefPtr<VxGenModelIntSet>> crossings_;  // by bridge index
};

// The fillable form, used while the board is built.
class VxGenModelMutableBridgesMap : public VxGenModelBridgesMap {
public:
    static engine::RefPtr<VxGenModelMutableBridgesMap> create() {
        return engine::makeRef<VxGenModelMutableBridgesMap>();
    }

    // Adds the link between cells a and b placed at the given grid positions and
    // returns its index. A link within one row or one column records the positions it
    // passes over (ends included) and the links it crosses; a diagonal link, or one
    // with an unplaced end (null position), records none.
    int32_t addBridge(int32_t a, int32_t b, const VxGenModelPosition& positionA,
                      const VxGenModelPosition& positionB);
    // The same, with the positions from board.getCellPosition(index), which returns a
    // pointer-like position (the board, or any stand-in with that operation).
    template <class Board>
    int32_t addBridge(int32_t a, int32_t b, Board& board) {
        auto pa = board.getCellPosition(a);
        auto pb = board.getCellPosition(b);
        return addBridge(a, b, pa ? *pa : *VxGenModelPosition::nullPosition(),
                         pb ? *pb : *VxGenModelPosition::nullPosition());
    }
};
