#include "generic/format/VxGenFormatColorHint.h"

#include "generic/format/VxGenFormatErrors.h"

namespace {
constexpr const char* kUnit = "generic/format/VxGenFormatColorHint";
}

bool VxGenFormatColorHint::fromXML(pugi::xml_node hint, std::string* error) {
    pugi::xml_attribute x = hint.attribute("x");
    if (!x) return VxGenFormatErrors::missing(error, kUnit, "x");
    pugi::xml_attribute y = hint.attribute("y");
    if (!y) return VxGenFormatErrors::missing(error, kUnit, "y");
    pugi::xml_attribute color = hint.attribute("color");
    if (!color) return VxGenFormatErrors::missing(error, kUnit, "color");
    x_ = x.as_int();
    y_ = y.as_int();
    color_ = color.as_int();
    return true;
}
