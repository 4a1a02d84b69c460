/*
 * Turns linear progress into eased progress and maps eases to their names and back. Evaluate
 * settles both ends first, then hands most eases to tweeny and the elastic ones to the functions
 * here. The names and the list of eases both rely on the enumerator values running from 0 without
 * gaps.
 */
#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace hog {
namespace {

using tweeny::easing;

// The position of a name is the value of its enumerator, so the order must follow Ease. The
// assertion below checks only the count: two swapped names would compile and give the wrong ease
// on lookup.
constexpr std::array<std::string_view, 31> Names = {
    "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
    "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};
static_assert(Names.size() == static_cast<size_t>(Ease::InOutBounce) + 1, "one name per ease");

constexpr auto Eases = [] {
    std::array<Ease, Names.size()> eases{};
    for (size_t i = 0; i < eases.size(); ++i) eases[i] = static_cast<Ease>(i);
    return eases;
}();

// A template because tweeny gives each easing its own type. Running from 0 to 1 makes the result
// the progress itself.
template <typename Easing>
float Unit(const Easing& easing, float t) {
    return easing.run(t, 0.0f, 1.0f);
}

// tweeny snaps its elastic eases to the end from t = 0.999 on, which makes InElastic jump
// from 0.993 to 1; these follow Penner's equations up to t = 1.
constexpr float Tau = 6.28318531f;

// A sine wave under an envelope that grows to 1. The quarter-period shift makes it end on target:
// at t = 1, u is 0 and the sine is -1, so the result is 1. Near t = 0 it is about -0.0005, not 0.
float InElastic(float t) {
    constexpr float period = 0.3f, shift = period / 4;
    const float u = t - 1;
    return -std::exp2(10 * u) * std::sin((u - shift) * (Tau / period));
}

// InElastic turned around: at t = 0 the sine is -1, giving 0. It first reaches 1 at t = 0.075,
// then swings around it as the envelope fades.
float OutElastic(float t) {
    constexpr float period = 0.3f, shift = period / 4;
    return std::exp2(-10 * t) * std::sin((t - shift) * (Tau / period)) + 1;
}

float InOutElastic(float t) {
    constexpr float period = 0.3f * 1.5f, shift = period / 4;
    // Maps t to -1..1, so each half gets its own envelope. They meet at t = 0.5, where the wave is
    // -1 and both formulas give 0.5.
    const float u = 2 * t - 1;
    const float wave = std::sin((u - shift) * (Tau / period));
    if (u < 0) return -0.5f * std::exp2(10 * u) * wave;
    return 0.5f * std::exp2(-10 * u) * wave + 1;
}

} // namespace

float Evaluate(Ease ease, float t) {
    // Penner's end guards: the expo and elastic equations miss 0 and 1 by themselves, and a
    // tween that overruns its duration must not leave the circ eases' domain.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return Unit(easing::sinusoidalIn, t);
    case Ease::OutSine: return Unit(easing::sinusoidalOut, t);
    case Ease::InOutSine: return Unit(easing::sinusoidalInOut, t);
    case Ease::InQuad: return Unit(easing::quadraticIn, t);
    case Ease::OutQuad: return Unit(easing::quadraticOut, t);
    case Ease::InOutQuad: return Unit(easing::quadraticInOut, t);
    case Ease::InCubic: return Unit(easing::cubicIn, t);
    case Ease::OutCubic: return Unit(easing::cubicOut, t);
    case Ease::InOutCubic: return Unit(easing::cubicInOut, t);
    case Ease::InQuart: return Unit(easing::quarticIn, t);
    case Ease::OutQuart: return Unit(easing::quarticOut, t);
    case Ease::InOutQuart: return Unit(easing::quarticInOut, t);
    case Ease::InQuint: return Unit(easing::quinticIn, t);
    case Ease::OutQuint: return Unit(easing::quinticOut, t);
    case Ease::InOutQuint: return Unit(easing::quinticInOut, t);
    case Ease::InExpo: return Unit(easing::exponentialIn, t);
    case Ease::OutExpo: return Unit(easing::exponentialOut, t);
    case Ease::InOutExpo: return Unit(easing::exponentialInOut, t);
    case Ease::InCirc: return Unit(easing::circularIn, t);
    case Ease::OutCirc: return Unit(easing::circularOut, t);
    case Ease::InOutCirc: return Unit(easing::circularInOut, t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBack: return Unit(easing::backIn, t);
    case Ease::OutBack: return Unit(easing::backOut, t);
    case Ease::InOutBack: return Unit(easing::backInOut, t);
    case Ease::InBounce: return Unit(easing::bounceIn, t);
    case Ease::OutBounce: return Unit(easing::bounceOut, t);
    case Ease::InOutBounce: return Unit(easing::bounceInOut, t);
    }
    // Reached only by a value outside the enumeration. With asserts off it eases linearly.
    assert(!"Evaluate: not an Ease value");
    return t;
}

std::span<const Ease> AllEases() { return Eases; }

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<size_t>(ease);
    assert(index < Names.size() && "EaseName: not an Ease value");
    // The check also holds with asserts off and gives an empty name. A negative value turns into a
    // huge index, so one comparison covers both sides.
    return index < Names.size() ? Names[index] : std::string_view{};
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const auto found = std::find(Names.begin(), Names.end(), name);
    if (found == Names.end()) return std::nullopt;
    // "OutQuad" is found at position 5, which is the value of Ease::OutQuad.
    return static_cast<Ease>(found - Names.begin());
}

} // namespace hog
