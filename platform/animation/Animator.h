#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

class AnimationClip;
class FieldVisitor;

// One state of an Animator: the clip it plays and where in the clip it starts.
struct AnimatorState {
    std::string Name;
    std::shared_ptr<AnimationClip> Clip;
    // Added to the normalised time, as a fraction of the clip.
    float CycleOffset = 0;
    // When set, the float parameter of this name gives the offset instead, read every frame.
    std::string CycleOffsetParameter;

    void VisitFields(FieldVisitor& visitor);
};

struct AnimatorParameter {
    std::string Name;
    float Value = 0;

    void VisitFields(FieldVisitor& visitor);
};

// A small state machine of clips on its object's transform. It enters the default
// state (the first one when none is named) at the first frame and plays it at
// normalised time elapsed / length + offset, wrapped for a looping clip, held at the
// ends for one that plays once. Float parameters are declared in the list or by a
// state that names one as its offset.
class Animator : public Component {
    HOG_COMPONENT(Animator)
public:
    // The id of a parameter name, stable across runs.
    static int StringToHash(std::string_view name);

    void AddState(AnimatorState state);
    const std::vector<AnimatorState>& States() const { return states; }
    const std::string& DefaultState() const { return defaultState; }
    void SetDefaultState(std::string name) { defaultState = std::move(name); }

    // Setting an undeclared parameter changes nothing and warns; reading one gives 0.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;

    // Enters the state from its start; false, with a warning, when there is none.
    bool Play(std::string_view stateName);
    // Null before the first frame and when there are no states.
    const AnimatorState* CurrentState() const;
    // Of the current state, wrapped into 0..1 for a looping clip.
    float NormalizedTime() const;

    void OnStart() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    struct SetValue {
        int Id;
        float Value;
    };
    bool IsDeclared(int id) const;

    std::vector<AnimatorState> states;
    std::string defaultState;
    std::vector<AnimatorParameter> parameters;

    // Values set at run time; the declared ones keep their initial values until set.
    std::vector<SetValue> setValues;
    int current = -1;
    float elapsed = 0;
};

} // namespace hog
