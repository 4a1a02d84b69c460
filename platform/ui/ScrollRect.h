#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector.h"
#include "platform/ui/DragHandler.h"

namespace hog {

class RectTransform;

enum class Axis { Horizontal, Vertical };

// A view that shows part of a larger content rectangle and scrolls it. The normalised
// position along an axis is 0 when the content's low edge (left, bottom) lines up with
// the view's and 1 when its high edge does. Dragging moves the content along the
// enabled axes and keeps it within those limits.
class ScrollRect : public Component, public DragHandler {
    HOG_COMPONENT(ScrollRect)
public:
    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* value) { content.Reset(value); }
    // The visible rectangle: the viewport, or the scroll view's own rectangle without
    // one; null on a plain object without a viewport, which then scrolls nothing.
    RectTransform* View() const;
    RectTransform* Viewport() const { return viewport.Get(); }
    void SetViewport(RectTransform* value) { viewport.Reset(value); }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }

    // The view box in the view's local space (depth 0) and the content's box in it;
    // empty boxes without a view.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;

    float NormalizedPosition(Axis axis) const;
    // Moves the content so that it reads the position; values outside 0..1 overscroll.
    void SetNormalizedPosition(Axis axis, float value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition(Axis::Horizontal); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(Axis::Horizontal, value); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(Axis::Vertical); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(Axis::Vertical, value); }

    void OnBeginDrag() override {}
    void OnDrag(Vector2 screenDelta) override;
    void OnEndDrag() override {}

    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    // Shifts the content by a vector of the view's local space.
    void MoveContent(Vector2 viewDelta);

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
};

} // namespace hog
