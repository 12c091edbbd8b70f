#pragma once

#include <pugixml.hpp>

#include <string>

#include "engine/base/Ref.h"

// The "code" element: the puzzle's family, variant and model, all required. For the
// Sudoku family the variant is one of the SUD_VARIANT_ codes.
class VxGenFormatCode : public engine::Ref {
public:
    static engine::RefPtr<VxGenFormatCode> create() { return engine::makeRef<VxGenFormatCode>(); }

    virtual const std::string& getFamily() const { return family_; }
    virtual const std::string& getVariant() const { return variant_; }
    virtual const std::string& getModel() const { return model_; }
    // Replaces the three strings only when all three attributes are present.
    virtual bool fromXML(pugi::xml_node code, std::string* error);

private:
    std::string family_;
    std::string variant_;
    std::string model_;
};
