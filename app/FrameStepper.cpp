#include "app/FrameStepper.h"

#include "platform/core/Engine.h"

#include <cassert>
#include <cmath>

namespace hog {
namespace {

// Beyond this a count is past any run anyway; it keeps the conversion defined.
constexpr double MaximumFrames = 1e15;

} // namespace

FrameStepper::FrameStepper(Engine& engine_, double seconds) : engine(engine_), frameSeconds(seconds) {
    assert(frameSeconds > 0);
    assert(engine.GetManualClock() && "the stepper drives a manual clock");
}

StepOutcome FrameStepper::Outcome() const {
    if (engine.QuitRequested()) return StepOutcome::QuitRequested;
    return stopWhen && stopWhen() ? StepOutcome::Stopped : StepOutcome::Completed;
}

StepOutcome FrameStepper::Run(int64_t frames) {
    for (int64_t i = 0; i < frames && Outcome() == StepOutcome::Completed; ++i) engine.StepFrames(1, frameSeconds);
    return Outcome();
}

void FrameStepper::RunUntilQuit() {
    while (Outcome() == StepOutcome::Completed) engine.StepFrames(1, frameSeconds);
}

int64_t FrameStepper::FramesFor(double seconds) const {
    assert(seconds >= 0);
    double exact = std::min(seconds / frameSeconds, MaximumFrames);
    // 1 / (1/60) is not exactly 60 in binary; that must not become a 61st frame.
    double nearest = std::round(exact);
    if (std::abs(exact - nearest) <= 1e-9 * std::max(1.0, nearest)) return static_cast<int64_t>(nearest);
    return static_cast<int64_t>(std::ceil(exact));
}

} // namespace hog
