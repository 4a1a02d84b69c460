/*
 * Subscribes two handlers to the level's bus, one for finds and one for missed clicks, and both
 * end in Vibrate with their own length. Inject has to run before OnCreate, which takes the bus
 * from the level found there.
 */
#include "game/comfort/FindVibration.h"

#include "game/comfort/ComfortSettings.h"
#include "game/level/GameLevel.h"
#include "platform/core/Container.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(FindVibration)

void FindVibration::Inject(Container& container) { gameLevel = container.TryResolve<GameLevel>(); }

void FindVibration::OnCreate() {
    if (!gameLevel) {
        Log::Error("FindVibration: no GameLevel in the level's container; finds are not felt", this);
        return;
    }
    MessageBus& bus = gameLevel->MessageBus();
    bus.Subscribe<GameMessages::HiddenObjectFound>(
        [this](GameMessages::HiddenObjectFound) { Vibrate(findMilliseconds); });
    bus.Subscribe<GameMessages::MissedClick>([this](GameMessages::MissedClick) { Vibrate(missMilliseconds); });
}

void FindVibration::Vibrate(int milliseconds) {
    // The switch is read at every call, so turning it off or on counts from the next message
    // without subscribing again.
    if (ComfortSettings::VibrationOn()) Device::Vibrate(milliseconds);
}

void FindVibration::VisitFields(FieldVisitor& visitor) {
    visitor.Field("findMilliseconds", findMilliseconds);
    visitor.Field("missMilliseconds", missMilliseconds);
}

} // namespace hog
