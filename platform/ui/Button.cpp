/*
 * Turns a routed click into two events, the run-wide one first and then the button's own, and
 * drops clicks on a disabled or non-interactable button.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"

namespace hog {

HOG_REGISTER_COMPONENT(Button)

namespace {
struct ButtonStatics {
    Event<Button&> AnyClicked;
};
} // namespace

Event<Button&>& Button::AnyClicked() { return Engine::Current().Statics<ButtonStatics>().AnyClicked; }

void Button::OnPointerClick() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    AnyClicked().Raise(*this);
    OnClick.Raise();
}

} // namespace hog
