#include "platform/backend/sdl/FramePacer.h"

namespace hog {

FramePacer::FramePacer(const Clock& clock_) : clock(clock_) {}

double FramePacer::Delay(int framesPerSecond) {
    if (framesPerSecond <= 0) {
        frameStart.reset();
        return 0;
    }
    double now = clock.Now();
    double period = 1.0 / framesPerSecond;
    // Nothing says when the first paced frame began: it counts as beginning now.
    if (!frameStart) frameStart = now;
    double deadline = *frameStart + period;
    double lateness = now - deadline;
    if (lateness <= 0) {
        frameStart = deadline;
        return deadline - now;
    }
    frameStart = lateness < period ? deadline : now;
    return 0;
}

} // namespace hog
