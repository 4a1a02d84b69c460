#pragma once

#include "platform/math/Vector.h"

namespace hog {

class RectTransform;
class ScrollRect;
class Transform;

// Static helpers of the level's UI: the pointer-over-UI test every scene-tap handler
// uses, and the scroll helpers of the search list.
class UiUtilities {
public:
    // True when the pointer is over any UI element that takes pointer input; a group that
    // blocks input over the whole screen makes it true everywhere.
    static bool IsPointerOverUIObject();

    // The box around a UI rectangle's four world corners, in the target's local space.
    static Bounds TransformBoundsTo(const RectTransform* source, const Transform& target);
    // A distance in the view's units as a distance in normalised scroll units; 0 when
    // the content fits the view along the axis (nothing to scroll).
    static float NormalizeScrollDistance(const ScrollRect& scrollRect, int axis, float distance);
    // The normalised position, clamped to [0, 1], at which target is centred in the view.
    static float GetElementCenteredScroll(const ScrollRect& scrollRect, const RectTransform& target, int axis);
    static void ScrollToCenter(ScrollRect& scrollRect, const RectTransform& target, int axis);
};

} // namespace hog
