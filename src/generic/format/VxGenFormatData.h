#pragma once

#include <pugixml.hpp>

#include <string>

#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatDimensions.h"

// Base of a family's "data" section: the board's dimensions.
class VxGenFormatData : public engine::Ref {
public:
    VxGenFormatData() : dimensions_(VxGenFormatDimensions::create()) {}
    static engine::RefPtr<VxGenFormatData> create() { return engine::makeRef<VxGenFormatData>(); }

    virtual VxGenFormatDimensions* getDimensions() const { return dimensions_.get(); }
    // Reads the required "dimensions" child.
    virtual bool fromXML(pugi::xml_node data, std::string* error);

private:
    engine::RefPtr<VxGenFormatDimensions> dimensions_;
};
