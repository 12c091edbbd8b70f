#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "generic/format/VxGenFormatBlock.h"

// A Sudoku "block": the generic block plus, for "chain" blocks, the links ("edges"),
// each two cell indexes joined by "-".
class VxSudFormatBlock : public VxGenFormatBlock {
public:
    static engine::RefPtr<VxSudFormatBlock> create() { return engine::makeRef<VxSudFormatBlock>(); }

    virtual const VxGenFormatTokens::List& getEdges() const { return edges_; }
    virtual void setEdges(VxGenFormatTokens::List edges) { edges_ = std::move(edges); }
    // An absent element reads as success with nothing read; "edges" is required for
    // "chain" blocks only.
    bool fromXML(pugi::xml_node block, std::string* error) override;

    // The two cells of a link token such as "12-13"; false unless it is exactly two
    // non-empty parts.
    static bool edgeCells(const std::string& edge, int32_t* a, int32_t* b);

private:
    VxGenFormatTokens::List edges_;
};
