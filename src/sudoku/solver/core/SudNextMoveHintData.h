#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/base/Ref.h"
#include "generic/model/VxGenModelIntSet.h"
#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/Candidate.h"
#include "sudoku/solver/core/Reduction.h"
#include "sudoku/solver/core/SudChainLink.h"
#include "sudoku/solver/core/SudSolutionTechniqueType.h"

// Cell -> candidate mask in the order added, kept in a vector: an empty one allocates
// nothing (a placement's record has none).
using SudHintPatternMap = tsl::ordered_map<int32_t, int32_t, std::hash<int32_t>, std::equal_to<int32_t>,
                                           std::allocator<std::pair<int32_t, int32_t>>,
                                           std::vector<std::pair<int32_t, int32_t>>>;

// The one record that leaves the solver: a placement found by a simple step, or the
// candidate eliminations of one reduction. The board model ranks, keeps and commits it.
class SudNextMoveHintData : public engine::Ref {
public:
    static engine::RefPtr<SudNextMoveHintData> create() { return engine::makeRef<SudNextMoveHintData>(); }

    // Stores the rank group (simple steps 1 to 6, eliminations 10, 20, ... 80) in
    // category and returns the advanced group.
    int32_t convertTypeToCategory();
    // The category of a hint of these types whose category was previous.
    static int32_t categoryOf(int32_t type, int32_t advancedType, int32_t previous);
    // The rank group of an advanced technique; 0 for any other number.
    static int32_t advancedCategory(int32_t type);
    // The display name of a technique: localised through the host, the English text
    // when the host has no translation, "Not found" for a number outside the table.
    static std::string solutionTypeName(int32_t type);
    // Diagnostic text.
    std::string description() const;

    bool isElimination() const { return removedCandidates.has_value(); }
    // Every field back as a new record has it (the object stays, with its reference count).
    void clear();

    // Rank key given by the board model; the solver never sets it.
    int32_t moveId = -1;
    // The cell to fill, or for an elimination the cell of the first removed candidate.
    int32_t cell = -1;
    // The digit to place; 0 for an elimination.
    int32_t value = 0;
    // Unique id of the block that explains a simple step; -1 for an elimination.
    int32_t block = -1;
    int32_t category = 0;
    // Distance from the selected cell, set by the board model.
    int32_t distance = 0;
    SudSolutionTechniqueType type = SudSolutionTechniqueNotFound;
    // Cells whose digits justify a simple step, in the order found.
    std::optional<std::vector<int32_t>> reasonCells;
    // Unique ids of the blocks through which the reason cells act.
    engine::RefPtr<VxGenModelIntSet> reasonBlocks;
    // The technique of an elimination; 0 for simple steps.
    SudSolutionTechniqueType advancedType = SudSolutionTechniqueNotFound;
    // Unique ids of the pattern's blocks.
    VxGenModelIntSet blocks;
    // Cell -> candidate mask of the pattern's own candidates.
    SudHintPatternMap patternCandidates;
    // The eliminated candidates, highest cell * 1000 + value first; present only for an
    // elimination.
    std::optional<std::vector<engine::RefPtr<Candidate>>> removedCandidates;
    // The chain written out, or null.
    engine::RefPtr<engine::String> details;
    // The chain's links in chain order, for drawing it on the board (chains only).
    SudChainLinks chainLinks;
    // The technique's own record (pivot, chain, cage arithmetic, ...), read by the words
    // that explain the hint; null for simple steps.
    engine::RefPtr<AdvancedTechnique> technique;
    // The blocks of a simple step's reasoning in the order its explanation names them
    // (Eliminating numbers: the cross block, the block the digit is locked in, the block
    // of the last ruled out cell); empty when reasonBlocks says enough.
    std::vector<int32_t> explainBlocks;
};
