/*
 * Converts one cage's struck-out combinations between an XML element and a set of integer keys,
 * splitting the text into tokens on reading and joining them on writing.
 */
#include "sudoku/VxSudFormatExcludedCombinations.h"

#include "generic/format/VxGenFormatErrors.h"
#include "generic/format/VxGenFormatTokens.h"

bool VxSudFormatExcludedCombinations::fromXML(pugi::xml_node combination, std::string* error) {
    pugi::xml_attribute index = combination.attribute("index");
    // Tested before anything is assigned, so a missing index leaves the record as it was.
    if (!index) return VxGenFormatErrors::missing(error, "sudoku/VxSudFormatExcludedCombinations", "index");
    index_ = index.as_int();
    combinations_ = VxGenModelIntSet::createFromArray(VxGenFormatTokens::split(combination.text().get()));
    return true;
}

bool VxSudFormatExcludedCombinations::toXML(pugi::xml_node combination) const {
    combination.append_attribute("index").set_value(index_);
    combination.append_child(pugi::node_pcdata).set_value(VxGenFormatTokens::join(combinations_->values()).c_str());
    return true;
}
