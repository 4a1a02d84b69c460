/*
 * Loads prefabs and puts copies of them, or of live objects, into scenes. Each Instantiate
 * overload makes a copy whose components are not created yet, sets its position and rotation if
 * given, and then creates the components if the scene is activated. Loading checks only the
 * outline of the document; names, component types and fields are checked when a copy is built.
 */
#include "platform/scene/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/ComponentLifecycle.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/ObjectCopy.h"
#include "platform/scene/PathReference.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneFile.h"

#include <fmt/format.h>

namespace hog {
namespace {

GameObject* ObjectOf(Transform* parent) { return parent ? &parent->GetGameObject() : nullptr; }

// The engine's active scene is asked for only when there is no parent to supply one. Activation is
// held back so that the caller can place the copy first.
GameObject& PrefabCopy(const Prefab& prefab, Transform* parent) {
    GameObject* parentObject = ObjectOf(parent);
    Scene& scene = parentObject ? parentObject->GetScene() : Engine::Current().ActiveScene();
    return prefab.InstantiateInto(scene, parentObject, ActivateNow::No);
}

GameObject& LiveCopy(const GameObject& original, Transform* parent) {
    GameObject* parentObject = ObjectOf(parent);
    return CopyObject(original, parentObject ? parentObject->GetScene() : original.GetScene(), parentObject);
}

// Placed before creation, so creation steps already see where the copy stands.
GameObject& Place(GameObject& copy, Vector3 position, float rotation) {
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    return copy;
}

// In a scene that is not activated the components stay uncreated. MoveRoot applies the same
// condition for ActivateNow::Yes.
GameObject& Activate(GameObject& copy) {
    if (copy.GetScene().IsActivated()) ComponentLifecycle::Of(copy.GetScene().GetEngine()).CreatePending(copy);
    return copy;
}

} // namespace

std::shared_ptr<Prefab> Prefab::LoadAsset(AssetDatabase& database, const std::string& contentPath) {
    JsonFile file = JsonFile::Read(database.FullPath(contentPath));
    if (!file.Problem.empty()) throw AssetError(fmt::format("asset {}: {}", contentPath, file.Problem));
    try {
        SceneBuilder::CheckOutline(file.Document);
    } catch (const FieldError& e) {
        throw AssetError(fmt::format("asset {}: {}", contentPath, e.what()));
    }
    // CheckOutline has made sure that "objects" exists and is an array, so this counts its
    // entries. Zero is refused as well as two, since MoveRoot needs exactly one root.
    size_t count = file.Document["objects"].size();
    if (count != 1)
        throw AssetError(
            fmt::format("asset {}: objects: a prefab holds exactly one object, found {}", contentPath, count));
    auto prefab = std::make_shared<Prefab>();
    prefab->document = std::move(file.Document);
    return prefab;
}

GameObject& Prefab::InstantiateInto(Scene& scene, GameObject* parent, ActivateNow activate) const {
    // Built apart, so a bad prefab leaves nothing behind and nothing is created half-built.
    Scene scratch(scene.GetEngine(), "prefab", "", -1);
    try {
        SceneBuilder builder(scratch);
        builder.Build(document);
        // Paths are looked up in the scratch scene, so a prefab's references can reach only its
        // own objects. This has to precede MoveRoot, which takes the root out of that scene.
        builder.ResolveReferences(PathReference::Resolver(scratch));
    } catch (const FieldError& e) {
        throw SceneFormatError(fmt::format("prefab {}: {}", ContentPath(), e.what()));
    }
    return SceneBuilder::MoveRoot(scratch, scene, parent, activate);
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) { return Activate(PrefabCopy(prefab, parent)); }

GameObject& Instantiate(const Prefab& prefab, Vector3 position, float rotation, Transform* parent) {
    return Activate(Place(PrefabCopy(prefab, parent), position, rotation));
}

GameObject& Instantiate(const GameObject& original, Transform* parent) { return Activate(LiveCopy(original, parent)); }

GameObject& Instantiate(const GameObject& original, Vector3 position, float rotation, Transform* parent) {
    return Activate(Place(LiveCopy(original, parent), position, rotation));
}

} // namespace hog
