/*
 * Finds where a UI element lies in a scroll view and turns that into a scroll position.
 * ScrollToCenter applies what GetElementCenteredScroll works out, and that in turn uses
 * NormalizeScrollDistance to convert units. Axis 0 is horizontal and other values are taken as
 * vertical.
 */
#include "game/search/UiUtilities.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TransformBoundsTo.h"

#include <algorithm>

namespace hog {
namespace {

float Along(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }

Axis AxisOf(int axis) { return axis == 0 ? Axis::Horizontal : Axis::Vertical; }

} // namespace

bool UiUtilities::IsPointerOverUIObject() { return EventSystem::IsPointerOverUIObject(); }

Bounds UiUtilities::TransformBoundsTo(const RectTransform* source, const Transform& target) {
    return hog::TransformBoundsTo(source, target);
}

float UiUtilities::NormalizeScrollDistance(const ScrollRect& scrollRect, int axis, float distance) {
    const RectTransform* view = scrollRect.View();
    if (!view) return 0;
    Rect viewRect = view->LocalRect();
    Vector3 viewSize{viewRect.width, viewRect.height, 0};
    // The content is measured in the view's local space, so that its size can be subtracted from
    // the view's even if the two are scaled differently.
    Bounds content = TransformBoundsTo(scrollRect.Content(), *view);
    float scrollable = Along(content.size, axis) - Along(viewSize, axis);
    // Content that fits its view has nowhere to scroll.
    if (scrollable <= 0) return 0;
    return distance / scrollable;
}

float UiUtilities::GetElementCenteredScroll(const ScrollRect& scrollRect, const RectTransform& target, int axis) {
    const RectTransform* view = scrollRect.View();
    if (!view) return 0;
    Vector2 viewCenter = view->LocalRect().Center();
    Bounds targetBounds = TransformBoundsTo(&target, *view);
    float offset = (axis == 0 ? viewCenter.x : viewCenter.y) - Along(targetBounds.center, axis);
    float position = scrollRect.NormalizedPosition(AxisOf(axis));
    // A target 100 units right of the view's centre gives offset -100. With 500 units to scroll
    // that is -0.2, so position 0.5 becomes 0.7. The clamp stops a target near the content's edge
    // from asking for a position past the end.
    return std::clamp(position - NormalizeScrollDistance(scrollRect, axis, offset), 0.0f, 1.0f);
}

void UiUtilities::ScrollToCenter(ScrollRect& scrollRect, const RectTransform& target, int axis) {
    scrollRect.SetNormalizedPosition(AxisOf(axis), GetElementCenteredScroll(scrollRect, target, axis));
}

} // namespace hog
