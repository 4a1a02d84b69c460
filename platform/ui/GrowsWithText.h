#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace hog {

class RectTransform;

// A box that grows with the player's text size (Text::Scale), so the larger lines of the
// labels in it still fit: its designed size is multiplied by the scale on the axes it
// grows along. A box that others size (a column that stacks its buttons) leaves that
// axis alone. One that moves apart also takes its designed place that much further from
// its anchor, so boxes side by side (or one above the other) that grow do not overlap.
class GrowsWithText : public Component {
    HOG_COMPONENT(GrowsWithText)
public:
    // The size delta of the element at that text scale: grown where the element carries
    // this component, the element's own otherwise.
    static Vector2 SizeDeltaAt(const RectTransform& element, float textScale);
    // Its anchored position at that text scale, likewise.
    static Vector2 AnchoredPositionAt(const RectTransform& element, float textScale);

    void OnCreate() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Vector2 Grown(Vector2 size, float textScale) const;

    bool width = false;
    bool height = true;
    bool apart = false;
    Vector2 designed;
    Vector2 designedPosition;
    bool created = false;
    float shownScale = 1;
};

} // namespace hog
