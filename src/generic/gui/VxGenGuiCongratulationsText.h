#pragma once

#include <cstdint>
#include <string>

// The play-time text of the congratulations screen.
class VxGenGuiCongratulationsText {
public:
    // The localised format filled with hours, minutes and seconds of seconds (t / 3600,
    // (t mod 3600) / 60, t mod 60). The format comes from the host, so it is never given
    // to printf: only integer conversions ("%d", "%02d", "%i", "%u", "%ld", positional
    // "%2$d"...) and "%%" are replaced, anything else is kept as written.
    static std::string formatTime(const std::string& format, int64_t seconds);
};
