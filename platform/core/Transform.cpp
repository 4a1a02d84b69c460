/*
 * Derives world placement by walking up the parents on each call; no world value is cached here,
 * so a change to a parent shows in its children at the next read. The plane goes through Affine2
 * matrices, while z and rotation are plain sums and scale is a product. The world setters turn the
 * wanted value into a local one using the parent's world placement, and SetParent uses them to
 * restore what it measured before the move.
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hog {

Affine2 Transform::LocalToWorld() const {
    Vector3 local = LocalPosition();
    Affine2 own = Affine2::FromTRS(local.XY(), localRotation, localScale.XY());
    // The object's own matrix applies first and the parent's after it, so the order of the factors
    // matters.
    if (Transform* parent = Parent()) return parent->LocalToWorld() * own;
    return own;
}

float Transform::WorldZ() const {
    Transform* parent = Parent();
    // Parents do not scale or rotate z: 2 under a parent at 5 gives 7.
    return LocalPosition().z + (parent ? parent->WorldZ() : 0.0f);
}

Vector3 Transform::Position() const {
    Vector2 p = Parent() ? Parent()->LocalToWorld().TransformPoint(LocalPosition().XY()) : LocalPosition().XY();
    return {p.x, p.y, WorldZ()};
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = Parent();
    if (!parent) {
        SetLocalPosition(world);
        return;
    }
    // A collapsed parent (zero scale) has no inverse; the local position then stays.
    auto local = parent->LocalToWorld().InverseTransformPoint(world.XY());
    Vector2 xy = local ? *local : LocalPosition().XY();
    SetLocalPosition({xy.x, xy.y, world.z - parent->WorldZ()});
}

float Transform::Rotation() const {
    Transform* parent = Parent();
    // The sum is not wrapped: 200 under a parent at 200 reads as 400.
    return localRotation + (parent ? parent->Rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
    Transform* parent = Parent();
    localRotation = worldDegrees - (parent ? parent->Rotation() : 0.0f);
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 p = LocalToWorld().TransformPoint(local.XY());
    return {p.x, p.y, WorldZ() + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    auto local = LocalToWorld().InverseTransformPoint(world.XY());
    Vector2 xy = local ? *local : Vector2{};
    return {xy.x, xy.y, world.z - WorldZ()};
}

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* newParent, KeepWorld keep) {
    GameObject& self = GetGameObject();
    GameObject* target = newParent ? &newParent->GetGameObject() : nullptr;
    if (target == self.Parent()) return;
    for (GameObject* up = target; up; up = up->Parent())
        if (up == &self) return; // never under its own descendant
    // Measured before the object is released, while the old parents still count.
    Vector3 worldPosition = Position();
    float worldRotation = Rotation();
    Vector3 worldScale = LossyScale();

    // This pointer keeps the object, and with it this transform, alive while no parent or root
    // list holds it.
    std::unique_ptr<GameObject> owned =
        self.Parent() ? self.Parent()->ReleaseChild(self) : self.GetScene().ReleaseRoot(self);
    if (target) {
        if (&target->GetScene() != &self.GetScene()) owned->MoveToScene(target->GetScene());
        target->AdoptChild(std::move(owned), target->Children().size());
    } else {
        self.GetScene().AdoptRoot(std::move(owned), self.GetScene().Roots().size());
    }

    if (keep == KeepWorld::Yes) {
        SetRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->LossyScale() : Vector3::One();
        // World scale 6 under a parent of 2 gives local 3; under a parent of 0 the 6 is kept,
        // which avoids a division by zero.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                      divide(worldScale.z, parentScale.z)};
        SetPosition(worldPosition);
    }
    // Comes last, when parent and placement are final, since the new parents may be active where
    // the old ones were not.
    self.RefreshActiveInHierarchy();
}

} // namespace hog
