/*
 * Fills a time format by scanning it once, copying plain characters and replacing integer
 * conversions with hours, minutes or seconds. For 3725 seconds, "%02d:%02d:%02d" gives "01:02:05".
 */
#include "generic/gui/VxGenGuiCongratulationsText.h"

#include <cctype>
#include <cstdio>

std::string VxGenGuiCongratulationsText::formatTime(const std::string& format, int64_t seconds) {
    // A negative time counts as zero.
    if (seconds < 0) seconds = 0;
    const long long values[3] = {seconds / 3600, (seconds % 3600) / 60, seconds % 60};
    std::string out;
    size_t next = 0;  // the next value taken by a conversion without a position
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[n$][0][width][l|ll|h]d|i|u
        size_t j = i + 1;
        size_t digitsStart = j;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
        int position = -1;
        // Digits followed by '$' are a position, counted from 1; otherwise the same digits are the
        // zero flag and width.
        if (j < format.size() && format[j] == '$' && j > digitsStart) {
            position = std::atoi(format.substr(digitsStart, j - digitsStart).c_str());
            ++j;
            digitsStart = j;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
        }
        const std::string flags = format.substr(digitsStart, j - digitsStart);
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h')) ++j;
        const bool conversion = j < format.size() && (format[j] == 'd' || format[j] == 'i' || format[j] == 'u');
        const bool zero = !flags.empty() && flags[0] == '0';
        const int width = flags.empty() ? 0 : std::atoi(flags.c_str());
        size_t index = position > 0 ? size_t(position - 1) : next;
        // The width limit keeps the padded number within buffer. Only the '%' is written here; i
        // has not moved on, so the rest of the sequence is copied as ordinary text.
        if (!conversion || index >= 3 || width > 20) {
            out += '%';  // not ours: written as it stands
            continue;
        }
        // Positional conversions do not use up a value: in "%2$d %d" the second one still takes
        // the hours.
        if (position <= 0) ++next;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, zero ? "%0*lld" : "%*lld", width, values[index]);
        out += buffer;
        i = j;
    }
    return out;
}
