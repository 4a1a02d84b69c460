/*
 * Lays the active children out in a row and skips the work while nothing that shapes the row has
 * changed. CurrentSource gathers those inputs into a snapshot, OnUpdate compares it with the one
 * kept from the last layout, and Rebuild places the children and stores a fresh one. A direct call
 * to Rebuild lays out without comparing.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace hog {

HOG_REGISTER_COMPONENT(HorizontalLayoutGroup)

void Padding::VisitFields(FieldVisitor& visitor) {
    visitor.Field("left", Left);
    visitor.Field("right", Right);
    visitor.Field("top", Top);
    visitor.Field("bottom", Bottom);
}

HorizontalLayoutGroup::Source HorizontalLayoutGroup::CurrentSource() const {
    Source source{{}, {padding.Left, padding.Right, padding.Top, padding.Bottom}, spacing, childAlignment, fitWidth,
                  {}};
    if (auto* container = ComponentCast<RectTransform>(&GetTransform())) source.ContainerSize = container->Size();
    // The same children are skipped here as in Rebuild, so switching a child on or off changes the
    // snapshot.
    for (auto& child : GetGameObject().Children())
        if (auto* rect = ComponentCast<RectTransform>(&child->GetTransform()); rect && child->ActiveSelf())
            source.Children.push_back({rect, rect->Size(), rect->Pivot()});
    return source;
}

// Laying out writes every child's placement; a row that did not change is left alone.
void HorizontalLayoutGroup::OnUpdate() {
    Source now = CurrentSource();
    if (laidFrom == now) return;
    Rebuild();
}

void HorizontalLayoutGroup::Rebuild() {
    auto* container = ComponentCast<RectTransform>(&GetTransform());
    if (!container) return;
    std::vector<RectTransform*> row;
    float rowWidth = 0;
    for (auto& child : GetGameObject().Children()) {
        auto* rect = ComponentCast<RectTransform>(&child->GetTransform());
        if (!child->ActiveSelf() || !rect) continue;
        // Spacing goes only between children: widths 50 and 30 with spacing 10 make a row of 90.
        rowWidth += (row.empty() ? 0 : spacing) + rect->Size().x;
        row.push_back(rect);
    }
    if (fitWidth) container->SetSize({padding.Left + rowWidth + padding.Right, container->Size().y});

    Vector2 size = container->Size();
    Vector2 align = AlignmentFraction(childAlignment);
    float innerWidth = size.x - padding.Left - padding.Right;
    float innerHeight = size.y - padding.Top - padding.Bottom;
    // Children hang from the container's upper left corner, so its resizing moves none.
    float left = padding.Left + (innerWidth - rowWidth) * align.x;
    for (RectTransform* rect : row) {
        // Size depends on the anchors, so it is read before they collapse to one point and set
        // again afterwards; a stretched child would otherwise change size.
        Vector2 childSize = rect->Size();
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetSize(childSize);
        // With top padding 10, inner height 100, a child 40 high and align.y 0.5, this is 10 + 60
        // * 0.5 = 40.
        float fromTop = padding.Top + (innerHeight - childSize.y) * (1 - align.y);
        Vector2 pivot = rect->Pivot();
        // The position is that of the pivot: a child 50 wide with pivot.x 0.5 and its left edge at
        // 10 gets x 35. y is negative because the row lies below the anchor.
        rect->SetAnchoredPosition({left + pivot.x * childSize.x, -fromTop - (1 - pivot.y) * childSize.y});
        left += childSize.x + spacing;
    }
    // Taken after placement, so it holds the fitted container width; an earlier snapshot would
    // differ at the next OnUpdate and cause another layout.
    laidFrom = CurrentSource();
}

void HorizontalLayoutGroup::VisitFields(FieldVisitor& visitor) {
    visitor.Field("padding", padding);
    visitor.Field("spacing", spacing);
    visitor.Field("childAlignment", childAlignment);
    visitor.Field("fitWidth", fitWidth);
}

} // namespace hog
