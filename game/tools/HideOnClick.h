#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class GameObject;

// Hides an object when the button on this object is clicked: a panel's close button.
class HideOnClick : public Component {
    HOG_COMPONENT(HideOnClick)
public:
    void OnCreate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<GameObject> target;
};

} // namespace hog
