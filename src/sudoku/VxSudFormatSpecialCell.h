#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// A "specialCell": the cell "index" and its "type", "odd" or "even".
class VxSudFormatSpecialCell : public engine::Ref {
public:
    static engine::RefPtr<VxSudFormatSpecialCell> create() { return engine::makeRef<VxSudFormatSpecialCell>(); }

    virtual int32_t getIndex() const { return index_; }
    virtual void setIndex(int32_t index) { index_ = index; }
    virtual const std::string& getType() const { return type_; }
    // An absent element reads as success; the index is kept as soon as it is present.
    virtual bool fromXML(pugi::xml_node cell, std::string* error);

private:
    int32_t index_ = 0;
    std::string type_;
};
