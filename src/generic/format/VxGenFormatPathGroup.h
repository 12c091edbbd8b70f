#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "generic/format/VxGenFormatPath.h"

// A path-group element: any number of "path" children, in document order.
class VxGenFormatPathGroup : public engine::Ref {
public:
    using Paths = std::vector<engine::RefPtr<VxGenFormatPath>>;

    static engine::RefPtr<VxGenFormatPathGroup> create() { return engine::makeRef<VxGenFormatPathGroup>(); }

    virtual const Paths& getPaths() const { return paths_; }
    // Adds a path for writing.
    void addPath(VxGenFormatPath* path) { paths_.emplace_back(path); }
    virtual bool fromXML(pugi::xml_node group, std::string* error);
    virtual bool toXML(pugi::xml_node group) const;

private:
    Paths paths_;
};
