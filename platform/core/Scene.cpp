/*
 * Owns a scene's root objects and translates between objects and their text paths. Ownership
 * travels as unique_ptr: CreateObject hands a new object to its parent or to the root list, while
 * ReleaseRoot and AdoptRoot take roots out and put them in, advancing HierarchyRevision. PathOf
 * builds a path from the object upward with Segment, and FindByPath reads one from the roots
 * downward with FindSegment, so the two helpers must agree on the "Name[i]" form.
 */
#include "platform/core/Scene.h"

#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/HierarchyRevision.h"

#include <algorithm>
#include <cassert>
#include <charconv>

namespace hog {

Scene::Scene(Engine& owner, std::string sceneName, std::string contentPath, int index)
    : engine(&owner),
      name(std::move(sceneName)),
      path(std::move(contentPath)),
      buildIndex(index),
      container(std::make_unique<Container>(&owner.ProjectContainer())) {}

// Defined here, where Container is a complete type, as its unique_ptr needs. The roots are
// declared after the container and so are destroyed before it.
Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName, GameObject* parent, TransformKind kind) {
    auto object = std::make_unique<GameObject>(std::move(objectName), *this, kind);
    GameObject& created = *object;
    if (parent) {
        assert(&parent->GetScene() == this);
        parent->AdoptChild(std::move(object), parent->Children().size());
    } else {
        roots.push_back(std::move(object));
    }
    // Runs once the object hangs in its place, because only then are its parents known.
    created.RefreshActiveInHierarchy();
    return created;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root, size_t index) {
    HierarchyRevision::Advance();
    root->SetParentPointer(nullptr);
    // An index past the end appends: 7 with three roots becomes 3.
    index = std::min(index, roots.size());
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
}

// The root must belong to this scene. The caller becomes the owner, and dropping the result
// destroys the object.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& root) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &root; });
    assert(it != roots.end());
    std::unique_ptr<GameObject> released = std::move(*it);
    roots.erase(it);
    HierarchyRevision::Advance();
    return released;
}

void Scene::ClearRoots() {
    roots.clear();
    HierarchyRevision::Advance();
}

namespace {

const std::vector<std::unique_ptr<GameObject>>& SiblingsOf(const Scene& scene, const GameObject& object) {
    return object.Parent() ? object.Parent()->Children() : scene.Roots();
}

std::string Segment(const Scene& scene, const GameObject& object) {
    const auto& siblings = SiblingsOf(scene, object);
    // For siblings Door, Lamp, Door the second Door has index 1 and gives "Door[1]", while Lamp
    // gives plain "Lamp".
    size_t sameName = 0, index = 0;
    for (auto& s : siblings) {
        if (s->Name() != object.Name()) continue;
        if (s.get() == &object) index = sameName;
        ++sameName;
    }
    if (sameName <= 1) return object.Name();
    return object.Name() + "[" + std::to_string(index) + "]";
}

// Finds "Name" or "Name[i]" among siblings.
GameObject* FindSegment(const std::vector<std::unique_ptr<GameObject>>& siblings, std::string_view segment) {
    std::string_view wanted = segment;
    size_t index = 0;
    bool indexed = false;
    if (!segment.empty() && segment.back() == ']') {
        size_t open = segment.rfind('[');
        if (open != std::string_view::npos) {
            // For "Door[12]" this is "12". Empty brackets, a sign, letters or a number too large
            // for size_t fail the check below, and the whole text is then taken as a name.
            std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
                wanted = segment.substr(0, open);
                indexed = true;
            }
        }
    }
    size_t seen = 0;
    GameObject* first = nullptr;
    for (auto& s : siblings) {
        if (s->Name() != wanted) continue;
        if (!indexed) {
            if (!first) first = s.get();
            continue;
        }
        if (seen++ == index) return s.get();
    }
    if (!indexed) return first;
    // A name that itself ends in "[i]" is still found by its whole text.
    for (auto& s : siblings)
        if (s->Name() == segment) return s.get();
    return nullptr;
}

} // namespace

std::string Scene::PathOf(const GameObject& object) const {
    std::string result = Segment(*this, object);
    for (const GameObject* up = object.Parent(); up; up = up->Parent()) result = Segment(*this, *up) + "/" + result;
    return result;
}

GameObject* Scene::FindByPath(std::string_view objectPath) const {
    const std::vector<std::unique_ptr<GameObject>>* siblings = &roots;
    GameObject* found = nullptr;
    // Each turn looks one level deeper. An empty path gives null, and a slash at the end is
    // ignored, so "A/" finds A.
    while (!objectPath.empty()) {
        size_t slash = objectPath.find('/');
        std::string_view segment = objectPath.substr(0, slash);
        found = FindSegment(*siblings, segment);
        if (!found) return nullptr;
        siblings = &found->Children();
        objectPath = slash == std::string_view::npos ? std::string_view() : objectPath.substr(slash + 1);
    }
    return found;
}

} // namespace hog
