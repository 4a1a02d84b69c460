#include "game/shell/Tutorial.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/settings/StoredSettings.h"

namespace hog {

HOG_REGISTER_COMPONENT(Tutorial)

void Tutorial::OnCreate() {
    bool firstPlay = StoredSettings::GetInt(TUTORIAL, -1) < 0;
    if (GameObject* shown = tutorialObject.Get()) shown->SetActive(firstPlay);
    StoredSettings::SetInt(TUTORIAL, 1);
    // A player who closes the game at once must not see the card again.
    StoredSettings::Save();
}

void Tutorial::VisitFields(FieldVisitor& visitor) { visitor.Field("tutorialObject", tutorialObject); }

} // namespace hog
