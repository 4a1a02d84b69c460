#pragma once

#include "platform/core/Transform.h"

namespace hog {

// Placement of a UI element inside its parent's rectangle by anchors, pivot, size and
// anchored position. Units are screen pixels on a screen-space canvas.
class RectTransform : public Transform {
    HOG_COMPONENT(RectTransform)
public:
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value) { anchorMin = value; }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value) { anchorMax = value; }
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value) { pivot = value; }
    // Position of the pivot relative to the point the anchors give.
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition = value; }
    // Size added to the distance between the anchors.
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value) { sizeDelta = value; }

    // Edges relative to the anchors: lower left and upper right.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    // Moves the element to its mirror image about the parent's vertical centre line:
    // anchors, pivot and anchored position reflect, the size stays. Twice is no change.
    void MirrorHorizontally();

    // The rectangle in local space (relative to the pivot).
    Rect LocalRect() const;
    Vector2 Size() const { return {LocalRect().width, LocalRect().height}; }
    // Sets the size along both axes, keeping anchors and pivot.
    void SetSize(Vector2 size);
    // Lower left, upper left, upper right, lower right, in world (screen) space.
    void GetWorldCorners(Vector3 corners[4]) const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 value) override;

    void VisitFields(FieldVisitor& visitor) override;

private:
    // The parent's rectangle in the parent's local space, or the screen for a root.
    Rect ParentRect() const;
    // The anchors' corners in the parent's space.
    void AnchorCorners(Vector2& lower, Vector2& upper) const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    float positionZ = 0;
};

} // namespace hog
