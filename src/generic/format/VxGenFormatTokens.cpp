/*
 * Splits and joins token lists and turns tokens into integers. The short forms of split and join
 * pass a single space to the general ones. intValues runs each token through intValue, so a bad
 * token gives a number and not an error.
 */
#include "generic/format/VxGenFormatTokens.h"

#include <limits>


VxGenFormatTokens::List VxGenFormatTokens::split(std::string_view text) { return split(text, " "); }

std::string VxGenFormatTokens::join(const List& items) { return join(items, " "); }

std::string VxGenFormatTokens::join(const std::vector<int32_t>& items) { return join(items, " "); }

VxGenFormatTokens::List VxGenFormatTokens::split(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    // An empty separator would be found at start every time without moving it on, and the loop
    // would not end.
    if (separator.empty()) {
        if (!text.empty()) out.emplace_back(text);
        return out;
    }
    size_t start = 0;
    // start may equal text.size() after a trailing separator: "1," gives "1", then start is 2,
    // nothing more is found and the loop ends.
    while (start <= text.size()) {
        size_t pos = text.find(separator, start);
        size_t end = pos == std::string_view::npos ? text.size() : pos;
        // Two separators in a row, or one at either end, give end == start, and the empty piece is
        // dropped.
        if (end > start) out.emplace_back(text.substr(start, end - start));
        if (pos == std::string_view::npos) break;
        start = pos + separator.size();
    }
    return out;
}

std::string VxGenFormatTokens::join(const List& items, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out.append(separator);
        out.append(items[i]);
    }
    return out;
}

std::string VxGenFormatTokens::join(const std::vector<int32_t>& items, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out.append(separator);
        out.append(std::to_string(items[i]));
    }
    return out;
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
        // Clamping after each digit keeps the next multiplication by 10 far inside 64 bits,
        // however long the token is.
        if (magnitude > limit) magnitude = limit;
    }
    // The limit 2147483648 negates to exactly INT32_MIN, so no separate check is needed here.
    if (negative) return int32_t(-magnitude);
    // A positive 2147483648 doesn't fit and becomes 2147483647.
    return magnitude >= limit ? std::numeric_limits<int32_t>::max() : int32_t(magnitude);
}

std::vector<int32_t> VxGenFormatTokens::intValues(const List& tokens) {
    std::vector<int32_t> out;
    out.reserve(tokens.size());
    for (const auto& t : tokens) out.push_back(intValue(t));
    return out;
}
