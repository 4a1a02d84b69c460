// The automation interface: each line of the input is a command to a running engine, on
// a tiny scene so that many sessions run a second.
// No screenshot callback is set, so no command can write outside the data directory.
#include "FuzzWorld.h"
#include "app/ControlInterface.h"
#include "platform/scene/SceneLoader.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static hog::fuzz::FuzzWorld world(hog::fuzz::FuzzWorld::Content::Tiny);
    hog::Engine& engine = world.FreshEngine();
    hog::SceneLoader::Current().LoadSceneAsync(0);
    hog::ControlInterface control(engine, 1.0 / 60);
    std::istringstream commands{std::string(hog::fuzz::Text(data, size))};
    std::ostringstream answers;
    control.Run(commands, answers);
    world.EndEngine();
    return 0;
}
