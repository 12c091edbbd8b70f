/*
 * Builds the readers' error texts; missing and invalid always return false, so a reader can report
 * and fail in a single return statement.
 */
#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatErrors::missing(std::string* error, const char* unit, const char* item) {
    if (error) *error = std::string(unit) + "::fromXML: " + item + " empty";
    return false;
}

bool VxGenFormatErrors::invalid(std::string* error, const char* unit, const char* operation, const std::string& item,
                                const std::string& problem) {
    if (error) *error = std::string(unit) + "::" + operation + ": " + item + " " + problem;
    return false;
}

bool VxGenFormatErrors::requireAttributes(pugi::xml_node node, std::initializer_list<const char*> names,
                                          std::string* error, const char* unit) {
    // An attribute with an empty value counts as present, because the test is on the attribute and
    // not on its text.
    for (const char* name : names)
        if (!node.attribute(name)) return missing(error, unit, name);
    return true;
}
