/*
 * Keeps an entry's data type as an index into the shared table of known texts, or as its own
 * string when the text is not in the table, and carries it to and from the "dataType" attribute.
 */
#include "generic/model/VxGenModelHistoryNode.h"

engine::RefPtr<VxGenModelHistoryNode> VxGenModelHistoryNode::create(const std::string& dataType) {
    auto node = engine::RefPtr<VxGenModelHistoryNode>::adopt(new VxGenModelHistoryNode());
    if (!node->init(dataType)) return nullptr;
    return node;
}

bool VxGenModelHistoryNode::init(const std::string& dataType) {
    setDataType(dataType);
    return true;
}

// Reached when the argument is not one of the table's own strings, as with text read from a file.
void VxGenModelHistoryNode::setDataTypeText(const std::string& dataType) {
    const std::string* known = knownDataTypes();
    for (uint8_t type = 0; type < kKnownTypes; ++type) {
        if (dataType == known[type]) {
            knownType_ = type;
            otherType_.clear();
            return;
        }
    }
    // One past the last index tells dataType() to return otherType_; an empty text ends here too.
    knownType_ = kKnownTypes;
    otherType_ = dataType;
}

void VxGenModelHistoryNode::setMissingError(std::string* error, const char* unit, const char* operation,
                                            const char* item) {
    if (error) *error = std::string(unit) + "::" + operation + ": " + item + " empty";
}

bool VxGenModelHistoryNode::initWithCoder(pugi::xml_node element, std::string* error) {
    pugi::xml_attribute attr = element.attribute("dataType");
    // A missing attribute still sets the type, to empty text, before the failure is reported.
    setDataType(attr ? attr.value() : "");
    if (!attr) {
        setMissingError(error, "generic/model/VxGenModelHistoryNode", "initWithCoder", "dataType");
        return false;
    }
    return true;
}

void VxGenModelHistoryNode::encodeWithCoder(pugi::xml_node element) const {
    element.append_attribute("dataType").set_value(dataType().c_str());
}
