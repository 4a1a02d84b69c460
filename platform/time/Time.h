#pragma once

#include <cstdint>

namespace hog {

// Frame time of the running engine. Scaled values follow the time scale; unscaled and
// real values do not. Inside a fixed step, DeltaTime is the fixed step.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    static double RealTimeSinceStart();
    // Real time counted only while the game has focus.
    static double FocusedTimeSinceStart();
    // Whether the game has focus; the engine follows what its host says.
    static bool HasFocus();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static uint64_t FrameCount();

    // The engine's per-run values behind the static view.
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double timeSinceStart = 0;
        double unscaledTimeSinceStart = 0;
        double realTimeSinceStart = 0;
        double focusedTimeSinceStart = 0;
        bool focused = true;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        double fixedAccumulator = 0;
        bool inFixedStep = false;
        int targetFrameRate = -1;
        uint64_t frameCount = 0;
    };
};

} // namespace hog
