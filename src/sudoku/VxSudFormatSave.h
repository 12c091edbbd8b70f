#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "generic/format/VxGenFormatPencilMark.h"
#include "generic/format/VxGenFormatSave.h"
#include "generic/format/VxGenFormatTokens.h"
#include "sudoku/VxSudFormatExcludedCombinations.h"

// The Sudoku progress record: the generic header plus "data" with the current values
// ("source", one token per cell: givens negative, empty 0), the pencil marks, the
// excluded marks and the excluded cage combinations. Run VxSudFormatLimits::checkSave
// before building a board from it.
class VxSudFormatSave : public VxGenFormatSave {
public:
    using PencilMarks = std::vector<engine::RefPtr<VxGenFormatPencilMark>>;
    using Combinations = std::vector<engine::RefPtr<VxSudFormatExcludedCombinations>>;

    static engine::RefPtr<VxSudFormatSave> create() { return engine::makeRef<VxSudFormatSave>(); }

    // The header, then the required "data" and its "source"; an empty root reads as success.
    bool fromXML(pugi::xml_node root, std::string* error) override;
    // The header, then "source" and each non-empty list; false only when the source
    // text cannot be stored.
    bool toXML(pugi::xml_node root) override;

    virtual const VxGenFormatTokens::List& getSource() const { return source_; }
    virtual void setSource(VxGenFormatTokens::List source) { source_ = std::move(source); }
    virtual const PencilMarks& getPencilMarks() const { return pencilMarks_; }
    virtual void setPencilMarks(PencilMarks marks) { pencilMarks_ = std::move(marks); }
    virtual const PencilMarks& getExcludedPencilMarks() const { return excludedPencilMarks_; }
    virtual void setExcludedPencilMarks(PencilMarks marks) { excludedPencilMarks_ = std::move(marks); }
    virtual const Combinations& getExcludedBlockCombinations() const { return excludedBlockCombinations_; }
    virtual void setExcludedBlockCombinations(Combinations combinations) {
        excludedBlockCombinations_ = std::move(combinations);
    }

private:
    VxGenFormatTokens::List source_;
    PencilMarks pencilMarks_;
    PencilMarks excludedPencilMarks_;
    Combinations excludedBlockCombinations_;
};
