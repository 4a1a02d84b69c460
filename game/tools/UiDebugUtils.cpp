/*
 * Copies two DebugOptions switches to the level's objects on each update of a development build,
 * so a SetActive from elsewhere lasts only until the next update.
 */
#include "game/tools/UiDebugUtils.h"

#include "game/tools/DebugOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(UiDebugUtils)

// Every level holds one, so the options are in the panel whichever level is played.
void UiDebugUtils::OnCreate() { DebugOptions::Instance(); }

void UiDebugUtils::OnUpdate() {
    // Past this point the switches rule; in other builds the objects keep their own active state.
    if (!Log::IsDevelopmentBuild()) return;
    const DebugOptions& options = DebugOptions::Instance();
    if (GameObject* group = UiGroup.Get()) group->SetActive(options.IsUiEnabled());
    for (const Handle<GameObject>& button : BonusButtons)
        if (GameObject* object = button.Get()) object->SetActive(options.IsBonusButtonsEnabled());
}

void UiDebugUtils::VisitFields(FieldVisitor& visitor) {
    visitor.Field("UiGroup", UiGroup);
    visitor.Field("BonusButtons", BonusButtons);
}

} // namespace hog
