#pragma once

#include "platform/core/Event.h"

namespace hog {

// The player's comfort switches: which hand the interface is laid out for, less motion,
// and vibration on a find and a miss. Kept in the stored settings; each switch is
// committed before it takes effect, so a choice survives a crash right after it was made.
class ComfortSettings {
public:
    static constexpr const char* LEFT_HANDED_KEY = "LEFT_HANDED";
    static constexpr const char* REDUCED_MOTION_KEY = "REDUCED_MOTION";
    static constexpr const char* VIBRATION_KEY = "VIBRATION_ON";
    // With less motion, the camera's glides and the find's flight take this share of
    // their usual time.
    static constexpr float ReducedMotionTimeShare = 0.25f;

    static bool LeftHanded();
    static void SetLeftHanded(bool on);
    // Until the player chooses, what the system asks of every app.
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    // On unless the player turned it off; nothing vibrates on a device without a motor.
    static bool VibrationOn();
    static void SetVibrationOn(bool on);

    // A movement's duration as the player's motion setting has it.
    static float MotionSeconds(float seconds);

    // Raised after any switch changed, for what lays itself out by them.
    static Event<>& Changed();
};

} // namespace hog
