#include "game/tools/SettingsScreen.h"

#include "game/shell/App.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/ui/Button.h"

namespace hog {

HOG_REGISTER_COMPONENT(SettingsScreen)

void SettingsScreen::Open() {
    if (GameObject* shown = panel.Get()) shown->SetActive(true);
}

void SettingsScreen::Close() {
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
}

void SettingsScreen::OnCreate() {
    if (Button* button = openButton.Get()) button->OnClick.Add([this] { Open(); });
    if (Button* button = closeButton.Get()) button->OnClick.Add([this] { Close(); });
}

void SettingsScreen::OnUpdate() {
    if (GameObject* button = gdprButton.Get()) button->SetActive(App::GdprApplied());
}

void SettingsScreen::VisitFields(FieldVisitor& visitor) {
    visitor.Field("gdprButton", gdprButton);
    visitor.Field("panel", panel);
    visitor.Field("openButton", openButton);
    visitor.Field("closeButton", closeButton);
}

void SettingsScreen::VisitState(StateVisitor& visitor) const {
    const GameObject* shown = panel.Get();
    visitor.State("open", shown && shown->ActiveSelf());
}

} // namespace hog
