#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace hog {

// Applies the debug options' switches to the level's screen in development builds: the
// UI group and the bonus buttons show exactly while their switch is on, every frame. In
// other builds it does nothing.
class UiDebugUtils : public Component {
    HOG_COMPONENT(UiDebugUtils)
public:
    void OnCreate() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<GameObject> UiGroup;
    std::vector<Handle<GameObject>> BonusButtons;
};

} // namespace hog
