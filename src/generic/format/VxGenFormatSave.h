#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Ref.h"

// The progress file's record: time stamps, play time, solved flag and the puzzle's
// references ("header"); the family record derived from it reads and writes "data".
// String fields are unset (std::nullopt) until read or set; a read sets every one of
// them, possibly to "".
class VxGenFormatSave : public engine::Ref {
public:
    using OptionalString = std::optional<std::string>;

    static engine::RefPtr<VxGenFormatSave> create() { return engine::makeRef<VxGenFormatSave>(); }

    // The root element's name and its "xmlns:ssavn" namespace.
    static constexpr const char* kRootName = "ssavn:save";
    static constexpr const char* kNamespaceAttribute = "xmlns:ssavn";
    static constexpr const char* kNamespace = "https://sudokucore.example/xsd/puzzle/save";

    virtual const OptionalString& getFirstSave() const { return firstSave_; }
    virtual void setFirstSave(OptionalString value) { firstSave_ = std::move(value); }
    virtual const OptionalString& getLastSave() const { return lastSave_; }
    virtual void setLastSave(OptionalString value) { lastSave_ = std::move(value); }
    virtual const OptionalString& getFamilyRef() const { return familyRef_; }
    virtual void setFamilyRef(OptionalString value) { familyRef_ = std::move(value); }
    virtual const OptionalString& getVariantRef() const { return variantRef_; }
    virtual void setVariantRef(OptionalString value) { variantRef_ = std::move(value); }
    virtual const OptionalString& getMemberRef() const { return memberRef_; }
    virtual void setMemberRef(OptionalString value) { memberRef_ = std::move(value); }
    virtual const OptionalString& getSerial() const { return serial_; }
    virtual void setSerial(OptionalString value) { serial_ = std::move(value); }
    // Play time in whole seconds.
    virtual int32_t getTotal() const { return total_; }
    virtual void setTotal(int32_t total) { total_ = total; }
    virtual bool getSolved() const { return solved_; }
    virtual void setSolved(bool solved) { solved_ = solved; }

    // Reads "header" ("time", "flags", "code"); an empty root (no element) reads as
    // success and changes nothing. Values read before a failure stay.
    virtual bool fromXML(pugi::xml_node root, std::string* error);
    // Appends "header" and an empty "data" to root (unset strings written as "").
    virtual bool toXML(pugi::xml_node root);

    // Empties doc, appends the root "ssavn:save" with its namespace and writes the record into it.
    static pugi::xml_node writeDocument(VxGenFormatSave& record, pugi::xml_document& doc);
    // The document as text, indented with one tab per level.
    static std::string documentText(const pugi::xml_document& doc);

private:
    OptionalString firstSave_;
    OptionalString lastSave_;
    OptionalString familyRef_;
    OptionalString variantRef_;
    OptionalString memberRef_;
    OptionalString serial_;
    int32_t total_ = 0;
    bool solved_ = false;
};
