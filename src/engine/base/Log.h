#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Debug = 3, Info = 4, Warning = 5, Error = 6 };

// Writes one log line: "E/Tag: text" on stderr on the desktop, the system log on Android.
void logMessage(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A sink receives every line instead of the default output; tests use it to read lines.
using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& text)>;
void setLogSink(LogSink sink);

// Single letter of a priority as the log line shows it (E, W, I, D).
char logPriorityLetter(LogPriority priority);

}  // namespace engine

#define ENGINE_LOGE(tag, ...) ::engine::logMessage(::engine::LogPriority::Error, tag, __VA_ARGS__)
#define ENGINE_LOGW(tag, ...) ::engine::logMessage(::engine::LogPriority::Warning, tag, __VA_ARGS__)
#define ENGINE_LOGI(tag, ...) ::engine::logMessage(::engine::LogPriority::Info, tag, __VA_ARGS__)
#define ENGINE_LOGD(tag, ...) ::engine::logMessage(::engine::LogPriority::Debug, tag, __VA_ARGS__)

#include <vector>

namespace engine {

struct LogLine {
    LogPriority priority;
    std::string tag;
    std::string text;
};

// Collects every log line while it lives (tests); restores the default output after.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line's text contains the fragment (and has the priority, when given).
    bool contains(const std::string& fragment) const;
    bool contains(LogPriority priority, const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

}  // namespace engine
