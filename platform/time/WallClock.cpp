#include "platform/time/WallClock.h"

#include "platform/core/Engine.h"

#include <ctime>

namespace hog {
namespace {

WallClock::State& S() { return Engine::Current().Statics<WallClock::State>(); }

CalendarTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

CalendarTime FromUtcSeconds(std::time_t seconds) {
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return FromTm(tm);
}

} // namespace

int DaysFromCivil(int year, int month, int day) {
    // Counts March-based years so that the leap day falls at the end of a year.
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarTime WallClock::LocalNow() {
    const State& state = S();
    if (state.FixedUtc)
        return FromUtcSeconds(std::chrono::system_clock::to_time_t(*state.FixedUtc) + state.LocalOffset.count());
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return FromTm(tm);
}

CalendarTime WallClock::UtcNow() {
    const State& state = S();
    if (state.FixedUtc) return FromUtcSeconds(std::chrono::system_clock::to_time_t(*state.FixedUtc));
    return FromUtcSeconds(std::time(nullptr));
}

void WallClock::SetFixed(std::optional<std::chrono::system_clock::time_point> utc, std::chrono::seconds localOffset) {
    State& state = S();
    state.FixedUtc = utc;
    state.LocalOffset = localOffset;
}

} // namespace hog
