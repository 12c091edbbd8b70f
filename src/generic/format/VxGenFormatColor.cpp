/*
 * Reads a palette entry, parsing its colour with a hexadecimal reader that clamps large values and
 * stops at the first other character.
 */
#include "generic/format/VxGenFormatColor.h"

#include "generic/format/VxGenFormatErrors.h"

namespace {
constexpr const char* kUnit = "generic/format/VxGenFormatColor";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

int32_t VxGenFormatColor::hexValue(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
    uint64_t value = 0;
    for (int d; (d = hexDigit(*text)) >= 0; ++text) {
        // "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + uint64_t(d);
        // Clamping after each digit keeps the next multiplication within 64 bits, however long the
        // text is.
        if (value > 0xffffffffu) value = 0xffffffffu;
    }
    // The clamped maximum comes out as -1 in the signed result.
    return int32_t(uint32_t(value));
}

bool VxGenFormatColor::fromXML(pugi::xml_node color, std::string* error) {
    if (!VxGenFormatErrors::requireAttributes(color, {"id", "rgb"}, error, kUnit)) return false;
    id_ = color.attribute("id").as_int();
    rgb_ = hexValue(color.attribute("rgb").value());
    return true;
}
