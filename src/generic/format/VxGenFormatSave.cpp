/*
 * Converts the progress record to and from XML and turns a whole document into text. Reading fills
 * the fields in element order and stops at the first missing element. Writing starts in
 * writeDocument, which prepares the root and lets the record append its own content; documentText
 * then serialises the result.
 */
#include "generic/format/VxGenFormatSave.h"

#include <sstream>

#include "generic/format/VxGenFormatErrors.h"

namespace {
constexpr const char* kUnit = "generic/format/VxGenFormatSave";

// The pointer belongs to the string in s, so it holds only while that optional is unchanged.
const char* orEmpty(const VxGenFormatSave::OptionalString& s) { return s ? s->c_str() : ""; }
}  // namespace

bool VxGenFormatSave::fromXML(pugi::xml_node root, std::string* error) {
    if (!root) return true;
    pugi::xml_node header = root.child("header");
    if (!header) return VxGenFormatErrors::missing(error, kUnit, "header");
    pugi::xml_node time = header.child("time");
    if (!time) return VxGenFormatErrors::missing(error, kUnit, "time");
    // value() gives "" for a missing attribute, so a read leaves the field set to "" and not
    // unset.
    firstSave_ = time.attribute("firstSave").value();
    lastSave_ = time.attribute("lastSave").value();
    total_ = time.attribute("total").as_int(0);
    pugi::xml_node flags = header.child("flags");
    if (!flags) return VxGenFormatErrors::missing(error, kUnit, "flags");
    solved_ = flags.attribute("solved").as_bool(false);
    pugi::xml_node code = header.child("code");
    if (!code) return VxGenFormatErrors::missing(error, kUnit, "code");
    familyRef_ = code.attribute("familyRef").value();
    variantRef_ = code.attribute("variantRef").value();
    memberRef_ = code.attribute("memberRef").value();
    serial_ = code.attribute("serial").value();
    return true;
}

// Only appends, so root should have no header yet: a second call on the same root would add a
// second header and data.
bool VxGenFormatSave::toXML(pugi::xml_node root) {
    pugi::xml_node header = root.append_child("header");
    pugi::xml_node time = header.append_child("time");
    time.append_attribute("firstSave").set_value(orEmpty(firstSave_));
    time.append_attribute("lastSave").set_value(orEmpty(lastSave_));
    time.append_attribute("total").set_value(total_);
    header.append_child("flags").append_attribute("solved").set_value(solved_ ? "true" : "false");
    pugi::xml_node code = header.append_child("code");
    code.append_attribute("familyRef").set_value(orEmpty(familyRef_));
    code.append_attribute("variantRef").set_value(orEmpty(variantRef_));
    code.append_attribute("memberRef").set_value(orEmpty(memberRef_));
    code.append_attribute("serial").set_value(orEmpty(serial_));
    root.append_child("data");
    return true;
}

// The returned root is a handle into doc and is valid only until doc is reset or destroyed.
pugi::xml_node VxGenFormatSave::writeDocument(VxGenFormatSave& record, pugi::xml_document& doc) {
    doc.reset();
    pugi::xml_node root = doc.append_child(kRootName);
    root.append_attribute(kNamespaceAttribute).set_value(kNamespace);
    // The call is virtual, so a derived record passed here writes its own version.
    record.toXML(root);
    return root;
}

std::string VxGenFormatSave::documentText(const pugi::xml_document& doc) {
    std::ostringstream out;
    // For output, encoding_auto means UTF-8.
    doc.save(out, "\t", pugi::format_default, pugi::encoding_auto);
    return out.str();
}
