#pragma once

#include "game/search/HiddenObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"

#include <stdexcept>
#include <string>

namespace hog {

struct LargestLevel {
    std::string Path;
    size_t HiddenObjects = 0;

    // The scene of the engine's build with the most hidden objects, counted on each file
    // as built (prefab instances included) but never activated. Throws when a listed
    // scene cannot be loaded or no scene has an object, so a bench never times the wrong
    // level.
    static LargestLevel Of(Engine& engine) {
        LargestLevel largest;
        for (int index = 0; index < SceneLoader::Current().SceneCountInBuild(); ++index) {
            std::string path = SceneLoader::Current().ScenePathOfBuildIndex(index);
            ParsedSceneFile file = ReadSceneFile(engine.ContentDirectory(), path);
            if (!file.Error.empty()) throw SceneFormatError(file.Error);
            Scene scene(engine, "Counted", path, -1);
            LoadSceneFile(scene, file);
            size_t count = scene.FindComponents<HiddenObject>(IncludeInactive::Yes).size();
            if (count > largest.HiddenObjects) largest = {path, count};
        }
        if (largest.Path.empty()) throw std::runtime_error("no scene of the build has a hidden object");
        return largest;
    }
};

} // namespace hog
