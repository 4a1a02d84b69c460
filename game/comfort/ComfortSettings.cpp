/*
 * Reads the comfort switches straight from the stored settings, with no cached copy, and sends
 * each change through one helper that saves it and then raises a shared event.
 */
#include "game/comfort/ComfortSettings.h"

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/settings/StoredSettings.h"

namespace hog {
namespace {

struct ComfortState {
    Event<> Changed;
};

void Store(const char* key, bool on) {
    StoredSettings::SetInt(key, on ? 1 : 0);
    StoredSettings::Save();
    // Raised last, so listeners that read the switches see the new value; it is raised even if the
    // value did not change.
    ComfortSettings::Changed().Raise();
}

} // namespace

bool ComfortSettings::LeftHanded() { return StoredSettings::GetInt(LEFT_HANDED_KEY, 0) != 0; }
void ComfortSettings::SetLeftHanded(bool on) { Store(LEFT_HANDED_KEY, on); }

bool ComfortSettings::ReducedMotion() {
    // The system's preference is only the fallback and is not stored, so it is asked again on each
    // read.
    return StoredSettings::GetInt(REDUCED_MOTION_KEY, Device::PrefersReducedMotion() ? 1 : 0) != 0;
}
void ComfortSettings::SetReducedMotion(bool on) { Store(REDUCED_MOTION_KEY, on); }

bool ComfortSettings::VibrationOn() { return StoredSettings::GetInt(VIBRATION_KEY, 1) != 0; }
void ComfortSettings::SetVibrationOn(bool on) { Store(VIBRATION_KEY, on); }

float ComfortSettings::MotionSeconds(float seconds) {
    // With reduced motion, 2 seconds become 0.5.
    return ReducedMotion() ? seconds * ReducedMotionTimeShare : seconds;
}

Event<>& ComfortSettings::Changed() { return Engine::Current().Statics<ComfortState>().Changed; }

} // namespace hog
