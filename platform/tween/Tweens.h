#pragma once

#include "platform/math/Vector.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSettings.h"
#include "platform/tween/TweenValue.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace hog {

class Object;
class Transform;

// The value type of a getter member, such as Vector3 for &Transform::LocalScale.
template <auto Getter, class Target>
using PropertyValue = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), Target&>>;

// Tweens of the running engine. The first use hooks its manager into the frame, after the
// routines, in scaled and unscaled time as each tween asks.
class Tweens {
public:
    static TweenManager& Manager();

    // Any value reached through a getter and a setter; T follows from end.
    template <TweenValue T>
    static Tween To(Object& target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration,
                    TweenSettings settings = {}) {
        return Manager().To<T>(target, std::move(getter), std::move(setter), end, duration, std::move(settings));
    }

    // A property of the target through its own getter and setter members, e.g.
    // Property<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(group, 0.0f, 0.25f).
    template <auto Getter, auto Setter, std::derived_from<Object> Target>
        requires TweenValue<PropertyValue<Getter, Target>>
    static Tween Property(Target& target, PropertyValue<Getter, Target> end, float duration,
                          TweenSettings settings = {}) {
        using Value = PropertyValue<Getter, Target>;
        Target* owner = &target;
        return To<Value>(
            target, [owner] { return std::invoke(Getter, *owner); },
            [owner](Value value) { std::invoke(Setter, *owner, value); }, end, duration, std::move(settings));
    }

    static Tween LocalPosition(Transform& transform, Vector3 end, float duration, TweenSettings settings = {});
    static Tween Position(Transform& transform, Vector3 end, float duration, TweenSettings settings = {});
    static Tween LocalScale(Transform& transform, Vector3 end, float duration, TweenSettings settings = {});
    // Degrees about z, counter-clockwise; passing 360 turns a full circle.
    static Tween LocalRotation(Transform& transform, float end, float duration, TweenSettings settings = {});
    static Tween Rotation(Transform& transform, float end, float duration, TweenSettings settings = {});

    // A delay of 0 fires on the next tween update: later in this frame when made before the
    // tweens' turn, in the next frame when made during it.
    static Tween DelayedCall(float seconds, std::function<void()> callback, UpdateType timing = UpdateType::Scaled);
    static Sequence NewSequence(SequenceSettings settings = {});
    static void KillAll(const Object& target, KillMode mode = KillMode::Stop);
};

} // namespace hog
