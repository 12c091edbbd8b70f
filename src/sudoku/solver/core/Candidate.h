#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "generic/model/VxGenModelIntSet.h"

// One candidate digit of one cell: a removed candidate of a hint, or a chain node (a
// group node stands for the digit in any of its group cells).
class Candidate : public engine::Ref {
public:
    Candidate() = default;
    Candidate(int32_t cell, int32_t value) : cell(cell), value(value) {}
    Candidate(const Candidate& other) = default;
    Candidate& operator=(const Candidate& other) = default;

    static engine::RefPtr<Candidate> create() { return engine::makeRef<Candidate>(); }
    static engine::RefPtr<Candidate> create(int32_t cell, int32_t value) {
        return engine::makeRef<Candidate>(cell, value);
    }
    // A copy of all four fields, group cells included.
    engine::RefPtr<Candidate> clone() const { return engine::makeRef<Candidate>(*this); }

    // Same cell, value and group flag; groups also need equal group cells.
    bool isEqual(const Candidate* other) const;
    // "5[12]": the value, then the cell.
    std::string description() const;
    // The order of removed candidates: cell * 1000 + value.
    int32_t sortKey() const { return cell * 1000 + value; }

    int32_t cell = -1;
    int32_t value = -1;
    bool isGroup = false;
    VxGenModelIntSet groupCells;
};
