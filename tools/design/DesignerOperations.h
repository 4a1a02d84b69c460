#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

class Engine;
class Scene;

// The operations a level designer runs on a scene while dressing it, as the editor
// offers them: each is a component's operation, run on every component of that type in
// the scene or on the one on a named object.
class DesignerOperations {
public:
    struct Operation {
        // "Component.Operation", as the designer names it.
        std::string_view Name;
        std::string_view Help;
    };
    static std::span<const Operation> All();

    // Runs the operation; returns one line per component it ran on. Throws
    // std::invalid_argument for an unknown operation, an object path that names nothing,
    // or a scene (or object) without the component.
    static std::vector<std::string> Run(Scene& scene, std::string_view operation, std::string_view objectPath = {});
    // Loads the scene file into a new scene of the engine, runs the operation and writes
    // the file back in canonical form, as the editor saves a scene. Nothing is written
    // when loading or the operation fails; the error is thrown.
    static std::vector<std::string> RunOnFile(Engine& engine, const std::string& scenePath, std::string_view operation,
                                              std::string_view objectPath = {});
};

} // namespace hog
