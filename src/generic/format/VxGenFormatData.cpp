/*
 * Hands the dimensions child to the record made by the constructor, so a second read refills that
 * same object.
 */
#include "generic/format/VxGenFormatData.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatData::fromXML(pugi::xml_node data, std::string* error) {
    pugi::xml_node dimensions = data.child("dimensions");
    if (!dimensions) return VxGenFormatErrors::missing(error, "generic/format/VxGenFormatData", "dimensions");
    return dimensions_->fromXML(dimensions, error);
}
