/*
 * Parses a view-state document and accepts it only when its scale and position are finite and its
 * cursor fits the board, otherwise giving the first reason found.
 */
#include "generic/format/VxGenFormatGuiData.h"

#include <cmath>

namespace {

// A missing attribute passes, and so does text that is no number, which pugixml reads as 0; only
// infinities and NaN fail.
bool finiteAttribute(pugi::xml_node node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    return !a || std::isfinite(a.as_float());
}

}  // namespace

bool vxGenIsUsableGuiData(const std::string& text, int32_t rows, int32_t cols, pugi::xml_document& doc,
                          std::string* why) {
    auto unusable = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return unusable(parsed.description());
    pugi::xml_node root = doc.document_element();
    if (!root) return unusable("no root element");
    // Numbers that are not finite, or a cursor off the grid, make the whole state unusable.
    pugi::xml_node scale = root.child("Scale"), pos = root.child("Position"), cur = root.child("Cursor");
    if (!finiteAttribute(scale, "value") || !finiteAttribute(pos, "x") || !finiteAttribute(pos, "y"))
        return unusable("a scale or position that is not a finite number");
    if (rows > 0 && cols > 0 && (cur.attribute("row") || cur.attribute("col"))) {
        // A cursor with only one coordinate gets a near-centre default for the other: on a 9 x 9
        // board, row 4 or column 3. With neither attribute present the check is skipped.
        const long long row = cur.attribute("row").as_llong((rows - 1) / 2);
        const long long col = cur.attribute("col").as_llong(cols / 2 - 1);
        if (row < 0 || row >= rows || col < 0 || col >= cols) return unusable("a cursor off the grid");
    }
    return true;
}
