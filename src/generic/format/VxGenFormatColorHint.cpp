/*
 * Fills a colour hint from its three attributes once all are present; the numbers are stored
 * without a range check.
 */
#include "generic/format/VxGenFormatColorHint.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatColorHint::fromXML(pugi::xml_node hint, std::string* error) {
    if (!VxGenFormatErrors::requireAttributes(hint, {"x", "y", "color"}, error, "generic/format/VxGenFormatColorHint"))
        return false;
    x_ = hint.attribute("x").as_int();
    y_ = hint.attribute("y").as_int();
    color_ = hint.attribute("color").as_int();
    return true;
}
