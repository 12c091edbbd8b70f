/*
 * Reads a block element into its type, sum, position and cell tokens.
 */
#include "generic/format/VxGenFormatBlock.h"

#include "generic/format/VxGenFormatErrors.h"

namespace {
constexpr const char* kUnit = "generic/format/VxGenFormatBlock";
}

bool VxGenFormatBlock::fromXML(pugi::xml_node block, std::string* error) {
    pugi::xml_attribute type = block.attribute("type");
    if (!type) return VxGenFormatErrors::missing(error, kUnit, "type");
    type_ = type.value();
    // With both sum="12" and value="5" the result is 12; with neither, the field keeps what it
    // held.
    if (pugi::xml_attribute sum = block.attribute("sum"))
        sum_ = sum.as_int(-1);
    else if (pugi::xml_attribute value = block.attribute("value"))
        sum_ = value.as_int(-1);
    if (pugi::xml_attribute x = block.attribute("x")) x_ = x.as_int(-1);
    if (pugi::xml_attribute y = block.attribute("y")) y_ = y.as_int(-1);
    const char* text = block.text().get();
    // The fields above are already replaced when this check fails.
    if (!*text) return VxGenFormatErrors::missing(error, kUnit, "text()");
    cells_ = VxGenFormatTokens::split(text);
    return true;
}
