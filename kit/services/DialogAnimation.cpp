/*
 * Runs each animation as a coroutine: every pass works out the elapsed fraction from the start
 * time, applies a value and yields until the next frame. The target's handle is tested after each
 * resume, before it is used.
 */
#include "kit/services/DialogAnimation.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace hog {

Routine Bounce(Handle<GameObject> element, AnimationCurve curve, float duration, std::function<void()> done) {
    const double start = Time::TimeSinceStart();
    for (;;) {
        const float elapsed = static_cast<float>(Time::TimeSinceStart() - start);
        if (elapsed >= duration || !element) break;
        const float c = curve.Evaluate(elapsed / duration);
        element->GetTransform().SetLocalScale({c, c, c});
        co_await NextFrame{};
    }
    // The loop also ends when the element is gone; then neither the final scale nor `done`
    // follows.
    if (!element) co_return;
    const float end = curve.Evaluate(1);
    element->GetTransform().SetLocalScale({end, end, end});
    if (done) done();
}

Routine Fade(Handle<CanvasGroup> group, float duration, float from, float to, std::function<void()> done) {
    const double start = Time::TimeSinceStart();
    for (;;) {
        const float elapsed = static_cast<float>(Time::TimeSinceStart() - start);
        if (elapsed >= duration || !group) break;
        // Fading from 1 to 0 over 0.5 s, 0.125 s in: 1 + 0.25 * (0 - 1) = 0.75.
        group->SetAlpha(from + std::clamp(elapsed / duration, 0.0f, 1.0f) * (to - from));
        co_await NextFrame{};
    }
    if (!group) co_return;
    group->SetAlpha(to);
    if (done) done();
}

Handle<GameObject> DialogPanel(const GameObject& dialog) {
    return dialog.Children().empty() ? Handle<GameObject>() : Handle<GameObject>(dialog.Children().front().get());
}

} // namespace hog
