/*
 * Reads one special cell from its attributes. The type text is kept as it stands, so a word other
 * than odd or even is not refused here.
 */
#include "sudoku/VxSudFormatSpecialCell.h"

#include "generic/format/VxGenFormatErrors.h"

namespace {
constexpr const char* kUnit = "sudoku/VxSudFormatSpecialCell";
}

bool VxSudFormatSpecialCell::fromXML(pugi::xml_node cell, std::string* error) {
    if (!cell) return true;
    pugi::xml_attribute index = cell.attribute("index");
    if (!index) return VxGenFormatErrors::missing(error, kUnit, "index");
    index_ = index.as_int();
    pugi::xml_attribute type = cell.attribute("type");
    if (!type) return VxGenFormatErrors::missing(error, kUnit, "type");
    type_ = type.value();
    return true;
}
