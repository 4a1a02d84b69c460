#include "platform/render/DrawOrder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <limits>

namespace hog {
namespace {

std::vector<size_t> HierarchyPathOf(const GameObject& object) {
    std::vector<size_t> path;
    for (const GameObject* o = &object; o; o = o->Parent()) path.push_back(o->SiblingIndex());
    std::vector<Scene*> scenes = Engine::Current().LoadedScenes();
    auto scene = std::find(scenes.begin(), scenes.end(), &object.GetScene());
    // A scene that is not loaded (still being built) sorts after every loaded one.
    path.push_back(scene == scenes.end() ? scenes.size() : static_cast<size_t>(scene - scenes.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

DrawOrder DrawOrder::Of(const GameObject& object, int sortingOrder) {
    return {sortingOrder, object.GetTransform().WorldZ(), HierarchyPathOf(object)};
}

DrawOrder DrawOrder::Of(const GameObject& object) {
    const SpriteRenderer* renderer = object.GetComponentInParent<SpriteRenderer>(IncludeInactive::Yes);
    return Of(object, renderer ? renderer->SortingOrder() : std::numeric_limits<int>::min());
}

bool DrawOrder::IsAbove(const DrawOrder& a, const DrawOrder& b) {
    if (a.SortingOrder != b.SortingOrder) return a.SortingOrder > b.SortingOrder;
    if (a.Z != b.Z) return a.Z < b.Z;
    // A parent's path is a prefix of its child's and so sorts first: the child is on top.
    return std::lexicographical_compare(b.HierarchyPath.begin(), b.HierarchyPath.end(), a.HierarchyPath.begin(),
                                        a.HierarchyPath.end());
}

} // namespace hog
