/*
 * Derives an element's rectangle and position from its anchors, pivot, anchored position and size
 * delta. Neither result is cached: each read resolves the anchors against the parent's rectangle,
 * which is itself worked out up the chain of rect transforms, so a changed ancestor shows at the
 * next read. The setters for size, local position and offsets work backwards to the stored values
 * that give the requested result under the present anchors.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(RectTransform)

namespace {
[[maybe_unused]] const bool madeByGameObjects =
    GameObject::SetRectTransformFactory([] { return std::unique_ptr<Transform>(MakeComponent<RectTransform>()); });
} // namespace

Rect RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    // A parent with a plain transform has no rectangle, so its child is placed against the screen,
    // as a root is.
    if (parent)
        if (auto* rect = ComponentCast<RectTransform>(&parent->GetTransform())) return rect->LocalRect();
    return Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void RectTransform::AnchorCorners(Vector2& lower, Vector2& upper) const {
    Rect parent = ParentRect();
    Vector2 origin{parent.x, parent.y};
    Vector2 size{parent.width, parent.height};
    lower = origin + Vector2::Scale(anchorMin, size);
    upper = origin + Vector2::Scale(anchorMax, size);
}

Rect RectTransform::LocalRect() const {
    Vector2 lower, upper;
    AnchorCorners(lower, upper);
    Vector2 size = upper - lower + sizeDelta;
    // The pivot is the origin: size {100, 40} with pivot {0.5, 0} runs from -50 to 50 in x and
    // from 0 to 40 in y.
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 lower, upper;
    AnchorCorners(lower, upper);
    // Anchors 300 apart and a requested width of 200 store a delta of -100. The result holds for
    // the present anchors and parent size only.
    sizeDelta = size - (upper - lower);
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 lower, upper;
    AnchorCorners(lower, upper);
    // The pivot also picks the point between the anchors: with anchors at 0 and 400 and pivot.x
    // 0.25, positions count from 100.
    Vector2 reference = lower + Vector2::Scale(upper - lower, pivot);
    Vector2 p = reference + anchoredPosition;
    return {p.x, p.y, positionZ};
}

void RectTransform::SetLocalPosition(Vector3 value) {
    Vector2 lower, upper;
    AnchorCorners(lower, upper);
    Vector2 reference = lower + Vector2::Scale(upper - lower, pivot);
    anchoredPosition = value.XY() - reference;
    positionZ = value.z;
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }

Vector2 RectTransform::OffsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot); }

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

// The anchors trade places as they reflect, which keeps min below max: 0.1 and 0.3 become 0.7 and
// 0.9.
void RectTransform::MirrorHorizontally() {
    float minX = anchorMin.x;
    anchorMin.x = 1 - anchorMax.x;
    anchorMax.x = 1 - minX;
    pivot.x = 1 - pivot.x;
    anchoredPosition.x = -anchoredPosition.x;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = LocalRect();
    corners[0] = TransformPoint({r.x, r.y, 0});
    corners[1] = TransformPoint({r.x, r.yMax(), 0});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = TransformPoint({r.xMax(), r.y, 0});
}

void RectTransform::VisitFields(FieldVisitor& visitor) {
    visitor.Field("anchorMin", anchorMin);
    visitor.Field("anchorMax", anchorMax);
    visitor.Field("pivot", pivot);
    visitor.Field("anchoredPosition", anchoredPosition);
    visitor.Field("sizeDelta", sizeDelta);
    // Rotation and scale come from the plain transform; its position is derived here.
    float rotation = LocalRotation();
    Vector3 scale = LocalScale();
    visitor.Field("rotation", rotation);
    visitor.Field("scale", scale);
    // The visitor worked on local copies, so a value it changed takes effect only through these
    // setters.
    SetLocalRotation(rotation);
    SetLocalScale(scale);
}

} // namespace hog
