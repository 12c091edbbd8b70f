/*
 * Converts one grid row between its XML element and its fields, with the cells carried as
 * space-separated text.
 */
#include "generic/format/VxGenFormatRow.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatRow::fromXML(pugi::xml_node row, std::string* error) {
    if (pugi::xml_attribute y = row.attribute("y")) y_ = y.as_int(0);
    const char* text = row.text().get();
    // pugixml returns "" and not null for missing text, so testing the first character is enough.
    if (!*text) return VxGenFormatErrors::missing(error, "generic/format/VxGenFormatRow", "text()");
    cells_ = VxGenFormatTokens::split(text);
    return true;
}

bool VxGenFormatRow::toXML(pugi::xml_node row) const {
    row.append_attribute("y").set_value(y_);
    row.append_child(pugi::node_pcdata).set_value(VxGenFormatTokens::join(cells_).c_str());
    return true;
}
