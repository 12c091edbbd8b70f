#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatRow.h"

// A grid element: "row" children, each inserted at its "y".
class VxGenFormatGrid : public engine::Ref {
public:
    using Rows = std::vector<engine::RefPtr<VxGenFormatRow>>;

    static engine::RefPtr<VxGenFormatGrid> create() { return engine::makeRef<VxGenFormatGrid>(); }

    virtual const Rows& getRows() const { return rows_; }
    // Reads every row, inserting each at position y; rows already held stay. A row
    // whose y lies outside 0 ... the number of rows held is rejected ("y").
    virtual bool fromXML(pugi::xml_node grid, std::string* error);
    // Writes the rows in order, renumbering their y to their positions.
    virtual bool toXML(pugi::xml_node grid);

private:
    Rows rows_;
};
