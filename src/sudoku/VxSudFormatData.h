#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "generic/format/VxGenFormatData.h"
#include "generic/format/VxGenFormatGrid.h"
#include "generic/format/VxGenFormatTokens.h"
#include "sudoku/VxSudFormatBlock.h"
#include "sudoku/VxSudFormatSpecialCell.h"

// The Sudoku "data" section of the puzzle file: the solution with the givens negated
// ("source", one token per cell in cell-index order), the grid placement (token j of
// row i is the cell at (i, j), negative for no cell), the blocks and the odd/even cells.
// Run VxSudFormatLimits::checkData before building a board from it.
class VxSudFormatData : public VxGenFormatData {
public:
    using Blocks = std::vector<engine::RefPtr<VxSudFormatBlock>>;
    using SpecialCells = std::vector<engine::RefPtr<VxSudFormatSpecialCell>>;

    VxSudFormatData() : placement_(VxGenFormatGrid::create()) {}
    static engine::RefPtr<VxSudFormatData> create() { return engine::makeRef<VxSudFormatData>(); }

    // Reads "source", "placement", the blocks, the special cells, then "dimensions".
    bool fromXML(pugi::xml_node data, std::string* error) override;
    virtual const VxGenFormatTokens::List& getSource() const { return source_; }
    virtual void setSource(VxGenFormatTokens::List source) { source_ = std::move(source); }
    virtual VxGenFormatGrid* getPlacement() const { return placement_.get(); }
    virtual const Blocks& getBlocks() const { return blocks_; }
    virtual void setBlocks(Blocks blocks) { blocks_ = std::move(blocks); }
    virtual const SpecialCells& getSpecialCells() const { return specialCells_; }
    virtual void setSpecialCells(SpecialCells cells) { specialCells_ = std::move(cells); }

private:
    VxGenFormatTokens::List source_;
    engine::RefPtr<VxGenFormatGrid> placement_;
    Blocks blocks_;
    SpecialCells specialCells_;
};
