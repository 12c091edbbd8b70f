#pragma once

#include <string>

// The error texts of the file readers. Readers name themselves by their source unit
// (path below src/ without extension, e.g. "generic/format/VxGenFormatCode").
class VxGenFormatErrors {
public:
    // Stores "<unit>::fromXML: <item> empty" in *error (when error is not null); returns false.
    static bool missing(std::string* error, const char* unit, const char* item);
    // Stores "<unit>::<operation>: <item> <problem>" in *error; returns false. Used for
    // values that are present but break the data limits.
    static bool invalid(std::string* error, const char* unit, const char* operation, const std::string& item,
                        const std::string& problem);
};
