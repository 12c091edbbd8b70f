#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "sudoku/solver/core/Candidate.h"

// Base of the technique records that explain a reduction (subsets, wings, chains, the
// trial search). Records compare by their own fields, so the same pattern found twice
// is reported once.
class AdvancedTechnique : public engine::Ref {
public:
    ~AdvancedTechnique() override = default;

    // Identity unless the record class compares its fields.
    virtual bool isEqual(const AdvancedTechnique* other) const { return other == this; }
    virtual std::string description() const { return std::string(); }

    // The candidates a cage technique removes; empty for every other record.
    std::vector<engine::RefPtr<Candidate>> candidates;
};
