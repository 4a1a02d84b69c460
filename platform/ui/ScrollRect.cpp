/*
 * Scrolls a content rectangle behind a view by moving the content's anchored position. Measuring
 * is done in the view's local space, where ViewBounds and ContentBounds can be compared directly,
 * and MoveContent converts the resulting shift to the space of the content's parent. No scroll
 * position is stored: NormalizedPosition reads it from the two boxes, and SetNormalizedPosition
 * moves the content to match a value. OnDrag moves first, then corrects through both.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/ComponentCast.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TransformBoundsTo.h"

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(ScrollRect)

namespace {

float Along(Vector3 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
Vector2 OnAxis(Axis axis, float length) { return axis == Axis::Horizontal ? Vector2{length, 0} : Vector2{0, length}; }

} // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return ComponentCast<RectTransform>(&GetTransform());
}

Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = View();
    if (!view) return {};
    Rect r = view->LocalRect();
    Vector2 center = r.Center();
    return {{center.x, center.y, 0}, {r.width, r.height, 0}};
}

Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = View();
    return view ? TransformBoundsTo(content.Get(), *view) : Bounds{};
}

float ScrollRect::NormalizedPosition(Axis axis) const {
    if (!content || !View()) return 0;
    Bounds view = ViewBounds(), shown = ContentBounds();
    float viewMin = Along(view.Min(), axis), contentMin = Along(shown.Min(), axis);
    // The length of content that does not fit in the view; negative when the content is smaller.
    float hidden = Along(shown.size, axis) - Along(view.size, axis);
    // Content that fits the view is at one end or the other.
    if (hidden <= 0) return viewMin > contentMin ? 1.0f : 0.0f;
    // Content 500 long in a view of 200 hides 300; with its low edge 75 below the view's, the
    // position is 0.25.
    return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(Axis axis, float value) {
    if (!content || !View()) return;
    Bounds view = ViewBounds(), shown = ContentBounds();
    float hidden = Along(shown.size, axis) - Along(view.size, axis);
    // The inverse of the reading above: 0.25 of 300 hidden puts the content's low edge 75 below
    // the view's. With smaller content hidden is negative, and 1 still lines up the high edges.
    float wantedMin = Along(view.Min(), axis) - value * hidden;
    MoveContent(OnAxis(axis, wantedMin - Along(shown.Min(), axis)));
}

void ScrollRect::MoveContent(Vector2 viewDelta) {
    RectTransform* moved = content.Get();
    // Callers have checked that content and view exist. The shift goes through world space because
    // the view and the content's parent may differ in scale or rotation.
    Vector2 world = View()->LocalToWorld().TransformVector(viewDelta);
    Vector2 local = world;
    if (Transform* parent = moved->Parent()) {
        auto inverse = parent->LocalToWorld().Inverse();
        // A parent scaled to zero has no inverse; the content then stays put.
        if (!inverse) return;
        local = inverse->TransformVector(world);
    }
    moved->SetAnchoredPosition(moved->AnchoredPosition() + local);
}

void ScrollRect::OnDrag(Vector2 screenDelta) {
    if (!content || !View()) return;
    auto inverse = View()->LocalToWorld().Inverse();
    if (!inverse) return;
    Vector2 delta = inverse->TransformVector(screenDelta);
    Bounds view = ViewBounds(), shown = ContentBounds();
    // An axis scrolls only when enabled and when the content is longer than the view.
    auto scrolls = [&](Axis axis, bool allowed) { return allowed && Along(shown.size, axis) > Along(view.size, axis); };
    bool alongX = scrolls(Axis::Horizontal, horizontal), alongY = scrolls(Axis::Vertical, vertical);
    MoveContent({alongX ? delta.x : 0, alongY ? delta.y : 0});
    // The boxes above predate the move, so the position is read anew: a drag that reaches 1.1 is
    // set back to 1. Axes that did not scroll are left as they are.
    for (auto [axis, along] : {std::pair{Axis::Horizontal, alongX}, std::pair{Axis::Vertical, alongY}}) {
        float position = NormalizedPosition(axis);
        if (along && (position < 0 || position > 1)) SetNormalizedPosition(axis, std::clamp(position, 0.0f, 1.0f));
    }
}

void ScrollRect::VisitFields(FieldVisitor& visitor) {
    visitor.Field("content", content);
    visitor.Field("viewport", viewport);
    visitor.Field("horizontal", horizontal);
    visitor.Field("vertical", vertical);
}

void ScrollRect::VisitState(StateVisitor& visitor) const {
    visitor.State("horizontalNormalizedPosition", HorizontalNormalizedPosition());
    visitor.State("verticalNormalizedPosition", VerticalNormalizedPosition());
}

} // namespace hog
