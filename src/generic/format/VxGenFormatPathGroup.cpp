/*
 * Reads and writes the path list through the shared VxGenFormatRecords templates, which call
 * fromXML or toXML on each path.
 */
#include "generic/format/VxGenFormatPathGroup.h"

#include "generic/format/VxGenFormatRecords.h"

bool VxGenFormatPathGroup::fromXML(pugi::xml_node group, std::string* error) {
    return VxGenFormatRecords::readChildren(group, "path", paths_, error);
}

bool VxGenFormatPathGroup::toXML(pugi::xml_node group) const {
    VxGenFormatRecords::writeChildren(group, "path", paths_);
    return true;
}
