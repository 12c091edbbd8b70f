/*
 * Reads the header element into the header record made at construction; data_ is not touched here.
 */
#include "generic/format/VxGenFormatPuzzle.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatPuzzle::fromXML(pugi::xml_node root, std::string* error) {
    pugi::xml_node header = root.child("header");
    if (!header) return VxGenFormatErrors::missing(error, "generic/format/VxGenFormatPuzzle", "header");
    return header_->fromXML(header, error);
}
