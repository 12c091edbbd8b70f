#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Process-wide utilities shared by the core: delimited lists used by every file reader
// and writer, and (added with the host bridge) the calls into the host.
class VxAppUtils {
public:
    // Splits text at each occurrence of separator; empty pieces are dropped
    // (",1,,2," with "," gives "1" and "2").
    static std::vector<std::string> stringComponentsSeparatedByString(std::string_view text,
                                                                      std::string_view separator);
    // Joins the elements with separator between them; an empty array gives "".
    static std::string arrayComponentsJoinedByString(const std::vector<std::string>& items,
                                                     std::string_view separator);
    // Integers are written in decimal.
    static std::string arrayComponentsJoinedByString(const std::vector<int32_t>& items,
                                                     std::string_view separator);
};
