#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Token lists carried in XML text: items separated by single spaces, empty items
// dropped, integers in decimal.
class VxGenFormatTokens {
public:
    using List = std::vector<std::string>;

    // Splits at every space character; tabs and line breaks stay inside a token.
    static List split(std::string_view text);
    // The items joined with one space between them.
    static std::string join(const List& items);
    static std::string join(const std::vector<int32_t>& items);

    // Splits text at each occurrence of separator; empty pieces are dropped
    // (",1,,2," with "," gives "1" and "2"). An empty separator keeps text whole.
    static List split(std::string_view text, std::string_view separator);
    // The items with separator between them; no items give "". Integers in decimal.
    static std::string join(const List& items, std::string_view separator);
    static std::string join(const std::vector<int32_t>& items, std::string_view separator);

    // Integer value of a token: leading white space skipped, optional sign, then the
    // decimal digits; no digits reads as 0. Values beyond the 32-bit range saturate
    // to INT32_MIN / INT32_MAX, so they fail every later range check.
    static int32_t intValue(std::string_view token);
    // The integer values of every token, in order.
    static std::vector<int32_t> intValues(const List& tokens);
};
