/*
 * Converts one path between its XML element and its fields, with the cell list carried as
 * space-separated text through VxGenFormatTokens.
 */
#include "generic/format/VxGenFormatPath.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatPath::fromXML(pugi::xml_node path, std::string* error) {
    pugi::xml_attribute color = path.attribute("color");
    if (!color) return VxGenFormatErrors::missing(error, "generic/format/VxGenFormatPath", "color");
    colorId_ = color.as_int();
    // Without the attribute the earlier id stays, which is -1 on a new record.
    if (pugi::xml_attribute id = path.attribute("id")) id_ = id.as_int();
    cells_ = VxGenFormatTokens::split(path.text().get());
    return true;
}

bool VxGenFormatPath::toXML(pugi::xml_node path) const {
    path.append_attribute("color").set_value(colorId_);
    path.append_attribute("id").set_value(id_);
    path.append_child(pugi::node_pcdata).set_value(VxGenFormatTokens::join(cells_).c_str());
    return true;
}
