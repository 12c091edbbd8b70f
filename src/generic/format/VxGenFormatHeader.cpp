/*
 * Reads the header section of a puzzle file, taking single children directly and the properties
 * through XPath. A failure in the version or code record ends the read, while absent texts and an
 * absent difficulty become empty or 0.
 */
#include "generic/format/VxGenFormatHeader.h"

#include "generic/format/VxGenFormatDifficulty.h"

namespace {

// The header's XPath queries, compiled once.
struct Queries {
    pugi::xpath_query name{"properties/text[@name='name']"};
    pugi::xpath_query difficulty{"properties/numeric[@name='difficulty']/@value"};
    pugi::xpath_query numeric{"properties/numeric"};
    pugi::xpath_query text{"properties/text"};
};

// The queries are compiled on the first call and shared by later ones.
const Queries& queries() {
    static const Queries q;
    return q;
}

}  // namespace

std::string VxGenFormatHeader::getDifficultyName() const {
    // 0 is below the scale, so it gives an empty string and not "Not available".
    if (difficulty_ < VxGenFormatDifficulty::getMinValue() || difficulty_ > VxGenFormatDifficulty::getMaxValue())
        return std::string();
    return VxGenFormatDifficulty::getNames()[size_t(difficulty_)];
}

bool VxGenFormatHeader::fromXML(pugi::xml_node header, std::string* error) {
    guid_ = header.child("guid").text().get();
    serialNumber_ = header.child("serialNumber").text().get();
    builderVersion_ = header.child("builderVersion").text().get();
    creationDate_ = header.child("creationDate").text().get();

    formatVersion_ = VxGenFormatVersion::create();
    if (!formatVersion_->fromXML(header.child("formatVersion"), error)) return false;
    code_ = VxGenFormatCode::create();
    // Failing here leaves the identity strings replaced, but the name, difficulty and properties
    // as they were.
    if (!code_->fromXML(header.child("code"), error)) return false;

    // select_node takes the first match in document order, so with two such texts this field can
    // differ from the entry in the property map.
    name_ = header.select_node(queries().name).node().text().get();
    difficulty_ = header.select_node(queries().difficulty).attribute().as_int(0);

    // Every "properties" element counts, as for the name and the difficulty above.
    properties_.clear();
    for (const pugi::xpath_node& numeric : header.select_nodes(queries().numeric)) {
        pugi::xml_node node = numeric.node();
        properties_[node.attribute("name").value()] = Property(node.attribute("value").as_int(0));
    }
    // This loop has to follow the numeric one, as that order lets a text replace a number of the
    // same name.
    for (const pugi::xpath_node& text : header.select_nodes(queries().text)) {
        pugi::xml_node node = text.node();
        properties_[node.attribute("name").value()] = Property(std::string(node.text().get()));
    }
    return true;
}
