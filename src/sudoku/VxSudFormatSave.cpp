/*
 * Reads and writes the Sudoku part of a progress record around the generic header. Both directions
 * run the base class first and then work inside the "data" element, where the values are one text
 * of tokens and the marks and combinations are lists of child elements. Lists that are empty are
 * left out on writing, and a cleared board has a short form of its own on reading.
 */
#include "sudoku/VxSudFormatSave.h"

#include "generic/format/VxGenFormatErrors.h"
#include "generic/format/VxGenFormatRecords.h"

namespace {
constexpr const char* kUnit = "sudoku/VxSudFormatSave";
}

bool VxSudFormatSave::fromXML(pugi::xml_node root, std::string* error) {
    // A null node leaves the fields as they were.
    if (!root) return true;
    if (!VxGenFormatSave::fromXML(root, error)) return false;
    pugi::xml_node data = root.child("data");
    if (!data) return VxGenFormatErrors::missing(error, kUnit, "data");
    pugi::xml_node source = data.child("source");
    // A cleared board is saved as <data><empty/></data>: no entries and no marks.
    if (!source && data.child("empty") && !data.first_child().next_sibling()) {
        // All the lists are emptied, not just the values, so a record object that was filled
        // before keeps nothing from its earlier content.
        source_.clear();
        pencilMarks_.clear();
        excludedPencilMarks_.clear();
        excludedBlockCombinations_.clear();
        return true;
    }
    if (!source) return VxGenFormatErrors::missing(error, kUnit, "source");
    // The values are replaced before the lists are read, so a failure in a list leaves the record
    // partly updated.
    source_ = VxGenFormatTokens::split(source.text().get());
    // toXML omits empty lists, so readChildren receives a null node for those. The chain stops at
    // the first list that fails.
    return VxGenFormatRecords::readChildren(data.child("pencilMarks"), "pencilMark", pencilMarks_, error) &&
           VxGenFormatRecords::readChildren(data.child("excludedPencilMarks"), "pencilMark", excludedPencilMarks_,
                                            error) &&
           VxGenFormatRecords::readChildren(data.child("excludedCombinations"), "combination",
                                            excludedBlockCombinations_, error);
}

bool VxSudFormatSave::toXML(pugi::xml_node root) {
    VxGenFormatSave::toXML(root);
    // Relies on the base class having put "data" under root. Without it pugixml hands back null
    // nodes and the set_value below returns false.
    pugi::xml_node data = root.child("data");
    pugi::xml_node source = data.append_child("source");
    if (!source.append_child(pugi::node_pcdata).set_value(VxGenFormatTokens::join(source_).c_str())) return false;
    if (!pencilMarks_.empty())
        VxGenFormatRecords::writeChildren(data.append_child("pencilMarks"), "pencilMark", pencilMarks_);
    if (!excludedPencilMarks_.empty())
        VxGenFormatRecords::writeChildren(data.append_child("excludedPencilMarks"), "pencilMark",
                                          excludedPencilMarks_);
    if (!excludedBlockCombinations_.empty())
        VxGenFormatRecords::writeChildren(data.append_child("excludedCombinations"), "combination",
                                          excludedBlockCombinations_);
    return true;
}
