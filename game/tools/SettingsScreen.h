#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class GameObject;

// The game's settings screen (the pause menu) offers the privacy settings only while
// privacy consent rules apply to this player.
class SettingsScreen : public Component {
    HOG_COMPONENT(SettingsScreen)
public:
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<GameObject> gdprButton;
};

} // namespace hog
