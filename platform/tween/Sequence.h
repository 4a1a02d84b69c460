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
    // Starts, when everything appended so far has ended, the tween that make returns then,
    // for a step whose end values are only known once the steps before it are over. The
    // step takes seconds on the timeline, which the made tween should fill; an inactive
    // tween skips it.
    Sequence& Append(float seconds, std::function<Tween()> make);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

private:
    friend class TweenManager;
    using Tween::Tween;
};

} // namespace hog
