/*
 * Asks the platform for the device identifier on the first call and answers later calls from
 * engine-held state.
 */
#include "kit/services/PlayerID.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"

namespace hog {

const std::string& PlayerID::ID() {
    State& state = Engine::Current().Statics<State>();
    if (!state.Read) {
        state.Backing = Application::DeviceUniqueIdentifier();
        state.Read = true;
    }
    return state.Backing;
}

} // namespace hog
