/*
 * Reads the generic header, then lets the Sudoku data record made in the constructor read the
 * required data section.
 */
#include "sudoku/VxSudFormatPuzzle.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxSudFormatPuzzle::fromXML(pugi::xml_node root, std::string* error) {
    if (!VxGenFormatPuzzle::fromXML(root, error)) return false;
    pugi::xml_node data = root.child("data");
    if (!data) return VxGenFormatErrors::missing(error, "sudoku/VxSudFormatPuzzle", "data");
    return data_->fromXML(data, error);
}
