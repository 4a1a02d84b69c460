#include "game/tools/TransformUtilities.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"

#include <vector>

namespace hog {

HOG_REGISTER_COMPONENT(TransformUtilities)

void TransformUtilities::ResetTransformWIthoutParent() {
    Transform& self = GetTransform();
    std::vector<Transform*> children;
    for (auto& child : GetGameObject().Children()) children.push_back(&child->GetTransform());
    // Detached in order and attached again in order, so the children keep their order.
    for (Transform* child : children) child->SetParent(nullptr, KeepWorld::Yes);
    self.SetLocalScale(Vector3::One());
    self.SetLocalPosition(Vector3());
    self.SetLocalRotation(0);
    for (Transform* child : children) child->SetParent(&self, KeepWorld::Yes);
}

} // namespace hog
