#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace hog {

class Scene;
class Transform;

enum class IncludeInactive { No, Yes };
enum class TransformKind { Plain, Rect };

// A node of a scene: a name, an active flag, a transform, components and children.
// It owns its components and its children.
class GameObject final : public Object {
public:
    GameObject(std::string name, Scene& scene, TransformKind kind);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Activating runs the creation and enable steps of components that have not had them.
    void SetActive(bool active);

    Scene& GetScene() const { return *scene; }
    Transform& GetTransform() const { return *transform; }
    TransformKind GetTransformKind() const { return transformKind; }

    // Makes the transform of TransformKind::Rect objects; the ui module, which defines
    // it, sets this at start.
    using RectTransformFactory = std::unique_ptr<Transform> (*)();
    static bool SetRectTransformFactory(RectTransformFactory factory);
    GameObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    // Index among its parent's children (or among the scene's roots).
    size_t SiblingIndex() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(MakeComponent<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // Every component including the transform, which is first.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* typed = ComponentCast<T>(c.get()); typed && !c->Lifecycle().destroyed) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }
    // This object and everything below it, depth first in child order.
    template <class T>
    T* GetComponentInChildren(IncludeInactive inactive = IncludeInactive::No) const {
        auto all = GetComponentsInChildren<T>(inactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(IncludeInactive inactive = IncludeInactive::No) const {
        std::vector<T*> found;
        CollectInChildren(found, inactive);
        return found;
    }
    // This object, then its parent, and so on up to the root.
    template <class T>
    T* GetComponentInParent(IncludeInactive inactive = IncludeInactive::No) const {
        for (const GameObject* o = this; o; o = o->parent)
            if (inactive == IncludeInactive::Yes || o->activeInHierarchy)
                if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }

    std::string DescribeForLog() const override;

    // Engine bookkeeping: re-parenting and scene moves keep ownership in one place.
    void AdoptChild(std::unique_ptr<GameObject> child, size_t index);
    std::unique_ptr<GameObject> ReleaseChild(GameObject& child);
    void SetParentPointer(GameObject* value) { parent = value; }
    void MoveToScene(Scene& target);
    void RefreshActiveInHierarchy();
    void RemoveComponent(Component& component);
    bool PendingDestroy() const { return pendingDestroy; }
    void MarkPendingDestroy() { pendingDestroy = true; }

private:
    template <class T>
    void AppendComponents(std::vector<T*>& found) const {
        for (auto& c : components)
            if (auto* typed = ComponentCast<T>(c.get()); typed && !c->Lifecycle().destroyed) found.push_back(typed);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, IncludeInactive inactive) const {
        if (inactive == IncludeInactive::No && !activeInHierarchy) return;
        AppendComponents(found);
        for (auto& child : children) child->CollectInChildren(found, inactive);
    }

    std::string name;
    Scene* scene;
    GameObject* parent = nullptr;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool pendingDestroy = false;
    TransformKind transformKind;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
};

} // namespace hog
