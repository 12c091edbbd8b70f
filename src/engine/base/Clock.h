#pragma once

#include <cstdint>

namespace engine {

// Wall-clock time in seconds with microsecond resolution. The process uses the system
// clock unless a test installs its own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;

    // Seconds since the epoch from the installed clock.
    static double seconds();
    // Whole seconds and microseconds of seconds(), as the C library's timeval splits them.
    static void split(double t, int64_t& sec, int32_t& usec);
    // The whole seconds of seconds().
    static int64_t wholeSeconds();
    // Installs a clock (null restores the system clock); the caller keeps ownership.
    static void install(Clock* clock);
    static Clock& current();
};

class SystemClock : public Clock {
public:
    double now() const override;
};

// A clock that moves only when told: play time, long presses and timeouts in tests.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 1'000'000.0) : t_(start) {}
    double now() const override { return t_; }
    void set(double t) { t_ = t; }
    void advance(double dt) { t_ += dt; }

private:
    double t_;
};

// Installs a ManualClock for the lifetime of the object.
class ScopedManualClock : public ManualClock {
public:
    explicit ScopedManualClock(double start = 1'000'000.0) : ManualClock(start) { Clock::install(this); }
    ~ScopedManualClock() override { Clock::install(nullptr); }
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;
};

}  // namespace engine
