/*
 * Reads the two version numbers after one check for both attributes, so a failed check leaves the
 * earlier numbers unchanged.
 */
#include "generic/format/VxGenFormatVersion.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatVersion::fromXML(pugi::xml_node version, std::string* error) {
    if (!VxGenFormatErrors::requireAttributes(version, {"major", "minor"}, error, "generic/format/VxGenFormatVersion"))
        return false;
    major_ = version.attribute("major").as_int();
    minor_ = version.attribute("minor").as_int();
    return true;
}
