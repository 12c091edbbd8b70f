#pragma once

// A Sudoku board built from the text of a puzzle file's "data" element, without the test
// framework (the benchmarks use it too).

#include <pugixml.hpp>
#include <string>

#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatSave.h"
#include "sudoku/model/VxSudModelBoard.h"

// Null when the text does not parse or the records do not build a board; error (when
// given) then holds the reader's text.
inline engine::RefPtr<VxSudModelBoard> boardFromDataXml(const std::string& xml, std::string* error = nullptr) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) {
        if (error) *error = "the data text does not parse";
        return nullptr;
    }
    auto data = VxSudFormatData::create();
    if (!data->fromXML(doc.document_element(), error)) return nullptr;
    return VxSudModelBoard::create(data.get(), VxSudFormatSave::create().get());
}
