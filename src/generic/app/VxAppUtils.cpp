#include "generic/app/VxAppUtils.h"

std::vector<std::string> VxAppUtils::stringComponentsSeparatedByString(std::string_view text,
                                                                       std::string_view separator) {
    std::vector<std::string> out;
    if (separator.empty()) {
        if (!text.empty()) out.emplace_back(text);
        return out;
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t pos = text.find(separator, start);
        size_t end = pos == std::string_view::npos ? text.size() : pos;
        if (end > start) out.emplace_back(text.substr(start, end - start));
        if (pos == std::string_view::npos) break;
        start = pos + separator.size();
    }
    return out;
}

std::string VxAppUtils::arrayComponentsJoinedByString(const std::vector<std::string>& items,
                                                      std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out.append(separator);
        out.append(items[i]);
    }
    return out;
}

std::string VxAppUtils::arrayComponentsJoinedByString(const std::vector<int32_t>& items,
                                                      std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out.append(separator);
        out.append(std::to_string(items[i]));
    }
    return out;
}
