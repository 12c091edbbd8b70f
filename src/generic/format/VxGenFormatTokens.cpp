#include "generic/format/VxGenFormatTokens.h"

#include <limits>

#include "generic/app/VxAppUtils.h"

VxGenFormatTokens::List VxGenFormatTokens::split(std::string_view text) {
    return VxAppUtils::stringComponentsSeparatedByString(text, " ");
}

std::string VxGenFormatTokens::join(const List& items) {
    return VxAppUtils::arrayComponentsJoinedByString(items, " ");
}

std::string VxGenFormatTokens::join(const std::vector<int32_t>& items) {
    return VxAppUtils::arrayComponentsJoinedByString(items, " ");
}

int32_t VxGenFormatTokens::intValue(std::string_view token) {
    size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (i < token.size() && isSpace(token[i])) ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude; one past INT32_MAX is the largest that fits a negative value.
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (token[i] - '0');
        if (magnitude > limit) magnitude = limit;
    }
    if (negative) return int32_t(-magnitude);
    return magnitude >= limit ? std::numeric_limits<int32_t>::max() : int32_t(magnitude);
}

std::vector<int32_t> VxGenFormatTokens::intValues(const List& tokens) {
    std::vector<int32_t> out;
    out.reserve(tokens.size());
    for (const auto& t : tokens) out.push_back(intValue(t));
    return out;
}
