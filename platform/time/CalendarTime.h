#pragma once

#include "platform/time/WallTime.h"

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

// The moment as the machine's time zone shows it, and as UTC does.
CalendarTime LocalCalendar(WallTime time);
CalendarTime UtcCalendar(WallTime time);

} // namespace hog
