// A scene file among the shipped content, loaded as a level would be and run for a few
// frames; also read as a prefab and instantiated into the running scene.
#include "FuzzWorld.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneLoader.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static hog::fuzz::FuzzWorld world;
    world.WriteContent("scenes/Fuzz.json", hog::fuzz::Text(data, size));
    world.WriteContent("prefabs/Fuzz.json", hog::fuzz::Text(data, size));
    hog::Engine& engine = world.FreshEngine();
    auto load = hog::SceneLoader::Current().LoadSceneAsync("scenes/Fuzz.json");
    engine.StepFrames(5, 1.0 / 60);
    if (hog::Scene* scene = load->LoadedScene()) {
        try {
            hog::AssetDatabase database(world.ContentDirectory());
            database.Load<hog::Prefab>("prefabs/Fuzz.json")->InstantiateInto(*scene, nullptr);
            engine.StepFrames(2, 1.0 / 60);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
