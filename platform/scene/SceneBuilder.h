#pragma once

#include "platform/scene/FieldReader.h"
#include "platform/scene/Prefab.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hog {

class Component;
class GameObject;
class Scene;

// Builds the objects of a document in the scene file format as roots of a scene that is
// not activated, so no component is created while the tree is incomplete.
class SceneBuilder {
public:
    explicit SceneBuilder(Scene& target);

    // Throws FieldError unless the document is an object with an "objects" array and
    // nothing else.
    static void CheckOutline(const nlohmann::ordered_json& document);

    // Values first; throws FieldError. What was built stays in the scene for the caller
    // to clear or keep.
    void Build(const nlohmann::ordered_json& document);
    // Then the references of everything built, once every target exists.
    void ResolveReferences(const ReferenceResolver& resolver);

    // Moves a scratch scene's single root under parent (or to the end of target's roots).
    // With ActivateNow::Yes and an activated target, its components are created at once.
    static GameObject& MoveRoot(Scene& scratch, Scene& target, GameObject* parent, ActivateNow activate);

private:
    struct BuiltComponent {
        Component* Target;
        const nlohmann::ordered_json* Fields;
        std::string Path;
    };

    void BuildObject(const nlohmann::ordered_json& entry, GameObject* parent, const std::string& path);
    void BuildComponent(GameObject& object, const nlohmann::ordered_json& entry, const std::string& path);

    Scene& scene;
    std::vector<BuiltComponent> built;
};

} // namespace hog
