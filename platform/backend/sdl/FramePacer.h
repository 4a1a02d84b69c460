#pragma once

#include "platform/time/Clock.h"

#include <optional>

namespace hog {

// Spaces frames 1/rate seconds apart. A frame is due a period after it began; frames
// begin at each other's deadlines exactly, so that sleeping a little too long does not
// slow the game down over time. A frame that ends past its deadline is late and the
// next one begins at once: on the old schedule when it can still catch up within a
// period, on a new one from now when it cannot.
class FramePacer {
public:
    // The clock is read as each frame ends; it must outlive the pacer.
    explicit FramePacer(const Clock& clock);

    // How long to wait, after the frame that has just ended, before the next one. A rate
    // of 0 or less is unpaced: no wait.
    double Delay(int framesPerSecond);

private:
    const Clock& clock;
    // When the frame that is running began, on the schedule.
    std::optional<double> frameStart;
};

} // namespace hog
