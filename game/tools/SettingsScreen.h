#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class Button;
class GameObject;

// The level's settings screen: a button opens its panel and the panel's close button
// shuts it. The privacy-settings button on it shows only while privacy consent rules
// apply to this player.
class SettingsScreen : public Component {
    HOG_COMPONENT(SettingsScreen)
public:
    void Open();
    void Close();

    void OnCreate() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    Handle<GameObject> gdprButton;
    Handle<GameObject> panel;
    Handle<Button> openButton;
    Handle<Button> closeButton;
};

} // namespace hog
