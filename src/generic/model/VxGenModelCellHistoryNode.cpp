#include "generic/model/VxGenModelCellHistoryNode.h"

namespace {
constexpr const char* kUnit = "generic/model/VxGenModelCellHistoryNode";
}

engine::RefPtr<VxGenModelCellHistoryNode> VxGenModelCellHistoryNode::create(const std::string& dataType) {
    auto node = engine::RefPtr<VxGenModelCellHistoryNode>::adopt(new VxGenModelCellHistoryNode());
    if (!node->init(dataType)) return nullptr;
    return node;
}

engine::RefPtr<VxGenModelCellHistoryNode> VxGenModelCellHistoryNode::create(const std::string& dataType,
                                                                            int32_t cellIndex, Value from,
                                                                            Value to, VxGenObjectXml* data) {
    auto node = engine::RefPtr<VxGenModelCellHistoryNode>::adopt(new VxGenModelCellHistoryNode());
    if (!node->init(dataType, cellIndex, from, to, data)) return nullptr;
    return node;
}

engine::RefPtr<VxGenModelCellHistoryNode> VxGenModelCellHistoryNode::create(int32_t cellIndex, Value from,
                                                                            Value to, VxGenObjectXml* data) {
    return create(HISTORY_DATA_DEFAULT, cellIndex, from, to, data);
}

bool VxGenModelCellHistoryNode::init(const std::string& dataType) {
    cellIndex_ = INT32_MIN;
    fromValue_.reset();
    toValue_.reset();
    data_.reset();
    return VxGenModelHistoryNode::init(dataType);
}

bool VxGenModelCellHistoryNode::init(const std::string& dataType, int32_t cellIndex, Value from, Value to,
                                     VxGenObjectXml* data) {
    if (!VxGenModelHistoryNode::init(dataType)) return false;
    cellIndex_ = cellIndex;
    fromValue_ = from;
    toValue_ = to;
    data_ = data;
    return true;
}

bool VxGenModelCellHistoryNode::initWithCoder(pugi::xml_node element, std::string* error) {
    if (!VxGenModelHistoryNode::initWithCoder(element, error)) return false;
    bool ok = true;
    auto readInt = [&](const char* name) -> int32_t {
        pugi::xml_attribute attr = element.attribute(name);
        if (!attr) {
            setMissingError(error, kUnit, "initWithCoder", name);
            ok = false;
            return 0;
        }
        return attr.as_int(0);
    };
    cellIndex_ = readInt("cellIndex");
    fromValue_ = readInt("fromValue");
    toValue_ = readInt("toValue");
    pugi::xml_node data = element.child("data");
    if (data && (data.first_attribute() || data.first_child())) data_ = VxGenObjectXml::create(data);
    return ok;
}

void VxGenModelCellHistoryNode::encodeWithCoder(pugi::xml_node element) const {
    VxGenModelHistoryNode::encodeWithCoder(element);
    element.append_attribute("cellIndex").set_value(cellIndex_);
    element.append_attribute("fromValue").set_value(fromValue_.value_or(0));
    element.append_attribute("toValue").set_value(toValue_.value_or(0));
    if (data_) data_->copyToXmlNode(element.append_child("data"));
}
