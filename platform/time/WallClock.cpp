/*
 * Derives calendar time from the engine's real time: an origin is stored, and Now adds the elapsed
 * real time to it. Later changes to the system clock therefore do not show.
 */
#include "platform/time/WallClock.h"

#include "platform/base/RunStatics.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

#include <ctime>

namespace hog {
namespace {

WallClock::State& WallClockState() { return RunStatics::Current().Get<WallClock::State>(); }

std::chrono::system_clock::duration SinceStart() {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(Time::RealTimeSinceStart()));
}

} // namespace

WallTime WallClock::Now() {
    State& state = WallClockState();
    // Set writes the same State that the reference names, so the origin is ready for the next
    // line.
    if (!state.HasOrigin) Set(std::chrono::system_clock::now());
    return state.Origin + SinceStart();
}

void WallClock::Set(WallTime now) {
    State& state = WallClockState();
    state.HasOrigin = true;
    // Setting 12:00:10 at real time 10 s stores 12:00:00, and Now at 15 s gives 12:00:15.
    state.Origin = now - SinceStart();
}

std::string WallClock::FormatLocal(WallTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace hog
