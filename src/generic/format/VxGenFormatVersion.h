/*
 * Holds a major and minor number read from XML, both 0 until a read succeeds.
 */
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// The "formatVersion" element: attributes "major" and "minor", both required.
class VxGenFormatVersion : public engine::Ref {
public:
    static engine::RefPtr<VxGenFormatVersion> create() { return engine::makeRef<VxGenFormatVersion>(); }

    // Only the presence of the attributes is checked: text without digits reads as 0.
    virtual bool fromXML(pugi::xml_node version, std::string* error);

    int32_t getMajor() const { return major_; }
    int32_t getMinor() const { return minor_; }

private:
    int32_t major_ = 0;
    int32_t minor_ = 0;
};
