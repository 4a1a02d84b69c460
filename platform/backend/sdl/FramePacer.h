#pragma once

#include <optional>

namespace hog {

// Spaces frames 1/rate seconds apart. Deadlines follow each other exactly, so that
// sleeping a little too long does not slow the game down over time; a frame late by
// more than a whole period starts a new schedule rather than rushing to catch up.
class FramePacer {
public:
    // How long to wait after a frame that ended at `now` (seconds on a steady clock)
    // before the next one. A rate of 0 or less is unpaced: no wait.
    double Delay(double now, int framesPerSecond);

private:
    std::optional<double> deadline;
};

} // namespace hog
