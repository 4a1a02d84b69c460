/*
 * Asks App::GdprApplied on each update instead of once, so the button follows an answer that
 * changes later; an unset button is skipped.
 */
#include "game/tools/SettingsScreen.h"

#include "game/shell/App.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(SettingsScreen)

void SettingsScreen::OnUpdate() {
    if (GameObject* button = gdprButton.Get()) button->SetActive(App::GdprApplied());
}

void SettingsScreen::VisitFields(FieldVisitor& visitor) { visitor.Field("gdprButton", gdprButton); }

} // namespace hog
