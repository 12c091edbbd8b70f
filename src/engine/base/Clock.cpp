/*
 * Reads time from the installed clock, or from gettimeofday when none is installed, and splits it
 * into seconds and microseconds.
 */
#include "engine/base/Clock.h"

#include <cmath>
#include <sys/time.h>

namespace engine {
namespace {
SystemClock systemClock;
Clock* installed = nullptr;
}  // namespace

double SystemClock::now() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
}

Clock& Clock::current() { return installed ? *installed : systemClock; }
void Clock::install(Clock* clock) { installed = clock; }
double Clock::seconds() { return current().now(); }

void Clock::split(double t, int64_t& sec, int32_t& usec) {
    double whole = std::floor(t);
    sec = static_cast<int64_t>(whole);
    usec = static_cast<int32_t>(std::lround((t - whole) * 1e6));
    // Rounding can reach a full second: 12.9999997 gives 1000000 microseconds, carried over as 13
    // and 0.
    if (usec >= 1'000'000) {
        ++sec;
        usec -= 1'000'000;
    }
}

// Goes through split, so 12.9999997 counts as 13, not 12.
int64_t Clock::wholeSeconds() {
    int64_t sec = 0;
    int32_t usec = 0;
    split(seconds(), sec, usec);
    return sec;
}

}  // namespace engine
