#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SelectionState.h"

namespace hog {

// A UI element the pointer can press: it follows the pointer through its states and
// shows each by a transition, by default a tint of its target graphic. The event
// system tells it where the pointer is; subclasses act on a click.
class Selectable : public Component {
    HOG_COMPONENT(Selectable)
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Its own switch and every group above it allow interaction.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic.Reset(graphic); }
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& value) { colors = value; }

    SelectionState CurrentState() const { return shownState; }

    // Shows the state; instant skips the fade. Called on every change of state and
    // once, instantly, when the selectable is enabled.
    virtual void DoStateTransition(SelectionState state, bool instant);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    // --- fed by the event system once a frame
    struct PointerState {
        bool Inside = false;
        // Pressed on this selectable and not yet released.
        bool Down = false;
        // Holds the keyboard focus.
        bool Focused = false;
    };
    void SetPointerState(PointerState value);
    // A press and a release over this selectable.
    virtual void OnPointerClick() {}

private:
    SelectionState EvaluateState() const;
    void UpdateState(bool instant);

    bool interactable = true;
    Handle<Graphic> targetGraphic;
    ColorBlock colors;
    PointerState pointer;
    SelectionState shownState = SelectionState::Normal;
    bool stateShown = false;
};

} // namespace hog
