#include "platform/backend/sdl/FramePacer.h"

#include <algorithm>

namespace hog {

double FramePacer::Delay(double now, int framesPerSecond) {
    if (framesPerSecond <= 0) {
        deadline.reset();
        return 0;
    }
    double period = 1.0 / framesPerSecond;
    if (!deadline || now - *deadline > period) deadline = now;
    *deadline += period;
    return std::max(0.0, *deadline - now);
}

} // namespace hog
