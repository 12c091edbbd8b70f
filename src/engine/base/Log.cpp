/*
 * Turns a printf-style call into one finished text, then hands it to the installed sink or, when
 * there is none, to the platform's output. The sink is one process-wide slot, so installing a new
 * one replaces the one before. A scoped capture fills that slot with a function that appends to
 * its own list.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

// Built on first use, so logging also works during the static initialisation of other files.
LogSink& sink() {
    static LogSink s;
    return s;
}

std::string formatText(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures and uses up its argument list, hence the copy. For "%d" with 42
    // it returns 2, and the buffer gets 3 bytes to fit the terminator. Empty output and a
    // formatting error both give an empty text.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}

}  // namespace

char logPriorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::Debug: return 'D';
        case LogPriority::Info: return 'I';
        case LogPriority::Warning: return 'W';
        case LogPriority::Error: return 'E';
    }
    return '?';
}

// Passing nullptr leaves the slot empty, which brings back the default output.
void setLogSink(LogSink s) { sink() = std::move(s); }

void logMessage(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatText(format ? format : "", args);
    va_end(args);
    const char* t = tag ? tag : "";
    if (sink()) {
        sink()(priority, t, text);
        return;
    }
#ifdef __ANDROID__
    // The cast works because the enumerators 3 to 6 equal Android's own debug to error priorities.
    __android_log_write(static_cast<int>(priority), t, text.c_str());
#else
    std::fprintf(stderr, "%c/%s: %s\n", logPriorityLetter(priority), t, text.c_str());
#endif
}

}  // namespace engine

namespace engine {

ScopedLogCapture::ScopedLogCapture() {
    setLogSink([this](LogPriority p, const std::string& tag, const std::string& text) {
        lines_.push_back({p, tag, text});
    });
}

// The sink holds a pointer to this object, so it must be gone before lines_ is destroyed.
ScopedLogCapture::~ScopedLogCapture() { setLogSink(nullptr); }

bool ScopedLogCapture::contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool ScopedLogCapture::contains(LogPriority priority, const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.priority == priority && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
