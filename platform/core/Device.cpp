#include "platform/core/Device.h"

#include "platform/core/Engine.h"

namespace hog {
namespace {
Device::State& DeviceState() { return Engine::Current().Statics<Device::State>(); }
} // namespace

bool Device::PrefersReducedMotion() { return DeviceState().ReducedMotion; }
void Device::SetPrefersReducedMotion(bool reduced) { DeviceState().ReducedMotion = reduced; }

bool Device::CanVibrate() { return static_cast<bool>(DeviceState().Vibrator); }

void Device::Vibrate(int milliseconds) {
    if (DeviceState().Vibrator && milliseconds > 0) DeviceState().Vibrator(milliseconds);
}

void Device::SetVibrator(std::function<void(int)> vibrator) { DeviceState().Vibrator = std::move(vibrator); }

} // namespace hog
