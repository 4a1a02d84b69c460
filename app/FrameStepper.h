#pragma once

#include <cstdint>
#include <functional>

namespace hog {

class Engine;

enum class StepOutcome { Completed, QuitRequested, Stopped };

// Runs the engine's frames at one fixed frame time on its manual clock, one at a time,
// so that a quit the game asks for stops the run at the end of that frame.
class FrameStepper {
public:
    FrameStepper(Engine& engine, double frameSeconds);

    // Stops early, before the next frame, once the game asks to quit or the condition
    // set by StopWhen holds.
    StepOutcome Run(int64_t frames);
    void StopWhen(std::function<bool()> condition) { stopWhen = std::move(condition); }
    void RunUntilQuit();

    // Whole frames covering the seconds; a count within rounding of a whole one is that one.
    int64_t FramesFor(double seconds) const;
    double FrameSeconds() const { return frameSeconds; }

private:
    StepOutcome Outcome() const;

    Engine& engine;
    double frameSeconds;
    std::function<bool()> stopWhen;
};

} // namespace hog
