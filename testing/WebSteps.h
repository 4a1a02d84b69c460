#pragma once

#include "platform/core/Engine.h"
#include "platform/web/WebRequest.h"

#include <chrono>
#include <functional>

namespace hog::test {

// Runs frames that take no game or real time until the condition holds, waiting on the
// network between them, so a loopback answer arrives without any clock moving. Gives up
// after about twenty seconds of waiting.
inline bool StepUntil(Engine& engine, const std::function<bool()>& condition) {
    for (int i = 0; i < 2000; ++i) {
        if (condition()) return true;
        WebRequest::WaitForActivity(std::chrono::milliseconds(10));
        engine.StepFrames(1, 0.0);
    }
    return condition();
}

} // namespace hog::test
