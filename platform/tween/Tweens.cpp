/*
 * Turns the static tween calls into runs of one manager held in the current engine's statics,
 * which a frame step advances with the scaled and unscaled frame times. The transform calls only
 * pair a getter with a setter and pass through Property and To, so the start value is read once
 * the delay is over, not at the call.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace hog {
namespace {

// The run-scoped manager together with its place in the frame.
class EngineTweens {
public:
    EngineTweens() : engine(Engine::Current()) {
        // The step captures this, so the object has to stay at one address while it is hooked in.
        frameStep = engine.AddFrameStep(FramePhase::AfterRoutines,
                                        [this] { manager.Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    }
    // Runs before the members are destroyed, so the step is gone before the manager it updates.
    ~EngineTweens() { engine.RemoveFrameStep(frameStep); }
    EngineTweens(const EngineTweens&) = delete;
    EngineTweens& operator=(const EngineTweens&) = delete;

    TweenManager& Manager() { return manager; }

private:
    Engine& engine;
    TweenManager manager;
    int frameStep = 0;
};

} // namespace

TweenManager& Tweens::Manager() { return Engine::Current().Statics<EngineTweens>().Manager(); }

Tween Tweens::LocalPosition(Transform& transform, Vector3 end, float duration, TweenSettings settings) {
    return Property<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, end, duration,
                                                                             std::move(settings));
}

Tween Tweens::Position(Transform& transform, Vector3 end, float duration, TweenSettings settings) {
    return Property<&Transform::Position, &Transform::SetPosition>(transform, end, duration, std::move(settings));
}

Tween Tweens::LocalScale(Transform& transform, Vector3 end, float duration, TweenSettings settings) {
    return Property<&Transform::LocalScale, &Transform::SetLocalScale>(transform, end, duration, std::move(settings));
}

Tween Tweens::LocalRotation(Transform& transform, float end, float duration, TweenSettings settings) {
    return Property<&Transform::LocalRotation, &Transform::SetLocalRotation>(transform, end, duration,
                                                                             std::move(settings));
}

Tween Tweens::Rotation(Transform& transform, float end, float duration, TweenSettings settings) {
    return Property<&Transform::Rotation, &Transform::SetRotation>(transform, end, duration, std::move(settings));
}

// The run has no target: destroying an object does not cancel it and KillAll never reaches it, so
// what the callback captures must outlive the wait unless the returned tween is stopped first.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, UpdateType timing) {
    return Manager().DelayedCall(seconds, std::move(callback), timing);
}

Sequence Tweens::NewSequence(SequenceSettings settings) { return Manager().NewSequence(std::move(settings)); }

void Tweens::KillAll(const Object& target, KillMode mode) { Manager().KillAll(target, mode); }

} // namespace hog
