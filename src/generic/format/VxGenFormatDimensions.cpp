#include "generic/format/VxGenFormatDimensions.h"

#include "generic/format/VxGenFormatErrors.h"

namespace {
constexpr const char* kUnit = "generic/format/VxGenFormatDimensions";
}

bool VxGenFormatDimensions::fromXML(pugi::xml_node dimensions, std::string* error) {
    pugi::xml_attribute width = dimensions.attribute("width");
    if (!width) return VxGenFormatErrors::missing(error, kUnit, "width");
    pugi::xml_attribute height = dimensions.attribute("height");
    if (!height) return VxGenFormatErrors::missing(error, kUnit, "height");
    width_ = width.as_int(0);
    height_ = height.as_int(0);
    return true;
}
