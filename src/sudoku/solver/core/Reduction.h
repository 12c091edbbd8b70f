#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "generic/model/VxGenModelIntSet.h"
#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/SudChainLink.h"
#include "sudoku/solver/core/SudSolutionTechniqueType.h"

// An insertion-ordered map whose entries are kept in a vector: an empty one allocates
// nothing (the searches make and drop many small ones).
template <class Key, class Value>
using SudVectorMap = tsl::ordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>, std::allocator<std::pair<Key, Value>>,
                                      std::vector<std::pair<Key, Value>>>;
// Cell index -> integer (a candidate mask or a digit), in insertion order.
using SudCellIntMap = SudVectorMap<int32_t, int32_t>;
// Cell index -> its candidate set before a change, in insertion order.
using SudChangedCells = SudVectorMap<int32_t, engine::RefPtr<VxGenModelIntSet>>;

// One elimination pattern found by an advanced technique; applyReduction turns it into
// removed candidates.
class Reduction : public engine::Ref {
public:
    static engine::RefPtr<Reduction> create() { return engine::makeRef<Reduction>(); }

    // Same type and equal records; without a record, only the same reduction.
    bool isEqual(const Reduction* other) const;
    std::string description() const;

    SudSolutionTechniqueType type = SudSolutionTechniqueNotFound;
    // Unique ids of the blocks the pattern uses.
    VxGenModelIntSet blocks;
    // Block unique id (or the dummy key 0) -> what to remove there; the content depends
    // on the technique (an empty map for a dummy entry).
    SudVectorMap<int32_t, SudCellIntMap> targets;
    // Cells of the pattern itself, never eliminated from (fish and wings).
    VxGenModelIntSet patternCells;
    // Fish only: eliminations run along rows (the base lines are columns).
    bool alongRows = false;
    // Cell -> candidate mask of the pattern's own candidates.
    SudCellIntMap patternCandidates;
    // After a successful application: each changed cell's candidates before the change.
    SudChangedCells changedCells;
    engine::RefPtr<AdvancedTechnique> technique;
    // The chain written out, or null.
    engine::RefPtr<engine::String> details;
    // The chain's links in chain order (chains only).
    SudChainLinks chainLinks;
};
