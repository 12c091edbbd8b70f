/*
 * Tests the small value types and lookup maps of the puzzle model: grid positions, update
 * notifications, helper functions, and the maps of blocks and bridges. The map tests share one
 * pattern: they add entries, check that each gets the next index from 0, and then look the entries
 * up by index, type, cell or position. Lookups that find nothing must give a neutral value such as
 * -1, an empty set or null. The bridge tests pass a FakeBoard to addBridge, which supplies the
 * position of each cell.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "generic/model/VxGenModelBlocksMap.h"
#include "generic/model/VxGenModelBridgesMap.h"
#include "generic/model/VxGenModelPosition.h"
#include "generic/model/VxGenModelUpdateNotification.h"
#include "generic/model/VxGenModelUtils.h"

namespace {

using Ints = std::vector<int32_t>;

// Parses one block element. The document lives only during this call, so the block must not keep
// anything that belongs to it. EXPECT is used because ASSERT returns without a value and cannot
// stand in a function with a result; a bad document is recorded as a failure and the block is
// still returned.
engine::RefPtr<VxGenFormatBlock> readBlock(const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    auto block = VxGenFormatBlock::create();
    std::string error;
    EXPECT_TRUE(block->fromXML(doc.first_child(), &error)) << error;
    return block;
}

// Stands in for the board: cell index -> grid position.
struct FakeBoard {
    std::map<int32_t, std::pair<int32_t, int32_t>> places;
    // A cell without a place gives the shared null position instead of a null pointer, so the
    // caller can read its row and column.
    engine::RefPtr<VxGenModelPosition> getCellPosition(int32_t index) const {
        auto it = places.find(index);
        if (it == places.end()) return VxGenModelPosition::nullPosition();
        return VxGenModelPosition::create(it->second.first, it->second.second);
    }
};

TEST(VxGenModelPosition, ValuesKeysAndNull) {
    auto p = VxGenModelPosition::create();
    EXPECT_EQ(p->getRow(), -1);
    EXPECT_EQ(p->getCol(), -1);
    auto q = VxGenModelPosition::create(2, 5);
    // offset returns a new position, here (2 + 1, 5 - 2) = (3, 3), while add below changes the
    // object itself.
    auto moved = q->offset(1, -2);
    EXPECT_TRUE(moved->isEqualToPosition(3, 3));
    EXPECT_TRUE(q->isEqualToPosition(2, 5));  // offset leaves the original alone
    q->add(-2, 1);
    EXPECT_EQ(q->mapKey(), "0,6");
    EXPECT_EQ(VxGenModelPosition::mapKey(-1, 12), "-1,12");
    EXPECT_TRUE(q->isEqual(q->copy().get()));
    EXPECT_FALSE(q->isEqual(engine::Integer::create(0).get()));
    EXPECT_FALSE(q->isEqualToPosition(nullptr));
    // The null position is one shared object that can be recognised by its address. Its
    // coordinates are the smallest 32-bit value, which keeps it apart from a default position at
    // (-1, -1).
    VxGenModelPosition* null = VxGenModelPosition::nullPosition();
    EXPECT_EQ(null, VxGenModelPosition::nullPosition());
    EXPECT_EQ(null->getRow(), -2147483647 - 1);
    EXPECT_EQ(null->getCol(), -2147483647 - 1);
}

TEST(VxGenModelUpdateNotification, KeepsItsFields) {
    auto sender = engine::Integer::create(1);
    auto plain = VxGenModelUpdateNotification::create("modelboard_solved", sender.get());
    EXPECT_EQ(plain->getName(), "modelboard_solved");
    EXPECT_EQ(plain->getSender(), sender.get());
    EXPECT_EQ(plain->getCellIndex(), -1);
    EXPECT_FALSE(plain->getOldValue());
    EXPECT_FALSE(plain->getNewValue());
    auto cell = VxGenModelUpdateNotification::create("modelboard_cellChanged", sender.get(), 4, 0, -7);
    EXPECT_EQ(cell->getCellIndex(), 4);
    EXPECT_EQ(cell->getOldValue(), 0);
    EXPECT_EQ(cell->getNewValue(), -7);
    // The third reference is the one held by the local variable.
    EXPECT_EQ(sender->referenceCount(), 3u);  // both notifications retain the sender
}

TEST(VxGenModelUtils, KeysArraysEqualityAndBits) {
    EXPECT_EQ(VxGenModelUtils::generateMapKey(-4), "-4");
    EXPECT_EQ(VxGenModelUtils::generateMapKey(1, 2), "1,2");
    EXPECT_EQ(VxGenModelUtils::generateMapKey(1, 2, 3), "1,2,3");

    std::vector<engine::RefPtr<VxGenModelPosition>> array;
    // Inserting at 3 into an empty array first fills slots 0 to 2 with null, which gives four
    // elements. A negative index is ignored, as the last insertion shows.
    VxGenModelUtils::safeArrayInsertObject(array, VxGenModelPosition::create(1, 1), 3);
    ASSERT_EQ(array.size(), 4u);
    EXPECT_FALSE(VxGenModelUtils::safeArrayObjectAtIndex(array, 1));  // padded slot
    EXPECT_TRUE(VxGenModelUtils::safeArrayObjectAtIndex(array, 3));
    EXPECT_FALSE(VxGenModelUtils::safeArrayObjectAtIndex(array, 4));
    EXPECT_FALSE(VxGenModelUtils::safeArrayObjectAtIndex(array, -1));
    VxGenModelUtils::safeArrayInsertObject(array, VxGenModelPosition::create(), -1);
    EXPECT_EQ(array.size(), 4u);

    auto five = engine::Integer::create(5);
    auto otherFive = engine::Integer::create(5);
    // Two nulls count as unequal, and so do two empty optionals below. Code that looks for a
    // change must handle the case where both sides are missing itself.
    EXPECT_FALSE(VxGenModelUtils::isObjectsEqual(static_cast<engine::Ref*>(nullptr), nullptr));
    EXPECT_TRUE(VxGenModelUtils::isObjectsEqual(five.get(), otherFive.get()));
    EXPECT_FALSE(VxGenModelUtils::isObjectsEqual(five.get(), engine::Integer::create(6).get()));
    EXPECT_FALSE(VxGenModelUtils::isObjectsEqual(five.get(), engine::String::create("5").get()));
    EXPECT_TRUE(VxGenModelUtils::isObjectsEqual(engine::String::create("a").get(), engine::String::create("a").get()));
    EXPECT_TRUE(VxGenModelUtils::isObjectsEqual(VxGenModelPosition::create(1, 2).get(),
                                                VxGenModelPosition::create(1, 2).get()));
    auto set = VxGenModelIntSet::create({1});
    // Integers, strings and positions compare by value, but index sets compare by identity here,
    // so equal members are not enough.
    EXPECT_FALSE(VxGenModelUtils::isObjectsEqual(set.get(), VxGenModelIntSet::create({1}).get()));
    EXPECT_TRUE(VxGenModelUtils::isObjectsEqual(set.get(), set.get()));
    EXPECT_FALSE(VxGenModelUtils::isObjectsEqual(std::nullopt, std::nullopt));
    EXPECT_TRUE(VxGenModelUtils::isObjectsEqual(std::optional<int32_t>(5), std::optional<int32_t>(5)));

    EXPECT_EQ(VxGenModelUtils::createArrayFromIndexSet(VxGenModelIntSet::create({9, 2}).get()), (Ints{2, 9}));
    EXPECT_TRUE(VxGenModelUtils::createArrayFromIndexSet(nullptr).empty());
    EXPECT_TRUE(VxGenModelUtils::isArrayOfIntsHasValue({1, 4}, 4));
    EXPECT_FALSE(VxGenModelUtils::isArrayOfIntsHasValue({1, 4}, 2));

    // The table is filled before the first count. The values below spread their bits: 42 is 32 + 8
    // + 2, and 0x01010101 has one bit in each of its four bytes.
    VxGenModelUtils::initBitsCountingTable();
    EXPECT_EQ(VxGenModelUtils::countSetBits(0), 0);
    EXPECT_EQ(VxGenModelUtils::countSetBits(42), 3);
    EXPECT_EQ(VxGenModelUtils::countSetBits(0x7fffffff), 31);
    EXPECT_EQ(VxGenModelUtils::countSetBits(0x01010101), 4);
}

TEST(VxGenModelBlocksMap, IndexesBlocksByTypeAndKey) {
    auto map = VxGenModelMutableBlocksMap::create();
    // The temporary block pointer is released at the end of each statement, so the map must hold
    // on to what the later lookups need.
    EXPECT_EQ(map->addBlock(readBlock("<block type='row' y='0'>0 1 2</block>").get()), 0);
    EXPECT_EQ(map->addBlock(readBlock("<block type='sum' sum='12' x='3' y='4'>5 6 7 8</block>").get()), 1);
    EXPECT_EQ(map->addBlock(readBlock("<block type='row'>3 4</block>").get()), 2);
    EXPECT_EQ(map->blocksByType("row")->values(), (Ints{0, 2}));
    EXPECT_EQ(map->blocksByType("box")->count(), 0);
    // The key is x, y and type, with -1 for a missing coordinate. This block has y='0' and no x.
    EXPECT_EQ(map->blockKeyByIndex(0), "-1,0,row");
    EXPECT_EQ(map->blockKeyByIndex(1), "3,4,sum");
    EXPECT_EQ(map->getLongestBlock(), 4);
    EXPECT_EQ(map->blockSumByIndex(1), 12);
    // A block without a sum gives -1, while an index without a block gives 0 further down.
    EXPECT_EQ(map->blockSumByIndex(0), -1);
    EXPECT_EQ(map->blockLenghtByIndex(2), 2);
    ASSERT_NE(map->blockCellsByIndex(2), nullptr);
    EXPECT_EQ(*map->blockCellsByIndex(2), (std::vector<std::string>{"3", "4"}));
    // Out of range: neutral values.
    EXPECT_EQ(map->blockCellsByIndex(3), nullptr);
    EXPECT_EQ(map->blockCellsByIndex(-1), nullptr);
    EXPECT_EQ(map->blockLenghtByIndex(3), 0);
    EXPECT_EQ(map->blockSumByIndex(-1), 0);
    EXPECT_EQ(map->blockByIndex(3), nullptr);
    EXPECT_EQ(map->blockKeyByIndex(9), "");
}

TEST(VxGenModelBridgesMap, RecordsPositionsAndCrossings) {
    // A 4 x 4 grid with cell index = row * 4 + col.
    FakeBoard board;
    for (int32_t i = 0; i < 16; ++i) board.places[i] = {i / 4, i % 4};
    auto map = VxGenModelMutableBridgesMap::create();
    // The ends are given as 7, 4 but stored with the smaller cell first, so the start is 4 and the
    // end is 7. Lookup by two cells works in either order.
    EXPECT_EQ(map->addBridge(7, 4, board), 0);   // row 1, columns 0 ... 3
    EXPECT_EQ(map->addBridge(1, 13, board), 1);  // column 1, rows 0 ... 3: crosses bridge 0 at (1, 1)
    EXPECT_EQ(map->addBridge(2, 6, board), 2);   // column 2, rows 0 ... 1: ends on bridge 0's row, no crossing
    // A link that is not along a row or column still takes an index and counts as a bridge. The
    // same holds for the unplaced end below: cell 99 is listed with bridge 4 although no position
    // is recorded.
    EXPECT_EQ(map->addBridge(0, 5, board), 3);   // diagonal: no positions
    EXPECT_EQ(map->addBridge(3, 99, board), 4);  // unplaced end: no positions

    EXPECT_EQ(map->getBridgesCount(), 5);
    EXPECT_EQ(map->getBridgeStart(0), 4);
    EXPECT_EQ(map->getBridgeEnd(0), 7);
    EXPECT_EQ(map->getBridgeStart(5), -1);
    EXPECT_EQ(map->getBridgeEnd(-1), -1);
    EXPECT_EQ(map->getBridgeIndex(4, 7), 0);
    EXPECT_EQ(map->getBridgeIndex(7, 4), 0);
    EXPECT_EQ(map->getBridgeIndex(4, 5), -1);

    EXPECT_EQ(map->getBridgesAt(1, 1)->values(), (Ints{0, 1}));
    EXPECT_EQ(map->getBridgesAt(1, 2)->values(), (Ints{0, 2}));
    EXPECT_EQ(map->getBridgesAt(3, 1)->values(), (Ints{1}));
    EXPECT_EQ(map->getBridgesAt(1, 0)->values(), (Ints{0}));
    EXPECT_EQ(map->getBridgesAt(2, 2)->count(), 0);
    // A crossing is recorded for both links, although it is found only when the later one is
    // added.
    EXPECT_EQ(map->getBridgeCrossings(0)->values(), (Ints{1}));
    EXPECT_EQ(map->getBridgeCrossings(1)->values(), (Ints{0}));
    EXPECT_EQ(map->getBridgeCrossings(2)->count(), 0);
    EXPECT_EQ(map->getBridgeCrossings(3)->count(), 0);
    EXPECT_EQ(map->getBridgeCrossings(40)->count(), 0);

    EXPECT_EQ(map->getIslandBridges(4)->values(), (Ints{0}));
    EXPECT_EQ(map->getIslandBridges(99)->values(), (Ints{4}));
    EXPECT_EQ(map->getIslandBridges(8)->count(), 0);
    EXPECT_EQ(map->getIslandBridges(-3)->count(), 0);

    auto at11 = VxGenModelPosition::create(1, 1);
    // Finds the link that has the given cell as an end and passes through the position. Cell 2
    // belongs only to link 2, which covers (0, 2) and (1, 2), so (1, 1) gives -1.
    EXPECT_EQ(map->getBridgeIndex(13, at11.get()), 1);
    EXPECT_EQ(map->getBridgeIndex(4, at11.get()), 0);
    EXPECT_EQ(map->getBridgeIndex(2, at11.get()), -1);
    EXPECT_EQ(map->getBridgeIndex(2, static_cast<const VxGenModelPosition*>(nullptr)), -1);
}

TEST(VxGenModelBridgesMap, CrossingNeedsExactlyTwoLinksInsideTheNewLink) {
    // Three parallel column links, then row links across them. Only positions strictly
    // inside the new link count, whatever role the position plays for the older link.
    FakeBoard board;
    for (int32_t i = 0; i < 25; ++i) board.places[i] = {i / 5, i % 5};
    auto map = VxGenModelMutableBridgesMap::create();
    map->addBridge(1, 21, board);   // column 1
    map->addBridge(2, 22, board);   // column 2
    map->addBridge(3, 23, board);   // column 3
    // At (0, 1) the new link passes over the first cell of link 0, and that counts because the
    // position is inside the new link. At (0, 2) it meets the first cell of link 1 with its own
    // end, which does not count, so its crossings are {0}.
    map->addBridge(0, 2, board);    // row 0, (0, 0) ... (0, 2): (0, 1) inside, (0, 2) an end
    map->addBridge(10, 14, board);  // row 2: inside positions (2, 1), (2, 2), (2, 3)
    map->addBridge(22, 24, board);  // row 4, (4, 2) ... (4, 4): (4, 3) inside
    EXPECT_EQ(map->getBridgeCrossings(3)->values(), (Ints{0}));
    EXPECT_EQ(map->getBridgeCrossings(4)->values(), (Ints{0, 1, 2}));
    EXPECT_EQ(map->getBridgeCrossings(5)->values(), (Ints{2}));
    EXPECT_EQ(map->getBridgeCrossings(0)->values(), (Ints{3, 4}));
    // Link 1 touches links 3 and 5 only at their ends, which leaves the crossing with link 4 at
    // (2, 2).
    EXPECT_EQ(map->getBridgeCrossings(1)->values(), (Ints{4}));
}

}  // namespace
