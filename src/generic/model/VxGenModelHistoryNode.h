#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Ref.h"

// Data types of the group markers that bracket one undo step.
inline constexpr const char* HISTORY_GROUP_START = "group_start";
inline constexpr const char* HISTORY_GROUP_END = "group_end";

// One history entry that carries only its data type (the group markers).
class VxGenModelHistoryNode : public engine::Ref {
public:
    static engine::RefPtr<VxGenModelHistoryNode> create(const std::string& dataType);
    // The group marker that opens (start) or closes a group. A marker carries nothing but
    // its type, so one instance of each serves every history of the thread.
    static VxGenModelHistoryNode* groupMarker(bool start);

    virtual const std::string& getDataType() const { return dataType_; }
    virtual bool init(const std::string& dataType);
    // Reads the entry from a "node" element; false (error set) when an attribute is missing.
    virtual bool initWithCoder(pugi::xml_node element, std::string* error);
    // Writes the entry's attributes into a "node" element.
    virtual void encodeWithCoder(pugi::xml_node element) const;

    // The "class" attribute value the entry is saved with.
    virtual const char* coderClassName() const { return "HistoryNode"; }

    bool isGroupStart() const { return marker_ == Marker::Start; }
    bool isGroupEnd() const { return marker_ == Marker::End; }

protected:
    VxGenModelHistoryNode() = default;
    // Sets error to "<unit>::<operation>: <item> empty".
    static void setMissingError(std::string* error, const char* unit, const char* operation, const char* item);

    // Sets the data type and what it makes of the entry.
    void setDataType(std::string dataType);

private:
    enum class Marker : uint8_t { None, Start, End };

    std::string dataType_;
    Marker marker_ = Marker::None;  // from the data type, so replays need no comparison
};
