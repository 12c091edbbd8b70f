#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatTokens.h"

// A block element: a group of cells with a type name, an optional sum and position.
// Blocks are only read, never written.
class VxGenFormatBlock : public engine::Ref {
public:
    static engine::RefPtr<VxGenFormatBlock> create() { return engine::makeRef<VxGenFormatBlock>(); }

    virtual const std::string& getType() const { return type_; }
    // The "sum" attribute, else "value", else -1.
    virtual int32_t getSum() const { return sum_; }
    virtual int32_t getX() const { return x_; }
    virtual int32_t getY() const { return y_; }
    // The cell tokens (cell indexes as text), in document order.
    virtual const VxGenFormatTokens::List& getCells() const { return cells_; }
    // Reads "type" (required), "sum"/"value", "x", "y" and the non-empty cell list.
    virtual bool fromXML(pugi::xml_node block, std::string* error);

protected:
    std::string type_;
    int32_t sum_ = -1;
    int32_t x_ = -1;
    int32_t y_ = -1;
    VxGenFormatTokens::List cells_;
};
