#pragma once

#include <pugixml.hpp>

#include <string>

#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatData.h"
#include "generic/format/VxGenFormatHeader.h"

// The whole puzzle file: its "header" and, for a family record, its "data".
class VxGenFormatPuzzle : public engine::Ref {
public:
    VxGenFormatPuzzle() : header_(VxGenFormatHeader::create()) {}
    static engine::RefPtr<VxGenFormatPuzzle> create() { return engine::makeRef<VxGenFormatPuzzle>(); }

    // Null in the generic record; a family record creates its own at construction.
    virtual VxGenFormatData* getData() const { return data_.get(); }
    virtual VxGenFormatHeader* getHeader() const { return header_.get(); }
    // Reads the required "header" child of the root (the document's first element,
    // whatever its name).
    virtual bool fromXML(pugi::xml_node root, std::string* error);

protected:
    engine::RefPtr<VxGenFormatData> data_;
    engine::RefPtr<VxGenFormatHeader> header_;
};
