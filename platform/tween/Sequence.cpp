/*
 * Passes each building call to the TweenManager under the sequence's run id. The handle holds no
 * steps, so copies extend the same sequence, and returning it allows chained calls.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenManager.h"

#include <cassert>

namespace hog {

Sequence& Sequence::Append(const Tween& tween) {
    assert(manager && "Append on an empty sequence handle");
    manager->AddStep(id, tween, TweenManager::StepPlacement::AfterAll);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    assert(manager && "Join on an empty sequence handle");
    // Append(a), Join(b), Append(c) starts a and b together, and c once both have ended.
    manager->AddStep(id, tween, TweenManager::StepPlacement::WithLast);
    return *this;
}

Sequence& Sequence::Append(float seconds, std::function<Tween()> make) {
    assert(manager && "Append on an empty sequence handle");
    // make runs later, so whatever it captures by reference must live until then.
    manager->AddMadeStep(id, seconds, std::move(make));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    assert(manager && "AppendCallback on an empty sequence handle");
    manager->AddCallbackStep(id, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    assert(manager && "AppendInterval on an empty sequence handle");
    manager->AddInterval(id, seconds);
    return *this;
}

} // namespace hog
