#pragma once

// Helpers shared by the file record tests.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <string>

#include "engine/base/FileUtils.h"
#include "generic/format/VxGenFormatSave.h"

namespace formattest {

// The text of a file in the calling test's data folder.
inline std::string fixture(const char* name) {
    auto text = engine::FileUtils::readFile(std::string(SUDOKU_TEST_DATA_DIR) + "/" + name);
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

// Parses xml (a failed parse keeps what the parser got) and hands the document's first
// element to the record's reader.
template <class Record>
bool read(Record& record, const std::string& xml, std::string* error) {
    pugi::xml_document doc;
    doc.load_buffer(xml.data(), xml.size());
    return record.fromXML(doc.first_child(), error);
}

// A reader of a fresh record, for tables of cases over several record types.
using Reader = std::function<bool(const std::string&, std::string*)>;
template <class Record>
Reader reader() {
    return [](const std::string& xml, std::string* error) {
        auto record = Record::create();
        return read(*record, xml, error);
    };
}

inline void expectSameHeader(const VxGenFormatSave& a, const VxGenFormatSave& b) {
    EXPECT_EQ(a.getFirstSave(), b.getFirstSave());
    EXPECT_EQ(a.getLastSave(), b.getLastSave());
    EXPECT_EQ(a.getFamilyRef(), b.getFamilyRef());
    EXPECT_EQ(a.getVariantRef(), b.getVariantRef());
    EXPECT_EQ(a.getMemberRef(), b.getMemberRef());
    EXPECT_EQ(a.getSerial(), b.getSerial());
    EXPECT_EQ(a.getTotal(), b.getTotal());
    EXPECT_EQ(a.getSolved(), b.getSolved());
}

}  // namespace formattest
