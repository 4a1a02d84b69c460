#pragma once

#include "platform/time/WallTime.h"

#include <string>

namespace hog {

// Calendar time, for what is promised to the player at a date (reminders), never for
// game time. It runs with the engine's real clock from the calendar time the run began
// at, so a headless run or a test that advances its clock moves the calendar with it.
class WallClock {
public:
    static WallTime Now();
    // Puts the calendar at this time for the current moment of the run.
    static void Set(WallTime now);

    // "2026-12-24 18:30:05" in the machine's time zone.
    static std::string FormatLocal(WallTime time);

    struct State {
        bool HasOrigin = false;
        // The calendar time at real time 0 of the run.
        WallTime Origin;
    };
};

} // namespace hog
