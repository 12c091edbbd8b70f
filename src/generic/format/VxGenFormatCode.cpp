#include "generic/format/VxGenFormatCode.h"

#include "generic/format/VxGenFormatErrors.h"

namespace {
constexpr const char* kUnit = "generic/format/VxGenFormatCode";
}

bool VxGenFormatCode::fromXML(pugi::xml_node code, std::string* error) {
    pugi::xml_attribute family = code.attribute("family");
    if (!family) return VxGenFormatErrors::missing(error, kUnit, "family");
    pugi::xml_attribute variant = code.attribute("variant");
    if (!variant) return VxGenFormatErrors::missing(error, kUnit, "variant");
    pugi::xml_attribute model = code.attribute("model");
    if (!model) return VxGenFormatErrors::missing(error, kUnit, "model");
    family_ = family.value();
    variant_ = variant.value();
    model_ = model.value();
    return true;
}
