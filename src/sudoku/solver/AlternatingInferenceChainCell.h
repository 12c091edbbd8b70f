#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "sudoku/solver/Candidate.h"

class VxGenModelBoard;

// A cell's grid position as the hint panel writes it: the column as a capital letter
// ('A' for the first), then the row counted from 1 ("C4"). Empty for an unplaced cell.
std::string indexToStrPos(int32_t cell, const VxGenModelBoard* board);

// A node of an alternating inference chain: a candidate (or a group of candidates of one
// digit) asserted on or off.
class AlternatingInferenceChainCell : public engine::Ref {
public:
    AlternatingInferenceChainCell() = default;
    AlternatingInferenceChainCell(engine::RefPtr<Candidate> candidate, bool isOn)
        : candidate(std::move(candidate)), isOn(isOn) {}

    static engine::RefPtr<AlternatingInferenceChainCell> create(engine::RefPtr<Candidate> candidate, bool isOn) {
        return engine::makeRef<AlternatingInferenceChainCell>(std::move(candidate), isOn);
    }

    // Equal unique ids when both are registered; otherwise the same sign and equal
    // candidates.
    bool isEqual(const AlternatingInferenceChainCell* other) const;
    // "+5[12]", "-5[12,14]", "+5[12,13,14]", "-5[12..(4)..20]".
    std::string description() const;
    // The same shapes with grid positions: "+5[A2]".
    std::string detailsDescription(const VxGenModelBoard* board) const;

    // Index in the search's node list once registered, else -1.
    int32_t uniqueId = -1;
    // For a group: isGroup set, groupCells its cells, cell the first of them.
    engine::RefPtr<Candidate> candidate = Candidate::create();
    // The node asserts the candidate true (set) or false (clear).
    bool isOn = false;
};
