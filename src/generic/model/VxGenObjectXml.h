#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/base/Ref.h"

// A value that can write itself into an XML element and read itself back.
class VxGenObjectXmlInit {
public:
    virtual ~VxGenObjectXmlInit() = default;
    // Writes the value's attributes and children into object.
    virtual void encodeToXml(pugi::xml_node object) const = 0;
    // Reads the value back; false (with error set) when the element does not describe it.
    virtual bool initWithXml(pugi::xml_node object, std::string* error) = 0;
};

// Extra data attached to a history entry: a private document holding one element
// "object" whose attributes and children are copied in and out.
class VxGenObjectXml : public engine::Ref {
public:
    // Copies the element's attributes and child elements into "object".
    static engine::RefPtr<VxGenObjectXml> create(pugi::xml_node element);
    // Lets the value write itself into "object"; null when value is null.
    static engine::RefPtr<VxGenObjectXml> create(const VxGenObjectXmlInit* value);

    // Copies the attributes and children of "object" into element.
    void copyToXmlNode(pugi::xml_node element) const;
    // Lets the value read itself from "object"; false when it reports an error.
    bool copyToObject(VxGenObjectXmlInit* value, std::string* error = nullptr) const;

    pugi::xml_node object() const { return document_.child("object"); }

    // Appends to target each attribute of source, then a deep copy of each child element.
    static void copyElementContent(pugi::xml_node source, pugi::xml_node target);

private:
    VxGenObjectXml();
    pugi::xml_document document_;
};
