/*
 * Keeps a private XML document with one "object" element and moves content in and out of it,
 * either from another element or through a value that encodes itself. Both directions of element
 * copying share copyElementContent.
 */
#include "generic/model/VxGenObjectXml.h"

// The element must exist from the start, because object() only looks it up.
VxGenObjectXml::VxGenObjectXml() { document_.append_child("object"); }

engine::RefPtr<VxGenObjectXml> VxGenObjectXml::create(pugi::xml_node element) {
    auto obj = engine::RefPtr<VxGenObjectXml>::adopt(new VxGenObjectXml());
    copyElementContent(element, obj->object());
    return obj;
}

engine::RefPtr<VxGenObjectXml> VxGenObjectXml::create(const VxGenObjectXmlInit* value) {
    if (!value) return nullptr;
    auto obj = engine::RefPtr<VxGenObjectXml>::adopt(new VxGenObjectXml());
    value->encodeToXml(obj->object());
    return obj;
}

void VxGenObjectXml::copyToXmlNode(pugi::xml_node element) const { copyElementContent(object(), element); }

bool VxGenObjectXml::copyToObject(VxGenObjectXmlInit* value, std::string* error) const {
    if (!value) return false;
    return value->initWithXml(object(), error);
}

void VxGenObjectXml::copyElementContent(pugi::xml_node source, pugi::xml_node target) {
    if (!source || !target) return;
    // Attributes are appended without looking for one of the same name, so existing attributes of
    // target are not replaced.
    for (pugi::xml_attribute a : source.attributes()) target.append_attribute(a.name()).set_value(a.value());
    for (pugi::xml_node child : source.children()) {
        // Text and comments directly under source are skipped, while those inside a child element
        // travel with its deep copy.
        if (child.type() == pugi::node_element) target.append_copy(child);
    }
}
