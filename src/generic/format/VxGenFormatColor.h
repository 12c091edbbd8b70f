#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// A "color" of a palette: its position "id" and its "rgb" value written in hexadecimal.
class VxGenFormatColor : public engine::Ref {
public:
    static engine::RefPtr<VxGenFormatColor> create() { return engine::makeRef<VxGenFormatColor>(); }

    virtual int32_t getId() const { return id_; }
    // 0xRRGGBB.
    virtual int32_t getRgb() const { return rgb_; }
    virtual bool fromXML(pugi::xml_node color, std::string* error);

    // Hexadecimal text ("FF8000", "0xff8000") as an integer; digits beyond 32 bits saturate
    // to 0xFFFFFFFF; no digits reads as 0.
    static int32_t hexValue(const char* text);

private:
    int32_t id_ = -1;
    int32_t rgb_ = 0;
};
