/*
 * Keeps the device's settings and its vibrator in a state fetched from the current engine, so each
 * function here needs a running engine.
 */
#include "platform/core/Device.h"

#include "platform/core/Engine.h"

namespace hog {
namespace {
Device::State& S() { return Engine::Current().Statics<Device::State>(); }
} // namespace

bool Device::PrefersReducedMotion() { return S().ReducedMotion; }
void Device::SetPrefersReducedMotion(bool reduced) { S().ReducedMotion = reduced; }

bool Device::CanVibrate() { return static_cast<bool>(S().Vibrator); }

void Device::Vibrate(int milliseconds) {
    // Zero and negative durations are dropped before they reach the vibrator.
    if (S().Vibrator && milliseconds > 0) S().Vibrator(milliseconds);
}

void Device::SetVibrator(std::function<void(int)> vibrator) { S().Vibrator = std::move(vibrator); }

} // namespace hog
