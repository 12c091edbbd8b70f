/*
 * Reads a grid element into an ordered list of rows and writes it back, keeping each row's y equal
 * to its index in the list.
 */
#include "generic/format/VxGenFormatGrid.h"

#include "generic/format/VxGenFormatErrors.h"

bool VxGenFormatGrid::fromXML(pugi::xml_node grid, std::string* error) {
    for (pugi::xml_node child : grid.children("row")) {
        auto row = VxGenFormatRow::create();
        if (!row->fromXML(child, error)) return false;
        // Rows come in order, each once: a repeated row would shift every row after it.
        const int32_t y = row->getY();
        if (y >= 0 && size_t(y) < rows_.size())
            return VxGenFormatErrors::invalid(error, "generic/format/VxGenFormatGrid", "fromXML",
                                              "row y " + std::to_string(y), "repeated");
        // A negative y, such as the -1 of a row without one, turns into a huge size_t here and is
        // refused as out of order.
        if (size_t(y) != rows_.size())
            return VxGenFormatErrors::invalid(error, "generic/format/VxGenFormatGrid", "fromXML",
                                              "row y " + std::to_string(y),
                                              "out of order (expected " + std::to_string(rows_.size()) + ")");
        rows_.push_back(row);
    }
    return true;
}

bool VxGenFormatGrid::toXML(pugi::xml_node grid) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        // The position replaces whatever y the row held, so the output passes the order check in
        // fromXML.
        rows_[i]->setY(int32_t(i));
        rows_[i]->toXML(grid.append_child("row"));
    }
    return true;
}
