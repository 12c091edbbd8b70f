#pragma once

#include <pugixml.hpp>

#include <string>

#include "generic/format/VxGenFormatPuzzle.h"
#include "sudoku/VxSudFormatData.h"

// The Sudoku puzzle file: the generic header, then the Sudoku "data" section.
class VxSudFormatPuzzle : public VxGenFormatPuzzle {
public:
    VxSudFormatPuzzle() { data_ = VxSudFormatData::create(); }
    static engine::RefPtr<VxSudFormatPuzzle> create() { return engine::makeRef<VxSudFormatPuzzle>(); }

    // The header first (stopping when it fails), then the required "data".
    bool fromXML(pugi::xml_node root, std::string* error) override;
};
