#pragma once

#include "platform/tween/Tween.h"

#include <functional>

namespace hog {

// Tweens and callbacks played one after the other on one timeline. Build it in full right
// after making it, before its first update; the tweens it takes must not have started and
// are driven by it from then on. Killing it ends the steps it has not finished.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Starts the tween when everything appended so far has ended.
    Sequence& Append(const Tween& tween);
    // Starts the tween together with the step appended last.
    Sequence& Join(const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

private:
    friend class TweenManager;
    using Tween::Tween;
};

} // namespace hog
