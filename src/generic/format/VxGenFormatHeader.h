#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <variant>

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatCode.h"
#include "generic/format/VxGenFormatVersion.h"

// The "header" section of the puzzle file: identity, classification and properties.
class VxGenFormatHeader : public engine::Ref {
public:
    // A "numeric" property's integer or a "text" property's string.
    using Property = std::variant<int32_t, std::string>;
    using Properties = engine::OrderedMap<std::string, Property>;

    static engine::RefPtr<VxGenFormatHeader> create() { return engine::makeRef<VxGenFormatHeader>(); }

    virtual const std::string& getGuid() const { return guid_; }
    virtual const std::string& getSerialNumber() const { return serialNumber_; }
    // The "text" property named "name".
    virtual const std::string& getName() const { return name_; }
    virtual const std::string& getBuilderVersion() const { return builderVersion_; }
    virtual const std::string& getCreationDate() const { return creationDate_; }
    // Null until read.
    virtual VxGenFormatVersion* getFormatVersion() const { return formatVersion_.get(); }
    // Null until read.
    virtual VxGenFormatCode* getCode() const { return code_.get(); }
    // The "numeric" property named "difficulty" (0 when absent).
    virtual int32_t getDifficulty() const { return difficulty_; }
    // Every "numeric" and "text" property; a text property wins over a numeric one of
    // the same name, and of two of one kind the last wins.
    virtual const Properties& getProperties() const { return properties_; }
    // The difficulty's name on the scale 1 ... 7, else "".
    virtual std::string getDifficultyName() const;
    virtual bool fromXML(pugi::xml_node header, std::string* error);

private:
    std::string guid_;
    std::string serialNumber_;
    std::string name_;
    std::string builderVersion_;
    std::string creationDate_;
    engine::RefPtr<VxGenFormatVersion> formatVersion_;
    engine::RefPtr<VxGenFormatCode> code_;
    int32_t difficulty_ = 0;
    Properties properties_;
};
