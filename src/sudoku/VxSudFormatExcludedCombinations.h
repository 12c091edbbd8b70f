#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "generic/model/VxGenModelIntSet.h"

// A "combination" of the progress file: a cage's block id ("index") and the integer
// keys of the combinations the player struck out, kept as read and written back.
class VxSudFormatExcludedCombinations : public engine::Ref {
public:
    VxSudFormatExcludedCombinations() : combinations_(VxGenModelIntSet::create()) {}
    static engine::RefPtr<VxSudFormatExcludedCombinations> create() {
        return engine::makeRef<VxSudFormatExcludedCombinations>();
    }

    virtual int32_t getIndex() const { return index_; }
    virtual void setIndex(int32_t index) { index_ = index; }
    virtual VxGenModelIntSet* getCombinations() const { return combinations_.get(); }
    virtual void setCombinations(VxGenModelIntSet* combinations) {
        combinations_ = combinations ? engine::RefPtr<VxGenModelIntSet>(combinations) : VxGenModelIntSet::create();
    }
    // "index" is required; the text's tokens become the set (duplicates collapse).
    virtual bool fromXML(pugi::xml_node combination, std::string* error);
    // Writes "index" and the keys in ascending order.
    virtual bool toXML(pugi::xml_node combination) const;

private:
    int32_t index_ = -1;
    engine::RefPtr<VxGenModelIntSet> combinations_;
};
