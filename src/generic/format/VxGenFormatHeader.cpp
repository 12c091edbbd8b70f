#include "generic/format/VxGenFormatHeader.h"

#include "generic/format/VxGenFormatDifficulty.h"

namespace {

const pugi::xpath_query& nameQuery() {
    static const pugi::xpath_query query("properties/text[@name='name']");
    return query;
}

const pugi::xpath_query& difficultyQuery() {
    static const pugi::xpath_query query("properties/numeric[@name='difficulty']/@value");
    return query;
}

}  // namespace

std::string VxGenFormatHeader::getDifficultyName() const {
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
    if (!code_->fromXML(header.child("code"), error)) return false;

    name_ = header.select_node(nameQuery()).node().text().get();
    difficulty_ = header.select_node(difficultyQuery()).attribute().as_int(0);

    properties_.clear();
    pugi::xml_node properties = header.child("properties");
    for (pugi::xml_node numeric : properties.children("numeric"))
        properties_[numeric.attribute("name").value()] = Property(numeric.attribute("value").as_int(0));
    for (pugi::xml_node text : properties.children("text"))
        properties_[text.attribute("name").value()] = Property(std::string(text.text().get()));
    return true;
}
