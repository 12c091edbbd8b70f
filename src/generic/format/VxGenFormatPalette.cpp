/*
 * Reads a palette whose colour ids must run 0, 1, 2 and so on, so that a colour's id is also its
 * index in the list.
 */
#include "generic/format/VxGenFormatPalette.h"

#include "generic/format/VxGenFormatErrors.h"

namespace {
constexpr const char* kUnit = "generic/format/VxGenFormatPalette";
}

bool VxGenFormatPalette::fromXML(pugi::xml_node palette, std::string* error) {
    pugi::xml_attribute size = palette.attribute("size");
    if (!size) return VxGenFormatErrors::missing(error, kUnit, "size");
    size_ = size.as_int();
    colors_.clear();
    for (pugi::xml_node child : palette.children("color")) {
        auto color = VxGenFormatColor::create();
        if (!color->fromXML(child, error)) return false;
        const int32_t id = color->getId();
        // Colours come in order, each once, as rows do.
        if (id >= 0 && size_t(id) < colors_.size())
            return VxGenFormatErrors::invalid(error, kUnit, "fromXML", "color id " + std::to_string(id), "repeated");
        // An id of -1 becomes the largest size_t, so it is refused here.
        if (size_t(id) != colors_.size())
            return VxGenFormatErrors::invalid(error, kUnit, "fromXML", "color id " + std::to_string(id),
                                              "out of order (expected " + std::to_string(colors_.size()) + ")");
        colors_.push_back(color);
    }
    // With size 3 and two colours read this is false. Compared in 64 bits, a negative size can
    // never match a count.
    return int64_t(colors_.size()) == int64_t(size_);
}
