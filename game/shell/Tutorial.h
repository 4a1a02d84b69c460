#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class GameObject;

// Shows its object on the very first play only; the mark is stored at once.
class Tutorial : public Component {
    HOG_COMPONENT(Tutorial)
public:
    static constexpr const char* TUTORIAL = "TUTORIAL";
    void OnCreate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<GameObject> tutorialObject;
};

} // namespace hog
