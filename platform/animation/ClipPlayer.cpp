/*
 * Plays named clips on the object's transform, at most one at a time through Play, which rewinds
 * the other states before marking its own as playing. OnUpdate advances that state's time and
 * samples it, and a finished one-shot clip drops out of play. The states are built from the clip
 * list on first need, so the methods that look up or change states go through BuildStatesOnce.
 */
#include "platform/animation/ClipPlayer.h"

#include "platform/animation/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(ClipPlayer)

namespace {

void Rewind(ClipState& state) {
    state.Playing = false;
    state.Time = 0;
}

// One template serves both PlayingState overloads, giving a const pointer for const states. The
// front() in decltype is never evaluated, so an empty list is fine.
template <class States>
auto FirstPlaying(States& states) -> decltype(&states.front()) {
    for (auto& state : states)
        if (state.Playing) return &state;
    return nullptr;
}

} // namespace

float ClipState::NormalizedTime() const { return Clip ? Time / Clip->Length() : 0; }

// The value is not clamped: 1.5 on a 2-second clip stores 3 seconds, which TimeAt later wraps or
// holds at the end.
void ClipState::SetNormalizedTime(float value) {
    if (Clip) Time = value * Clip->Length();
}

void ClipPlayer::BuildStatesOnce() {
    if (statesBuilt) return;
    // Must be set before the loop, since FindState calls back into this method and would otherwise
    // recurse without end.
    statesBuilt = true;
    // Null entries are skipped, and of several clips with one name the first gets the state.
    for (auto& clip : clips)
        if (clip && !FindState(clip->Name())) states.push_back({clip->Name(), clip});
}

void ClipPlayer::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    BuildStatesOnce();
    // The fresh state starts stopped at time 0, so replacing the clip that is playing ends its
    // playback.
    if (ClipState* existing = FindState(name)) {
        *existing = ClipState{std::move(name), std::move(clip)};
        return;
    }
    states.push_back({std::move(name), std::move(clip)});
}

std::span<ClipState> ClipPlayer::States() {
    BuildStatesOnce();
    return states;
}

ClipState* ClipPlayer::FindState(std::string_view name) {
    BuildStatesOnce();
    auto found = std::find_if(states.begin(), states.end(), [name](const ClipState& s) { return s.Name == name; });
    return found == states.end() ? nullptr : &*found;
}

bool ClipPlayer::Play() {
    if (!defaultClip) return false;
    BuildStatesOnce();
    // The search is by clip, not by name, so a default clip already added under another name plays
    // in that state. Otherwise AddClip puts it under its own name, replacing a different clip held
    // there.
    auto found =
        std::find_if(states.begin(), states.end(), [this](const ClipState& s) { return s.Clip == defaultClip; });
    if (found == states.end()) {
        AddClip(defaultClip, defaultClip->Name());
        return Play(defaultClip->Name());
    }
    return Play(found->Name);
}

bool ClipPlayer::Play(std::string_view name) {
    ClipState* chosen = FindState(name);
    if (!chosen || !chosen->Clip) {
        Log::Warning(fmt::format("ClipPlayer: no clip named \"{}\" to play", name), this);
        return false;
    }
    for (ClipState& state : states)
        if (&state != chosen) Rewind(state);
    // Time is otherwise kept, so calling Play on a running state lets it carry on. A 2-second
    // one-shot left at 2.01 starts again from 0.
    if (chosen->Clip->Wrap() == ClipWrap::Once && chosen->Time >= chosen->Clip->Length()) chosen->Time = 0;
    chosen->Playing = true;
    return true;
}

void ClipPlayer::Stop() {
    for (ClipState& state : States()) Rewind(state);
}

// Does not build the states: before they exist none can be playing, so null is the right answer.
ClipState* ClipPlayer::PlayingState() { return FirstPlaying(states); }

const ClipState* ClipPlayer::PlayingState() const { return FirstPlaying(states); }

bool ClipPlayer::IsPlaying() const { return PlayingState() != nullptr; }

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const ClipState* playing = PlayingState();
    return playing && playing->Name == name;
}

void ClipPlayer::Sample() {
    // Play refuses states without a clip, which is why Clip is used unchecked here. For a looping
    // 2-second clip at 3 seconds, the normalised time 1.5 becomes clip time 1.
    if (ClipState* playing = PlayingState())
        playing->Clip->Sample(playing->Clip->TimeAt(playing->NormalizedTime()), GetTransform());
}

void ClipPlayer::OnStart() {
    // A state started by another component before the first frame is kept.
    if (playAutomatically && !IsPlaying()) Play();
}

void ClipPlayer::OnUpdate() {
    ClipState* playing = PlayingState();
    if (!playing) return;
    playing->Time += Time::DeltaTime();
    // Sampling must come before Playing is cleared below, because Sample looks for the playing
    // state and would skip the final pose. A step from 1.99 to 2.01 on a 2-second clip is held at
    // 2 by TimeAt.
    Sample();
    // A clip that plays once ends on its last pose.
    if (playing->Clip->Wrap() == ClipWrap::Once && playing->Time >= playing->Clip->Length()) playing->Playing = false;
}

void ClipPlayer::VisitFields(FieldVisitor& visitor) {
    visitor.Field("clip", defaultClip);
    visitor.Field("clips", clips);
    visitor.Field("playAutomatically", playAutomatically);
}

void ClipPlayer::VisitState(StateVisitor& visitor) const {
    const ClipState* playing = PlayingState();
    visitor.State("playing", playing ? playing->Name : std::string());
    visitor.State("normalizedTime", playing ? playing->NormalizedTime() : 0.0f);
}

} // namespace hog
