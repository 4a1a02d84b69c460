#pragma once

#include <chrono>
#include <optional>

namespace hog {

// A date and time of day as a calendar shows it.
struct CalendarTime {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// Days from 1 January 1970 to that date, negative before it.
int DaysFromCivil(int year, int month, int day);

// The device's calendar clock, for what is about dates (play days, the date a report
// was filed); game time never comes from here. A run may be given a fixed clock, as the
// tests do to play a launch on another day or a clock moved back.
class WallClock {
public:
    static CalendarTime LocalNow();
    static CalendarTime UtcNow();

    // From now on this run's clock reads `utc`, with the local time `localOffset` ahead
    // of it; nullopt returns to the device's clock and time zone.
    static void SetFixed(std::optional<std::chrono::system_clock::time_point> utc,
                         std::chrono::seconds localOffset = std::chrono::seconds(0));

    struct State {
        std::optional<std::chrono::system_clock::time_point> FixedUtc;
        std::chrono::seconds LocalOffset{0};
    };
};

} // namespace hog
