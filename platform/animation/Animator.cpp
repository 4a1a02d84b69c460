/*
 * Plays one clip state at a time by keeping an index into the states and the seconds since that
 * state was entered. OnStart or Play chooses the state; each OnUpdate then adds the frame time,
 * NormalizedTime turns the sum into a fraction of the clip with its offset, and the clip writes
 * the pose into the transform. Float parameters affect the motion only as such offsets. They are
 * matched by the hash of their name, and run-time values are held apart from the declared ones.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Fnv1a.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hog {

HOG_REGISTER_COMPONENT(Animator)

void AnimatorState::VisitFields(FieldVisitor& visitor) {
    visitor.Field("name", Name);
    visitor.Field("clip", Clip);
    visitor.Field("cycleOffset", CycleOffset);
    visitor.Field("cycleOffsetParameter", CycleOffsetParameter);
}

void AnimatorParameter::VisitFields(FieldVisitor& visitor) {
    visitor.Field("name", Name);
    visitor.Field("value", Value);
}

// The cast can make an id negative, so the sign says nothing about validity. Parameters are
// compared by this number alone, so two names with equal hashes would act as one parameter.
int Animator::StringToHash(std::string_view name) { return static_cast<int>(Fnv1a(name)); }

void Animator::AddState(AnimatorState state) { states.push_back(std::move(state)); }

bool Animator::IsDeclared(int id) const {
    return std::any_of(parameters.begin(), parameters.end(),
                       [id](const AnimatorParameter& p) { return StringToHash(p.Name) == id; }) ||
           std::any_of(states.begin(), states.end(), [id](const AnimatorState& s) {
               // The empty name means "no parameter"; without this test its hash would count as
               // declared.
               return !s.CycleOffsetParameter.empty() && StringToHash(s.CycleOffsetParameter) == id;
           });
}

void Animator::SetFloat(std::string_view name, float value) {
    // Checked here as well as in the id overload so that the warning can show the name, which the
    // other knows only as a number.
    if (!IsDeclared(StringToHash(name))) {
        Log::Warning(fmt::format("Animator: no float parameter \"{}\"", name), this);
        return;
    }
    SetFloat(StringToHash(name), value);
}

void Animator::SetFloat(int id, float value) {
    if (!IsDeclared(id)) {
        Log::Warning(fmt::format("Animator: no float parameter with id {}", id), this);
        return;
    }
    // Updating in place keeps one entry per id. The declared list is not touched, so VisitFields
    // still presents the initial values.
    auto found = std::find_if(setValues.begin(), setValues.end(), [id](const SetValue& v) { return v.Id == id; });
    if (found != setValues.end())
        found->Value = value;
    else
        setValues.push_back({id, value});
}

float Animator::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

float Animator::GetFloat(int id) const {
    // Run-time values come first: a parameter declared as 0.3 and set to 0.7 reads 0.7. One
    // declared only through a state's offset has no initial value and reads 0 until set.
    for (const SetValue& set : setValues)
        if (set.Id == id) return set.Value;
    for (const AnimatorParameter& parameter : parameters)
        if (StringToHash(parameter.Name) == id) return parameter.Value;
    return 0;
}

bool Animator::Play(std::string_view stateName) {
    auto found =
        std::find_if(states.begin(), states.end(), [stateName](const AnimatorState& s) { return s.Name == stateName; });
    if (found == states.end()) {
        Log::Warning(fmt::format("Animator: no state \"{}\"", stateName), this);
        return false;
    }
    // An index, unlike a pointer, stays good when AddState makes the vector reallocate. Playing
    // the current state again restarts it, whereas an unknown name returned above without
    // disturbing it.
    current = static_cast<int>(found - states.begin());
    elapsed = 0;
    return true;
}

const AnimatorState* Animator::CurrentState() const {
    return current >= 0 && current < static_cast<int>(states.size()) ? &states[static_cast<size_t>(current)] : nullptr;
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = CurrentState();
    if (!state || !state->Clip) return 0;
    // The parameter replaces CycleOffset rather than adding to it, and a new value shifts the pose
    // at the next update.
    float offset = state->CycleOffsetParameter.empty() ? state->CycleOffset : GetFloat(state->CycleOffsetParameter);
    // With a length of 2, 3 seconds elapsed and an offset of 0.25 this is 1.75: a looping clip
    // shows 0.75, one that plays once holds 1. The offset also shortens the latter, which here
    // ends after 1.5 seconds.
    float unwrapped = elapsed / state->Clip->Length() + offset;
    if (state->Clip->Wrap() == ClipWrap::Once) return std::clamp(unwrapped, 0.0f, 1.0f);
    return unwrapped - std::floor(unwrapped);
}

void Animator::OnStart() {
    // A state entered by another component before the first frame stays.
    if (CurrentState() || states.empty()) return;
    // A default name that matches no state makes Play warn and leaves current at -1, so OnUpdate
    // does nothing until a later Play succeeds.
    if (defaultState.empty())
        current = 0;
    else
        Play(defaultState);
}

void Animator::OnUpdate() {
    const AnimatorState* state = CurrentState();
    if (!state) return;
    elapsed += Time::DeltaTime();
    // The value is already wrapped or clamped, and TimeAt leaves it as it is apart from scaling it
    // to seconds. A state without a clip still counts its time but leaves the transform alone.
    if (state->Clip) state->Clip->Sample(state->Clip->TimeAt(NormalizedTime()), GetTransform());
}

void Animator::VisitFields(FieldVisitor& visitor) {
    visitor.Field("states", states);
    visitor.Field("defaultState", defaultState);
    visitor.Field("parameters", parameters);
}

void Animator::VisitState(StateVisitor& visitor) const {
    const AnimatorState* state = CurrentState();
    visitor.State("state", state ? state->Name : std::string());
    visitor.State("normalizedTime", NormalizedTime());
}

} // namespace hog
