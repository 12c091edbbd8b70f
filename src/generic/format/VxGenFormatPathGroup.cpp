#include "generic/format/VxGenFormatPathGroup.h"

bool VxGenFormatPathGroup::fromXML(pugi::xml_node group, std::string* error) {
    paths_.clear();
    for (pugi::xml_node child : group.children("path")) {
        auto path = VxGenFormatPath::create();
        if (!path->fromXML(child, error)) return false;
        paths_.push_back(path);
    }
    return true;
}

bool VxGenFormatPathGroup::toXML(pugi::xml_node group) const {
    for (const auto& path : paths_) path->toXML(group.append_child("path"));
    return true;
}
