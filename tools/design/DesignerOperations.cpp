/*
 * Runs a component's member function by its text name on components of a scene. A fixed table
 * pairs each name and help text with a function that finds the targets, calls the operation on
 * them and returns a line for each. Run looks the name up in that table, and RunOnFile wraps it
 * between loading a scene file and saving it. Errors travel as exceptions, which is what keeps a
 * failed operation from reaching the file.
 */
#include "tools/design/DesignerOperations.h"

#include "game/minigames/BalloonGameService.h"
#include "game/minigames/CharactersSceneSetter.h"
#include "game/tools/MissedSpritesFinder.h"
#include "game/tools/RandomSpriteSetter.h"
#include "game/tools/SpriteRendererRenamer.h"
#include "game/tools/TransformUtilities.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/files/AtomicFile.h"
#include "platform/scene/SceneFile.h"

#include <array>
#include <fmt/format.h>
#include <functional>
#include <stdexcept>

namespace hog {
namespace {

// The function hides the component type, so operations of unrelated classes can sit in one table.
// It takes the scene and an object path, where an empty path means every component of the type.
struct Entry {
    DesignerOperations::Operation Description;
    std::function<std::vector<std::string>(Scene&, std::string_view)> Run;
};

// Never returns an empty list: finding nothing throws, so a mistyped path or an unsuitable scene
// cannot pass for a successful run. Without a path, components on inactive objects are included.
// With a path, at most one component is returned, the one GetComponent gives.
template <class T>
std::vector<T*> Targets(Scene& scene, std::string_view objectPath) {
    if (objectPath.empty()) {
        auto all = scene.FindComponents<T>(IncludeInactive::Yes);
        if (all.empty()) throw std::invalid_argument(fmt::format("the scene has no {}", T::StaticTypeName()));
        return all;
    }
    GameObject* object = scene.FindByPath(objectPath);
    if (!object) throw std::invalid_argument(fmt::format("no object {}", objectPath));
    T* component = object->GetComponent<T>();
    if (!component) throw std::invalid_argument(fmt::format("{} has no {}", objectPath, T::StaticTypeName()));
    return {component};
}

// The member function is a template argument, so each operation gets its own instance. The name
// and help are kept as views and captured as such, so they must outlive the table; string literals
// do.
template <class T, auto Operation>
Entry Make(std::string_view name, std::string_view help) {
    return {{name, help}, [name](Scene& scene, std::string_view objectPath) {
                // The targets are collected before the first one runs, so a component that an
                // operation adds to the scene is not itself visited. Whatever the operation
                // returns is dropped; the lines record where it ran.
                std::vector<std::string> done;
                for (T* target : Targets<T>(scene, objectPath)) {
                    // Named before the run: a renaming operation changes the path.
                    std::string path = scene.PathOf(target->GetGameObject());
                    std::invoke(Operation, *target);
                    done.push_back(fmt::format("{} on {}", name, path));
                }
                return done;
            }};
}

// Built on first use and kept until the program ends. The array size has to match the list: a size
// larger than the list would leave entries with an empty name and no function to call.
const std::array<Entry, 8>& Entries() {
    static const std::array<Entry, 8> entries{
        Make<RandomSpriteSetter, &RandomSpriteSetter::Setup>("RandomSpriteSetter.Setup",
                                                             "gives the drawable one of its sprites at random"),
        Make<SpriteRendererRenamer, &SpriteRendererRenamer::Rename>("SpriteRendererRenamer.Rename",
                                                                    "names the object after its drawable's sprite"),
        Make<TransformUtilities, &TransformUtilities::ResetTransformWIthoutParent>(
            "TransformUtilities.ResetTransformWIthoutParent",
            "resets the object's own placement while its children stay where they are"),
        Make<MissedSpritesFinder, &MissedSpritesFinder::Find>(
            "MissedSpritesFinder.Find", "lists every active drawable of the scene without a sprite"),
        Make<MissedSpritesFinder, &MissedSpritesFinder::ParentBroken>(
            "MissedSpritesFinder.ParentBroken",
            "moves the listed drawables (or their animated figure) under the finder's object"),
        Make<CharactersSceneSetter, &CharactersSceneSetter::SetCharacters>(
            "CharactersSceneSetter.SetCharacters", "puts a random character on every animated pivot below the setter"),
        Make<CharactersSceneSetter, &CharactersSceneSetter::ClearScene>("CharactersSceneSetter.ClearScene",
                                                                        "takes the characters off the pivots again"),
        Make<BalloonGameService, &BalloonGameService::RenameBalloonsSources>(
            "BalloonGameService.RenameBalloonsSources",
            "names \"Balloons Source\" every pivot whose character releases balloons"),
    };
    return entries;
}

} // namespace

// The descriptions are copied out once because the table interleaves them with the functions, and
// a span needs them side by side. The static vector keeps the returned span valid after the call.
std::span<const DesignerOperations::Operation> DesignerOperations::All() {
    static const std::vector<Operation> operations = [] {
        std::vector<Operation> list;
        for (const Entry& entry : Entries()) list.push_back(entry.Description);
        return list;
    }();
    return operations;
}

// The name must match exactly, including case. An exception from a later target leaves the earlier
// ones changed in the scene; nothing is undone here.
std::vector<std::string> DesignerOperations::Run(Scene& scene, std::string_view operation,
                                                 std::string_view objectPath) {
    for (const Entry& entry : Entries())
        if (entry.Description.Name == operation) return entry.Run(scene, objectPath);
    throw std::invalid_argument(fmt::format("no designer operation {}", operation));
}

// Everything that can fail on bad input comes before the write. The file is read before a scene is
// created, so one that cannot be parsed adds no scene to the engine.
std::vector<std::string> DesignerOperations::RunOnFile(Engine& engine, const std::string& scenePath,
                                                       std::string_view operation, std::string_view objectPath) {
    ParsedSceneFile parsed = ReadSceneFile(engine.ContentDirectory(), scenePath);
    if (!parsed.Error.empty()) throw SceneFormatError(parsed.Error);
    Scene& scene = engine.NewScene(scenePath);
    LoadSceneFile(scene, parsed);
    std::vector<std::string> done = Run(scene, operation, objectPath);
    // The scene is turned into text in full before the replacement starts, so an error while
    // saving leaves the old file in place.
    AtomicReplace(engine.ContentDirectory() / scenePath, SaveSceneFile(scene));
    return done;
}

} // namespace hog
