#pragma once

#include "platform/core/Component.h"

namespace hog {

class GameLevel;

// A touch the player can feel: a short vibration on a find and a shorter one on a tap
// that hits nothing, while the vibration switch is on and the device has a motor.
class FindVibration : public Component {
    HOG_COMPONENT(FindVibration)
public:
    void Inject(Container& container) override;
    void OnCreate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    static void Vibrate(int milliseconds);

    GameLevel* gameLevel = nullptr;
    int findMilliseconds = 40;
    int missMilliseconds = 15;
};

} // namespace hog
