#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// A colour-hint element: a position "x", "y" and a colour id "color", all required.
class VxGenFormatColorHint : public engine::Ref {
public:
    static engine::RefPtr<VxGenFormatColorHint> create() { return engine::makeRef<VxGenFormatColorHint>(); }

    virtual int32_t getX() const { return x_; }
    virtual int32_t getY() const { return y_; }
    virtual int32_t getColor() const { return color_; }
    virtual bool fromXML(pugi::xml_node hint, std::string* error);

private:
    int32_t x_ = -1;
    int32_t y_ = -1;
    int32_t color_ = 0;
};
