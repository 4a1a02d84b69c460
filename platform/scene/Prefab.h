#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Asset.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace hog {

class AssetDatabase;
class GameObject;
class Scene;
class Transform;

enum class ActivateNow { No, Yes };

// A scene fragment with one root object, in the scene file format.
class Prefab : public Asset {
public:
    static std::shared_ptr<Prefab> LoadAsset(AssetDatabase& database, const std::string& contentPath);

    // A fresh copy under parent, or as the last root of the scene. With ActivateNow::Yes
    // and an activated scene, its components are injected and created at once.
    GameObject& InstantiateInto(Scene& scene, GameObject* parent, ActivateNow activate = ActivateNow::Yes) const;

    const nlohmann::ordered_json& Document() const { return document; }

private:
    nlohmann::ordered_json document;
};

// Copies of a prefab or of a live object (with everything below it). Without a parent
// the copy is a root of the active scene (a live object's copy: of the original's scene).
// References inside the copied tree point into the copy; references outside it stay.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, Vector3 position, float rotation, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, float rotation, Transform* parent = nullptr);

} // namespace hog
