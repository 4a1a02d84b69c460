#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace hog {

// Robert Penner's easing equations. Scene files store an ease by its enumerator name.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween uses when none is given.
constexpr Ease DefaultEase() { return Ease::OutQuad; }

// Eased progress for t in [0, 1]: exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween
// that runs past its end lands on its target. Back and elastic eases overshoot in between.
float Evaluate(Ease ease, float t);

// Every ease in declaration order, for pickers and lookups.
std::span<const Ease> AllEases();

std::string_view EaseName(Ease ease);
// Exact, case-sensitive match on the enumerator name.
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace hog
