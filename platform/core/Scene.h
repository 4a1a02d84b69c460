#pragma once

#include "platform/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

class Container;
class Engine;

// A loaded scene: its root objects, in order, and its dependency container.
class Scene {
public:
    Scene(Engine& engine, std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    // Content path of the file it came from; empty for scenes built in code.
    const std::string& Path() const { return path; }
    int BuildIndex() const { return buildIndex; }
    Engine& GetEngine() const { return *engine; }

    GameObject& CreateObject(std::string objectName, GameObject* parent = nullptr,
                             TransformKind kind = TransformKind::Plain);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }

    Container& GetContainer() { return *container; }

    // Activated scenes run their objects' steps; before activation a scene is only data.
    bool IsActivated() const { return activated; }
    void MarkActivated() { activated = true; }

    // Depth-first in child order, roots in order.
    template <class T>
    std::vector<T*> FindComponents(IncludeInactive inactive) const {
        std::vector<T*> found;
        for (auto& root : roots) {
            auto part = root->GetComponentsInChildren<T>(inactive);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }

    // Paths name every object from the root, joined by '/'; a name shared by siblings is
    // told apart by its index among them, "Name[i]".
    std::string PathOf(const GameObject& object) const;
    GameObject* FindByPath(std::string_view objectPath) const;

    // Ownership moves for roots.
    void AdoptRoot(std::unique_ptr<GameObject> root, size_t index);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& root);
    void ClearRoots();

private:
    Engine* engine;
    std::string name;
    std::string path;
    int buildIndex;
    bool activated = false;
    std::unique_ptr<Container> container;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace hog
