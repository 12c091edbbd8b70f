#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatColor.h"

// A palette element: "size" and exactly that many "color" children, each at its id.
class VxGenFormatPalette : public engine::Ref {
public:
    using Colors = std::vector<engine::RefPtr<VxGenFormatColor>>;

    static engine::RefPtr<VxGenFormatPalette> create() { return engine::makeRef<VxGenFormatPalette>(); }

    virtual int32_t getSize() const { return size_; }
    virtual const Colors& getColors() const { return colors_; }
    // Fails without an error text when the number of colours differs from size; a
    // colour whose id lies outside 0 ... the number of colours read is rejected ("id").
    virtual bool fromXML(pugi::xml_node palette, std::string* error);

private:
    int32_t size_ = 0;
    Colors colors_;
};
