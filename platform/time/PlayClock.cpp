/*
 * Keeps the run's list of holders and lets play time pass only while that list is empty and the
 * game has focus.
 */
#include "platform/time/PlayClock.h"

#include "platform/base/RunStatics.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace hog {
namespace {
PlayClock::State& PlayClockState() { return RunStatics::Current().Get<PlayClock::State>(); }
} // namespace

void PlayClock::Hold(const void* holder) {
    auto& holders = PlayClockState().holders;
    // Holders are compared by address only. Dropping duplicates lets one Release undo repeated
    // Holds.
    if (std::find(holders.begin(), holders.end(), holder) == holders.end()) holders.push_back(holder);
}

void PlayClock::Release(const void* holder) { std::erase(PlayClockState().holders, holder); }

bool PlayClock::Running() { return Time::HasFocus() && PlayClockState().holders.empty(); }

float PlayClock::DeltaTime() { return Running() ? Time::DeltaTime() : 0.0f; }

} // namespace hog
