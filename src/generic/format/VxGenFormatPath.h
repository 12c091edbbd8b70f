#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatTokens.h"

// A "path" of a path group: its colour id "color" (required), "id" and its cells in order.
class VxGenFormatPath : public engine::Ref {
public:
    static engine::RefPtr<VxGenFormatPath> create() { return engine::makeRef<VxGenFormatPath>(); }

    virtual int32_t getId() const { return id_; }
    virtual void setId(int32_t id) { id_ = id; }
    virtual int32_t getColorId() const { return colorId_; }
    virtual void setColorId(int32_t colorId) { colorId_ = colorId; }
    virtual const VxGenFormatTokens::List& getCells() const { return cells_; }
    virtual void setCells(VxGenFormatTokens::List cells) { cells_ = std::move(cells); }
    virtual bool fromXML(pugi::xml_node path, std::string* error);
    // Writes "color", "id" and the joined cells.
    virtual bool toXML(pugi::xml_node path) const;

private:
    int32_t id_ = -1;
    int32_t colorId_ = -1;
    VxGenFormatTokens::List cells_;
};
