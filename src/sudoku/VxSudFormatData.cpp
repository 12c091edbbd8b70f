/*
 * Fills the record from its XML section in a fixed order and stops at the first failure, which
 * leaves the parts read before it filled in. Values are only split into tokens here, not checked
 * for range.
 */
#include "sudoku/VxSudFormatData.h"

#include "generic/format/VxGenFormatErrors.h"
#include "generic/format/VxGenFormatRecords.h"

namespace {
constexpr const char* kUnit = "sudoku/VxSudFormatData";
}

bool VxSudFormatData::fromXML(pugi::xml_node data, std::string* error) {
    pugi::xml_node source = data.child("source");
    if (!source) return VxGenFormatErrors::missing(error, kUnit, "source");
    source_ = VxGenFormatTokens::split(source.text().get());
    pugi::xml_node placement = data.child("placement");
    if (!placement) return VxGenFormatErrors::missing(error, kUnit, "placement");
    if (!placement_->fromXML(placement, error)) return false;
    // An absent list element is not an error at this point: it is passed on as an empty node.
    if (!VxGenFormatRecords::readChildren(data.child("blocks"), "block", blocks_, error)) return false;
    if (!VxGenFormatRecords::readChildren(data.child("specialCells"), "specialCell", specialCells_, error)) return false;
    return VxGenFormatData::fromXML(data, error);
}
