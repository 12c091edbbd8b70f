#include "generic/format/VxGenFormatVersion.h"

#include "generic/format/VxGenFormatErrors.h"

namespace {
constexpr const char* kUnit = "generic/format/VxGenFormatVersion";
}

bool VxGenFormatVersion::fromXML(pugi::xml_node version, std::string* error) {
    pugi::xml_attribute major = version.attribute("major");
    if (!major) return VxGenFormatErrors::missing(error, kUnit, "major");
    pugi::xml_attribute minor = version.attribute("minor");
    if (!minor) return VxGenFormatErrors::missing(error, kUnit, "minor");
    major_ = major.as_int();
    minor_ = minor.as_int();
    return true;
}
