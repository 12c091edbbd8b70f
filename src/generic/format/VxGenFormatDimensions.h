/*
 * Holds a board's size as a column count and a row count.
 */
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// The "dimensions" element: "width" (columns) and "height" (rows), both required.
class VxGenFormatDimensions : public engine::Ref {
public:
    static engine::RefPtr<VxGenFormatDimensions> create() { return engine::makeRef<VxGenFormatDimensions>(); }

    virtual int32_t getHeight() const { return height_; }
    virtual int32_t getWidth() const { return width_; }
    virtual bool fromXML(pugi::xml_node dimensions, std::string* error);

private:
    // Both sizes stay 0 until a read succeeds, and a failed read keeps the earlier values.
    int32_t height_ = 0;
    int32_t width_ = 0;
};
