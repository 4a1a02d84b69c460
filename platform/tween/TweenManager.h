#pragma once

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSettings.h"
#include "platform/tween/TweenValue.h"

#include <functional>
#include <memory>

namespace hog {

class Object;

// Runs tweens, delayed calls and sequences, advancing them in creation order once per
// Update. A run made during an Update first advances in the next one, so a delayed call of
// 0 seconds never fires inside the code that made it.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tweens a value of the target from where the getter finds it when the delay is over to
    // end. The setter may capture the target by reference: once the target is destroyed the
    // tween stops without calling anything. Getters and setters must not start or kill runs.
    template <TweenValue T>
    Tween To(Object& target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
             TweenSettings settings = {});

    Tween DelayedCall(float seconds, std::function<void()> callback, UpdateType timing = UpdateType::Scaled);
    Sequence NewSequence(SequenceSettings settings = {});

    // Kills every run whose target this is, in creation order; steps of sequences are left to
    // their sequence.
    void KillAll(const Object& target, KillMode mode = KillMode::Stop);

    void Update(float scaledSeconds, float unscaledSeconds);

private:
    friend class Tween;
    friend class Sequence;
    enum class StepPlacement { AfterAll, WithLast };

    bool IsActive(uint64_t id) const;
    void Kill(uint64_t id, KillMode mode);
    void AddStep(uint64_t sequence, const Tween& tween, StepPlacement placement);
    void AddMadeStep(uint64_t sequence, float seconds, std::function<Tween()> make);
    void AddCallbackStep(uint64_t sequence, std::function<void()> callback);
    void AddInterval(uint64_t sequence, float seconds);

    struct Runs;
    std::unique_ptr<Runs> runs;
};

} // namespace hog
