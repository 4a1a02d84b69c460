#pragma once

#include "platform/core/Component.h"

namespace hog {

// Opens the privacy settings from the game's settings screen: the button on this object
// calls ShowGdprMenu when clicked.
class GdprButton : public Component {
    HOG_COMPONENT(GdprButton)
public:
    void ShowGdprMenu();

    void OnCreate() override;
};

} // namespace hog
