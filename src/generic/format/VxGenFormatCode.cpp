/*
 * Copies the three classification attributes of a code element into the record after one check
 * that all of them exist; an attribute that is present but empty is accepted.
 */
#include "generic/format/VxGenFormatCode.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatCode::fromXML(pugi::xml_node code, std::string* error) {
    if (!VxGenFormatErrors::requireAttributes(code, {"family", "variant", "model"}, error,
                                              "generic/format/VxGenFormatCode"))
        return false;
    family_ = code.attribute("family").value();
    variant_ = code.attribute("variant").value();
    model_ = code.attribute("model").value();
    return true;
}
