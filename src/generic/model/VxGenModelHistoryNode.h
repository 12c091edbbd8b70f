#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Ref.h"

// Data types of the group markers that bracket one undo step.
inline constexpr const char* HISTORY_GROUP_START = "group_start";
inline constexpr const char* HISTORY_GROUP_END = "group_end";
// Data types of cell entries (VxGenModelCellHistoryNode): a digit, a pencil mark, the
// excluded-mark set of a cell (as bit masks) and the automatic pencil-mark mode.
inline constexpr const char* HISTORY_DATA_DEFAULT = "default";
inline constexpr const char* HISTORY_DATA_MARK = "mark";
inline constexpr const char* HISTORY_DATA_DELETED_MARK = "deletedmark";
inline constexpr const char* HISTORY_DATA_AUTOMODE = "automode";

// One history entry that carries only its data type (the group markers).
class VxGenModelHistoryNode : public engine::Ref {
public:
    static engine::RefPtr<VxGenModelHistoryNode> create(const std::string& dataType);

    // The data types of this program: "default", "mark", "deletedmark", "automode" and the
    // two group markers. Their strings are kept once for all entries (one is made on every
    // change); an entry made with one of them takes it without comparing texts.
    enum class KnownType : uint8_t { Default, Mark, DeletedMark, Automode, GroupStart, GroupEnd };
    static const std::string& knownDataType(KnownType type) { return knownDataTypes()[uint8_t(type)]; }

    virtual const std::string& getDataType() const { return dataType(); }
    virtual bool init(const std::string& dataType);
    // Reads the entry from a "node" element; false (error set) when an attribute is missing.
    virtual bool initWithCoder(pugi::xml_node element, std::string* error);
    // Writes the entry's attributes into a "node" element.
    virtual void encodeWithCoder(pugi::xml_node element) const;

    // The "class" attribute value the entry is saved with.
    virtual const char* coderClassName() const { return "HistoryNode"; }

    bool isGroupStart() const { return knownType_ == kGroupStartType; }
    bool isGroupEnd() const { return knownType_ == kGroupEndType; }

protected:
    VxGenModelHistoryNode() = default;
    // Sets error to "<unit>::<operation>: <item> empty".
    static void setMissingError(std::string* error, const char* unit, const char* operation, const char* item);

    // Sets the data type; one of the kept strings of knownDataType is taken as it is.
    void setDataType(const std::string& dataType) {
        const uintptr_t offset = uintptr_t(&dataType) - uintptr_t(knownDataTypes());
        if (offset < kKnownTypes * sizeof(std::string) && offset % sizeof(std::string) == 0) {
            knownType_ = uint8_t(offset / sizeof(std::string));
            otherType_.clear();
        } else {
            setDataTypeText(dataType);
        }
    }
    // Sets the data type by its text.
    void setDataTypeText(const std::string& dataType);

private:
    static constexpr uint8_t kKnownTypes = 6, kGroupStartType = uint8_t(KnownType::GroupStart),
                             kGroupEndType = uint8_t(KnownType::GroupEnd);
    // The strings of the known types, in KnownType order.
    static const std::string* knownDataTypes() {
        static const std::string types[kKnownTypes] = {HISTORY_DATA_DEFAULT,   HISTORY_DATA_MARK,
                                                       HISTORY_DATA_DELETED_MARK, HISTORY_DATA_AUTOMODE,
                                                       HISTORY_GROUP_START,     HISTORY_GROUP_END};
        return types;
    }
    const std::string& dataType() const { return knownType_ < kKnownTypes ? knownDataTypes()[knownType_] : otherType_; }

    uint8_t knownType_ = kKnownTypes;  // kKnownTypes: the entry's own otherType_
    std::string otherType_;
};
