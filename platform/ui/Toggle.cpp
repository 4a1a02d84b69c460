/*
 * Keeps a toggle's value and its mark in step: both setters of the value store it and then run
 * ShowMark. A click goes through SetIsOn, so listeners hear of it after the mark has been updated.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(Toggle)

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    OnValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowMark();
}

void Toggle::SetMark(Graphic* graphic) {
    mark.Reset(graphic);
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* graphic = mark.Get()) graphic->CrossFadeAlpha(isOn ? 1.0f : 0.0f, 0, UpdateType::Unscaled);
}

void Toggle::OnPointerClick() {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

// VisitFields hands out isOn and mark without running ShowMark, so enabling brings the mark in
// line with the value.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark();
}

void Toggle::VisitFields(FieldVisitor& visitor) {
    Selectable::VisitFields(visitor);
    visitor.Field("isOn", isOn);
    visitor.Field("mark", mark);
}

} // namespace hog
