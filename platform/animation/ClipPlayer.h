#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

class AnimationClip;

// One named clip of a ClipPlayer and how far it has played.
struct ClipState {
    std::string Name;
    std::shared_ptr<AnimationClip> Clip;
    // Seconds played; past the clip's length for a looping clip that went round.
    float Time = 0;
    bool Playing = false;

    // Passes played: 0.5 is half way through the first.
    float NormalizedTime() const;
    void SetNormalizedTime(float value);
};

// Plays one of its named clips at a time on its own object's transform, advancing in
// its per-frame step. The clips come from the "clips" list (each named after itself),
// the default clip, and AddClip; with "playAutomatically" the default clip starts at
// the first frame.
class ClipPlayer : public Component {
    HOG_COMPONENT(ClipPlayer)
public:
    const std::shared_ptr<AnimationClip>& DefaultClip() const { return defaultClip; }
    void SetDefaultClip(std::shared_ptr<AnimationClip> clip) { defaultClip = std::move(clip); }
    bool PlayAutomatically() const { return playAutomatically; }
    void SetPlayAutomatically(bool value) { playAutomatically = value; }

    // Adds the clip as a state under the name, replacing a state of that name.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    // Both are valid until the next AddClip or Play of the default clip.
    std::span<ClipState> States();
    ClipState* FindState(std::string_view name);

    // Plays the default clip, adding it as a state under its own name if needed; false
    // without a default clip.
    bool Play();
    // Plays the named state from where it stands (from the start once it has finished)
    // and stops and rewinds every other; false, with a warning, when there is none.
    bool Play(std::string_view name);
    // Stops and rewinds every state; the transform keeps its last pose.
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Writes the playing state's pose at its current time into the transform.
    void Sample();

    void OnStart() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    // The states of the editor's clips are made on first use, so that components created
    // with this one may already call it from their creation step.
    void BuildStatesOnce();
    ClipState* PlayingState();
    const ClipState* PlayingState() const;

    std::shared_ptr<AnimationClip> defaultClip;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;
    std::vector<ClipState> states;
    bool statesBuilt = false;
};

} // namespace hog
