#include "platform/time/PlayClock.h"

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace hog {
namespace {
PlayClock::State& PlayClockState() { return Engine::Current().Statics<PlayClock::State>(); }
} // namespace

void PlayClock::Hold(const void* holder) {
    auto& holders = PlayClockState().holders;
    if (std::find(holders.begin(), holders.end(), holder) == holders.end()) holders.push_back(holder);
}

void PlayClock::Release(const void* holder) { std::erase(PlayClockState().holders, holder); }

bool PlayClock::Running() { return Engine::Current().HasFocus() && PlayClockState().holders.empty(); }

float PlayClock::DeltaTime() { return Running() ? Time::DeltaTime() : 0.0f; }

} // namespace hog
