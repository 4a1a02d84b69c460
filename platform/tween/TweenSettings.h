#pragma once

#include "platform/curves/AnimationCurve.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <optional>

namespace hog {

class Object;

// How a tween of more than one loop repeats: from its start value each time, or back and
// forth, every other loop running from the end value back to the start value.
enum class LoopType { Restart, Yoyo };

// The clock a tween runs on: game time, which follows the time scale, or unscaled time.
enum class UpdateType { Scaled, Unscaled };

// Stop leaves the value where it is and runs no callback; Complete jumps to where the last
// loop would end and runs OnComplete.
enum class KillMode { Stop, Complete };

// Everything about a tween except its target, value and duration. The defaults give one
// eased run in game time, so a call site names only what differs.
struct TweenSettings {
    Ease Easing = DefaultEase();
    // Replaces Easing when set; such a curve runs from (0, 0) to (1, 1).
    std::optional<AnimationCurve> Curve;
    // Seconds before the start value is read and the tween begins.
    float Delay = 0;
    // Loops in all, -1 for no end. A back-and-forth loop is one way, so 2 is there and back.
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    UpdateType Timing = UpdateType::Scaled;
    // After the last loop, or when killed with KillMode::Complete.
    std::function<void()> OnComplete;
};

struct SequenceSettings {
    // The sequence stops quietly when this is destroyed, and KillAll of it reaches the sequence.
    Object* Target = nullptr;
    // The sequence's clock drives every step, whatever the steps' own settings say.
    UpdateType Timing = UpdateType::Scaled;
    std::function<void()> OnComplete;
};

} // namespace hog
