#pragma once

#include <functional>

namespace hog {

// What the device offers beyond its screen, and what its owner asked of every app in the
// system's settings. Set by the backend; a backend that says nothing leaves a device
// without a vibration motor whose owner asked for nothing.
class Device {
public:
    // Whether the system asks apps to keep movement to a minimum.
    static bool PrefersReducedMotion();
    static void SetPrefersReducedMotion(bool reduced);

    // Whether the device can vibrate: a vibrator was installed.
    static bool CanVibrate();
    // Vibrates for that many milliseconds; does nothing on a device that cannot.
    static void Vibrate(int milliseconds);
    // The backend's way of vibrating; an empty one takes the motor away.
    static void SetVibrator(std::function<void(int milliseconds)> vibrator);

    struct State {
        bool ReducedMotion = false;
        std::function<void(int)> Vibrator;
    };
};

} // namespace hog
