#pragma once

#include <chrono>

namespace hog {

// Where the engine reads real time from. Tests and the headless host advance a manual
// clock; the desktop reads the steady clock. Game time is derived from it, never from
// the wall clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary, fixed origin.
    virtual double Now() const = 0;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return now; }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
    }

private:
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
};

} // namespace hog
