#include "platform/ui/Button.h"

#include "platform/scene/ComponentRegistry.h"

namespace hog {

HOG_REGISTER_COMPONENT(Button)

void Button::OnPointerClick() {
    if (IsActiveAndEnabled() && IsInteractable()) OnClick.Raise();
}

} // namespace hog
