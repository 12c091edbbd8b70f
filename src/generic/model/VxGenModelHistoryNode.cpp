#include "generic/model/VxGenModelHistoryNode.h"

#include <string_view>

engine::RefPtr<VxGenModelHistoryNode> VxGenModelHistoryNode::create(const std::string& dataType) {
    auto node = engine::RefPtr<VxGenModelHistoryNode>::adopt(new VxGenModelHistoryNode());
    if (!node->init(dataType)) return nullptr;
    return node;
}

VxGenModelHistoryNode* VxGenModelHistoryNode::groupMarker(bool start) {
    thread_local const engine::RefPtr<VxGenModelHistoryNode> opening = create(HISTORY_GROUP_START);
    thread_local const engine::RefPtr<VxGenModelHistoryNode> closing = create(HISTORY_GROUP_END);
    return start ? opening.get() : closing.get();
}

bool VxGenModelHistoryNode::init(const std::string& dataType) {
    setDataType(dataType);
    return true;
}

void VxGenModelHistoryNode::setDataType(std::string dataType) {
    static constexpr std::string_view kStart = HISTORY_GROUP_START, kEnd = HISTORY_GROUP_END;
    dataType_ = std::move(dataType);
    marker_ = dataType_ == kStart ? Marker::Start : dataType_ == kEnd ? Marker::End : Marker::None;
}

void VxGenModelHistoryNode::setMissingError(std::string* error, const char* unit, const char* operation,
                                            const char* item) {
    if (error) *error = std::string(unit) + "::" + operation + ": " + item + " empty";
}

bool VxGenModelHistoryNode::initWithCoder(pugi::xml_node element, std::string* error) {
    pugi::xml_attribute attr = element.attribute("dataType");
    setDataType(attr ? attr.value() : "");
    if (!attr) {
        setMissingError(error, "generic/model/VxGenModelHistoryNode", "initWithCoder", "dataType");
        return false;
    }
    return true;
}

void VxGenModelHistoryNode::encodeWithCoder(pugi::xml_node element) const {
    element.append_attribute("dataType").set_value(dataType_.c_str());
}
