/*
 * Keeps one node of the scene tree consistent: its transform, its owned components and children,
 * and its active state. Changes to components, child links or active state advance the shared
 * HierarchyRevision. Added components and changes of effective activity then go to
 * ComponentLifecycle, which is reached through the scene's engine. Moving a subtree takes separate
 * calls, since releasing and adopting a child leave its scene pointer and active flags as they
 * were.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/HierarchyRevision.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/ComponentLifecycle.h"

#include <algorithm>
#include <cassert>

namespace hog {
namespace {
GameObject::RectTransformFactory rectTransformFactory = nullptr;
} // namespace

bool GameObject::SetRectTransformFactory(RectTransformFactory factory) {
    rectTransformFactory = factory;
    return true;
}

GameObject::GameObject(std::string objectName, Scene& owningScene, TransformKind kind)
    : name(std::move(objectName)),
      scene(&owningScene),
      transformKind(kind) {
    assert((kind == TransformKind::Plain || rectTransformFactory) && "no rect transform without the ui module");
    std::unique_ptr<Transform> placement =
        kind == TransformKind::Rect ? rectTransformFactory() : std::unique_ptr<Transform>(MakeComponent<Transform>());
    placement->AttachTo(*this);
    // A transform has no steps: it counts as created and started from the beginning.
    placement->Lifecycle().injected = placement->Lifecycle().created = placement->Lifecycle().started = true;
    placement->Lifecycle().steppedPerFrame = placement->Lifecycle().steppedFixed = false;
    // The raw pointer outlives the move below because only ownership changes hands.
    transform = placement.get();
    components.push_back(std::move(placement));
}

GameObject::~GameObject() = default;

size_t GameObject::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : scene->Roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    // An object found in neither list, such as one just released, also gives 0.
    return 0;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    HierarchyRevision::Advance();
    bool was = activeInHierarchy;
    struct Apply {
        static void To(GameObject& o) {
            // Parents are computed before their children, so a child with activeSelf true under an
            // inactive parent becomes false.
            o.activeInHierarchy = o.activeSelf && (!o.parent || o.parent->activeInHierarchy);
            for (auto& child : o.children) To(*child);
        }
    };
    Apply::To(*this);
    // If this object's effective state is unchanged, so is its subtree's: switching on a child of
    // an inactive parent stays false and notifies nobody.
    if (!scene->IsActivated() || was == activeInHierarchy) return;
    if (activeInHierarchy)
        ComponentLifecycle::Of(scene->GetEngine()).OnObjectActivated(*this);
    else
        ComponentLifecycle::Of(scene->GetEngine()).OnObjectDeactivated(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component);
    component->AttachTo(*this);
    Component& added = *component;
    components.push_back(std::move(component));
    HierarchyRevision::Advance();
    // Comes last, so the lifecycle code finds the component already attached and owned.
    ComponentLifecycle::Of(scene->GetEngine()).OnComponentAdded(added);
    return added;
}

// Erasing the entry destroys the component, so the caller's reference dangles afterwards; a
// component not owned here is ignored.
void GameObject::RemoveComponent(Component& component) {
    auto it = std::find_if(components.begin(), components.end(), [&](auto& c) { return c.get() == &component; });
    if (it == components.end()) return;
    components.erase(it);
    HierarchyRevision::Advance();
}

std::string GameObject::DescribeForLog() const { return "'" + scene->PathOf(*this) + "'"; }

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, size_t index) {
    HierarchyRevision::Advance();
    child->parent = this;
    // An index past the end appends: with 3 children, 10 becomes 3.
    index = std::min(index, children.size());
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

// The caller becomes the owner; dropping the result destroys the whole subtree.
std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject& child) {
    auto it = std::find_if(children.begin(), children.end(), [&](auto& c) { return c.get() == &child; });
    assert(it != children.end());
    std::unique_ptr<GameObject> released = std::move(*it);
    children.erase(it);
    released->parent = nullptr;
    HierarchyRevision::Advance();
    return released;
}

// Rewrites only the scene pointers of the subtree; the scenes' root lists are not touched.
void GameObject::MoveToScene(Scene& target) {
    scene = &target;
    for (auto& child : children) child->MoveToScene(target);
}

} // namespace hog
