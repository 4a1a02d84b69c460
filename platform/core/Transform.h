#pragma once

#include "platform/core/Component.h"
#include "platform/math/Affine2.h"
#include "platform/math/Vector.h"

namespace hog {

enum class KeepWorld { No, Yes };

// Placement of an object relative to its parent: position, rotation about z (degrees,
// counter-clockwise) and scale. World values are composed down from the root.
class Transform : public Component {
    HOG_COMPONENT(Transform)
public:
    // Virtual so that a layout-driven transform can derive its position from its anchors.
    virtual Vector3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 value) { localPosition = value; }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) { localRotation = degrees; }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value) { localScale = value; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // World scale as the product of the scales up the hierarchy; exact without skew.
    Vector3 LossyScale() const;

    // Local space to world space, in the plane; z composes separately as a sum.
    Affine2 LocalToWorld() const;
    float WorldZ() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const;
    // Moves the object under another parent (or to the scene root with nullptr). With
    // KeepWorld::Yes the world placement stays; otherwise the local values stay.
    void SetParent(Transform* parent, KeepWorld keep = KeepWorld::Yes);

    void VisitFields(FieldVisitor& visitor) override;

private:
    Vector3 localPosition;
    float localRotation = 0;
    Vector3 localScale = Vector3::One();
};

} // namespace hog
