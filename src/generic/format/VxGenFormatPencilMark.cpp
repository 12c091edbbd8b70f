/*
 * Converts one pencil mark between its XML element and its fields, with the marks carried as
 * space-separated text.
 */
#include "generic/format/VxGenFormatPencilMark.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatPencilMark::fromXML(pugi::xml_node mark, std::string* error) {
    pugi::xml_attribute index = mark.attribute("index");
    if (!index) return VxGenFormatErrors::missing(error, "generic/format/VxGenFormatPencilMark", "index");
    index_ = index.as_int();
    // Missing text comes back from pugixml as "", never null, so it gives an empty list and not an
    // error.
    marks_ = VxGenFormatTokens::split(mark.text().get());
    return true;
}

bool VxGenFormatPencilMark::toXML(pugi::xml_node mark) const {
    mark.append_attribute("index").set_value(index_);
    mark.append_child(pugi::node_pcdata).set_value(VxGenFormatTokens::join(marks_).c_str());
    return true;
}
