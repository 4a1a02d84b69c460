/*
 * Adds a click handler at creation that deactivates the target; without a Button it logs an error
 * and adds none.
 */
#include "game/tools/HideOnClick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Button.h"

namespace hog {

HOG_REGISTER_COMPONENT(HideOnClick)

void HideOnClick::OnCreate() {
    Button* button = GetGameObject().GetComponent<Button>();
    if (!button) {
        Log::Error("HideOnClick: no Button on this object", this);
        return;
    }
    // The handler captures a copy of the handle, not this component, and looks the object up at
    // each click.
    Handle<GameObject> hidden = target;
    button->OnClick.Add([hidden] {
        if (GameObject* object = hidden.Get()) object->SetActive(false);
    });
}

void HideOnClick::VisitFields(FieldVisitor& visitor) { visitor.Field("target", target); }

} // namespace hog
