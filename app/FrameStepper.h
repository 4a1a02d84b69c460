#pragma once

#include <cstdint>

namespace hog {

class Engine;

enum class StepOutcome { Completed, QuitRequested };

// Runs the engine's frames at one fixed frame time on its manual clock, one at a time,
// so that a quit the game asks for stops the run at the end of that frame.
class FrameStepper {
public:
    FrameStepper(Engine& engine, double frameSeconds);

    // Stops early, before the next frame, once the game asks to quit.
    StepOutcome Run(int64_t frames);
    void RunUntilQuit();

    // Whole frames covering the seconds; a count within rounding of a whole one is that one.
    int64_t FramesFor(double seconds) const;
    double FrameSeconds() const { return frameSeconds; }

private:
    Engine& engine;
    double frameSeconds;
};

} // namespace hog
