#pragma once

#include <pugixml.hpp>

#include <initializer_list>
#include <string>

// The error texts of the file readers. Readers name themselves by their source unit
// (path below src/ without extension, e.g. "generic/format/VxGenFormatCode").
class VxGenFormatErrors {
public:
    // Stores "<unit>::fromXML: <item> empty" in *error (when error is not null); returns false.
    static bool missing(std::string* error, const char* unit, const char* item);
    // True when node has every named attribute; else reports the first missing one, in
    // the order given, and returns false.
    static bool requireAttributes(pugi::xml_node node, std::initializer_list<const char*> names, std::string* error,
                                  const char* unit);
    // Stores "<unit>::<operation>: <item> <problem>" in *error; returns false. Used for
    // values that are present but break the data limits.
    static bool invalid(std::string* error, const char* unit, const char* operation, const std::string& item,
                        const std::string& problem);
};
