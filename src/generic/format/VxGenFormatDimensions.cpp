/*
 * Reads the width and height once both attributes are known to exist; their values are not
 * checked, so zero or negative sizes are stored as read.
 */
#include "generic/format/VxGenFormatDimensions.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatDimensions::fromXML(pugi::xml_node dimensions, std::string* error) {
    if (!VxGenFormatErrors::requireAttributes(dimensions, {"width", "height"}, error,
                                              "generic/format/VxGenFormatDimensions"))
        return false;
    width_ = dimensions.attribute("width").as_int(0);
    height_ = dimensions.attribute("height").as_int(0);
    return true;
}
