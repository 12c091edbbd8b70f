#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/base/Ref.h"

// Reading and writing lists of records held as repeated child elements.
class VxGenFormatRecords {
public:
    // Empties records, then reads every child called name of list into a new record
    // (Record::create()) and appends it; the first failing record ends the read
    // (records keeps those read before it).
    template <class Record>
    static bool readChildren(pugi::xml_node list, const char* name, std::vector<engine::RefPtr<Record>>& records,
                             std::string* error) {
        records.clear();
        for (pugi::xml_node child : list.children(name)) {
            auto record = Record::create();
            if (!record->fromXML(child, error)) return false;
            records.push_back(record);
        }
        return true;
    }

    // Appends one child called name per record and lets the record write itself into it.
    template <class Record>
    static void writeChildren(pugi::xml_node list, const char* name, const std::vector<engine::RefPtr<Record>>& records) {
        for (const auto& record : records) record->toXML(list.append_child(name));
    }
};
