/*
 * Turns calendar dates into day numbers by integer arithmetic alone, and moments into calendar
 * fields through the C library.
 */
#include "platform/time/CalendarTime.h"

#include <ctime>

namespace hog {
namespace {

// tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
CalendarTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

} // namespace

int DaysFromCivil(int year, int month, int day) {
    // Counts March-based years so that the leap day falls at the end of a year.
    year -= month <= 2;
    // Integer division rounds toward zero, so negative years shift by 399 first: year -1 gives era
    // -1 and yearOfEra 399.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // Months count from March as 0, so January is 10 and (153 * 10 + 2) / 5 = 306 days precede it.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1 January 1970 has era 4 and dayOfEra 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

CalendarTime LocalCalendar(WallTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return FromTm(tm);
}

CalendarTime UtcCalendar(WallTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return FromTm(tm);
}

} // namespace hog
