#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatTokens.h"

// A "row" of a grid: its position "y" and one token per column.
class VxGenFormatRow : public engine::Ref {
public:
    VxGenFormatRow() = default;
    explicit VxGenFormatRow(VxGenFormatTokens::List cells) : cells_(std::move(cells)) {}
    static engine::RefPtr<VxGenFormatRow> create() { return engine::makeRef<VxGenFormatRow>(); }
    static engine::RefPtr<VxGenFormatRow> create(VxGenFormatTokens::List cells) {
        return engine::makeRef<VxGenFormatRow>(std::move(cells));
    }

    virtual int32_t getY() const { return y_; }
    virtual void setY(int32_t y) { y_ = y; }
    virtual const VxGenFormatTokens::List& getCells() const { return cells_; }
    virtual void setCells(VxGenFormatTokens::List cells) { cells_ = std::move(cells); }
    // Reads "y" when present and the required non-empty text.
    virtual bool fromXML(pugi::xml_node row, std::string* error);
    // Writes "y" and the joined cells.
    virtual bool toXML(pugi::xml_node row) const;

private:
    int32_t y_ = -1;
    VxGenFormatTokens::List cells_;
};
