/*
 * Turns pointer, focus and interactability into one state and shows it on the target graphic.
 * SetPointerState and SetInteractable lead to UpdateState, which calls DoStateTransition on a
 * change or when an instant showing is asked for. OnEnable registers with the event system and
 * shows the state at once; OnDisable unregisters and clears the pointer data, so no press survives
 * into the next enabling.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace hog {

HOG_REGISTER_COMPONENT(Selectable)

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (IsActiveAndEnabled()) UpdateState(false);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Resolve(GetGameObject()).Interactable; }

SelectionState Selectable::EvaluateState() const {
    // The order sets the priority. A held press that leaves the element is no longer Pressed but
    // Selected or Normal, and Highlighted hides Selected.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointer.Down && pointer.Inside) return SelectionState::Pressed;
    if (pointer.Inside) return SelectionState::Highlighted;
    if (pointer.Focused) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::UpdateState(bool instant) {
    SelectionState state = EvaluateState();
    // Until stateShown is set, shownState is only a leftover and cannot suppress a transition.
    if (stateShown && state == shownState && !instant) return;
    shownState = state;
    stateShown = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    float m = colors.ColorMultiplier;
    // The multiplier scales alpha as well as the colours.
    graphic->CrossFadeColor(colors.ForState(state) * Color{m, m, m, m}, instant ? 0 : colors.FadeDuration,
                            UpdateType::Unscaled);
}

void Selectable::SetPointerState(PointerState value) {
    pointer = value;
    UpdateState(false);
}

void Selectable::OnEnable() {
    EventSystem::Current().Register(*this);
    UpdateState(true);
}

void Selectable::OnDisable() {
    EventSystem::Current().Unregister(*this);
    pointer = PointerState{};
    stateShown = false;
}

void Selectable::VisitFields(FieldVisitor& visitor) {
    visitor.Field("interactable", interactable);
    visitor.Field("targetGraphic", targetGraphic);
    visitor.Field("colors", colors);
}

void Selectable::VisitState(StateVisitor& visitor) const {
    visitor.State("state", EnumNames<SelectionState>::Names[static_cast<size_t>(shownState)]);
}

} // namespace hog
