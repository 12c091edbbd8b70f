#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatTokens.h"

// A pencil-mark element: the cell "index" (required) and its marked values as text.
class VxGenFormatPencilMark : public engine::Ref {
public:
    VxGenFormatPencilMark() = default;
    VxGenFormatPencilMark(int32_t index, VxGenFormatTokens::List marks) : index_(index), marks_(std::move(marks)) {}
    static engine::RefPtr<VxGenFormatPencilMark> create() { return engine::makeRef<VxGenFormatPencilMark>(); }
    // A mark record for writing: the cell and its values in the order to write.
    static engine::RefPtr<VxGenFormatPencilMark> create(int32_t index, VxGenFormatTokens::List marks) {
        return engine::makeRef<VxGenFormatPencilMark>(index, std::move(marks));
    }

    virtual int32_t getIndex() const { return index_; }
    virtual void setIndex(int32_t index) { index_ = index; }
    virtual const VxGenFormatTokens::List& getMarks() const { return marks_; }
    virtual void setMarks(VxGenFormatTokens::List marks) { marks_ = std::move(marks); }
    virtual bool fromXML(pugi::xml_node mark, std::string* error);
    // Writes "index" and the joined marks (an empty text when there are none).
    virtual bool toXML(pugi::xml_node mark) const;

private:
    int32_t index_ = -1;
    VxGenFormatTokens::List marks_;
};
